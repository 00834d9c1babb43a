#pragma once

#include "Zolva/Audio/DSP/CFilterInitParams.h"
#include "Zolva/Audio/DSP/CProcessBlock.h"
#include "Zolva/Audio/DSP/Configuration/IIOConfiguration.h"
#include "Zolva/Audio/DSP/Configuration/IProcessInfo.h"
#include "Zolva/Core/Containers/IVector.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstParamInfo.h"
#include "Zolva/DataModel/TICaptureObject.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

// The audio processing of a plug-in as host-side code drives it: its configurations, initialisation for a sample
// rate, the start / process / stop cycle, bypass and its parameters as capture objects. Init, Start, Reset and
// Stop run outside blocks; Process runs on the audio thread.
class IAudioProcessor
{
public:
    typedef Containers::IVector<DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>> Parameters;

    virtual const DSP::IProcessInfo& GetProcessInfo() const = 0;
    virtual const DSP::IIOConfiguration& GetCurrentIOConfiguration() const = 0;
    // -1 when there is none.
    virtual int GetTailLength() const = 0;
    virtual int GetLatency() const = 0;
    virtual void Init(double sampleRate, const DSP::CFilterInitParams& config) = 0;
    virtual void Start() = 0;
    virtual void Process(const DSP::CProcessBlock& block) = 0;
    virtual void Reset() = 0;
    virtual void Stop() = 0;
    virtual void SetBypass(bool bypass) = 0;
    virtual bool IsBypassed() const = 0;
    virtual const Parameters& GetParameters() const = 0;
    virtual Parameters& GetParameters() = 0;
    // An index outside the parameters is ignored.
    virtual void SetParameter(int index, double value) = 0;
    virtual ~IAudioProcessor() {}
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
