#pragma once

// What the instance tests share: the host's parameter lists (one capture parameter per descriptor, at its
// default) and a block driver that runs blocks as a host adapter does: one host block into the instance, which
// runs the bypass, the variations, the filter through the bypass manager, the output clock, the commit and the
// output publication with its retry. The driver is the block's output target and MIDI output, and counts them.

#include "Zolva/Audio/DSP/Streams/CAudioStreams.h"
#include "Zolva/Audio/Plugin/IHostOutputTarget.h"
#include "Zolva/Audio/Plugin/Internals/CAudioPluginInternalsBase.h"
#include "Zolva/Audio/MIDI/IMIDITarget.h"
#include "Zolva/Core/Core/Vectors/TNCDynamicVector.h"
#include "Zolva/Core/CoreUtilities/TDynamicCollection.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CMTCaptureParam.h"

namespace ZolvaTest {

typedef Zolva::CoreUtilities::TDynamicCollection<
    Zolva::DataModel::Objects::CMTCaptureParam,
    Zolva::DataModel::TICaptureObject<double, Zolva::DataModel::Objects::IConstParamInfo>,
    Zolva::Audio::Plugin::CAudioPluginInternalsBase::CaptureParams,
    Zolva::Core::TNCDynamicVector<Zolva::DataModel::Objects::CMTCaptureParam>>
    CHostParams;

// One capture parameter per descriptor, at its default.
inline void FillHostParams(CHostParams& params,
                           const Zolva::Containers::IConstVector<Zolva::DataModel::Objects::IConstParamInfo>& infos)
{
    params.GetVector().Resize(infos.GetCount(), true);
    for (int i = 0; i < infos.GetCount(); ++i)
    {
        params.GetVector()[i].GetParamInfo() = infos.GetItem(i);
        params.GetVector()[i].SetValue(infos.GetItem(i).GetDefaultValue());
    }
}

// Stereo input streams holding `input` (or fill them yourself), stereo outputs; blocks up to 4096 samples.
struct CBlockDriver : public Zolva::Audio::Plugin::IHostOutputTarget, public Zolva::Audio::MIDI::IMIDITarget
{
    explicit CBlockDriver(float input = 0.5f) : inputs(2, 4096), outputs(2, 4096)
    {
        for (int c = 0; c < 2; ++c)
            for (int k = 0; k < 4096; ++k)
                inputs.GetStream(c).GetWritableData()[k] = input;
    }

    void Run(Zolva::Audio::Plugin::CAudioPluginInternalsBase& instance, int samples, bool bypass = false)
    {
        Zolva::Audio::Plugin::CHostBlock block;
        block.process.inputs = &inputs;
        block.process.outputs = &outputs;
        block.process.samplesCount = samples;
        block.process.midiOutput = this;
        block.bypass = bypass;
        block.outputTarget = this;
        instance.ProcessBlock(block);
    }

    void SetOutputValue(int, double, bool) override {}
    void OutputValuesPublished() override { ++publications; }
    bool SendEvent(const Zolva::Audio::MIDI::IConstMIDIEvent&) override
    {
        ++midiSent;
        return true;
    }
    bool SendEvents(const Zolva::Containers::IConstVector<Zolva::Audio::MIDI::IConstMIDIEvent>& events) override
    {
        midiSent += events.GetCount();
        return true;
    }

    Zolva::Audio::DSP::CAudioStreams inputs;
    Zolva::Audio::DSP::CAudioStreams outputs;
    int publications = 0;
    int midiSent = 0;
};

} // namespace ZolvaTest
