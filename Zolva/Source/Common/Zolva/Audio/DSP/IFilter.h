#pragma once

#include "Zolva/Audio/DSP/CFilterInitParams.h"
#include "Zolva/Audio/DSP/CProcessBlock.h"
#include "Zolva/Audio/DSP/Properties/IConstFilterProductInfo.h"
#include "Zolva/Audio/DSP/Properties/IConstFilterProperties.h"
#include "Zolva/Audio/DSP/Configuration/IFilterInputsInfo.h"
#include "Zolva/Audio/DSP/Presets/ILegacyPresets.h"
#include "Zolva/Audio/DSP/OutputSync/IOutputDataSync.h"
#include "Zolva/Audio/DSP/Configuration/IProcessInfo.h"
#include "Zolva/Core/Containers/IConstValueVector.h"
#include "Zolva/Core/Containers/IConstVector.h"
#include "Zolva/Core/Containers/IVector.h"
#include "Zolva/Core/Core/Flags/IDirty.h"
#include "Zolva/Core/Serialization/ISerializable.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstCurveInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstCustomPropertyInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstParamInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstStringInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstSurfaceInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/IDynamicPropertyValue.h"
#include "Zolva/Math/Functions/IBinaryFunction.h"
#include "Zolva/Math/Functions/IFunction.h"

namespace Zolva {
namespace Audio {
namespace DSP {

// The contract through which the plug-in core and the host adapter drive any signal-processing product: its
// identity and processing description, initialisation for a sample rate and configuration, its input values, one
// call per audio block, and its output values. Lists returned by reference are kept alive by the filter and are
// never null.
//
// Threads: Process, ProcessSilence, SetBypass, GetLatency and the output publication (UpdateOutputParams and the
// output values) run on the host's audio thread and must neither allocate nor block; while the host is stopped
// the instance's loop thread takes over SetProperties and UpdateOutputParams. UpdateOutputCurves always runs
// under the core's output lock and is the only place where the string, curve, surface and custom-property
// outputs may change. Initialize, Terminate and the descriptor queries run with no block in progress.
class IFilter
{
public:
    // A new filter of the same class, copy-constructed from this one; the caller owns it.
    virtual IFilter* Clone() const = 0;
    virtual const IConstFilterProductInfo& GetFilterInfo() const = 0;
    virtual void Initialize(double sampleRate, const CFilterInitParams& params) = 0;
    // Releases what Initialize allocated.
    virtual void Terminate() = 0;

    virtual const ParamsInfoList& GetInputParamsInfo() const = 0;
    virtual const StringsInfoList& GetInputStringsInfo() const = 0;
    virtual const CurvesInfoList& GetInputCurvesInfo() const = 0;
    virtual const SurfacesInfoList& GetInputSurfacesInfo() const = 0;
    virtual const CustomPropertiesInfoList& GetInputCustomPropertiesInfo() const = 0;
    // Applies input values (outside blocks; inside a block they come with the block's variations).
    virtual void SetProperties(const IConstFilterProperties& properties) = 0;

    // Every supported configuration.
    virtual const IProcessInfo& GetProcessInfo() const = 0;
    // The configuration in use.
    virtual const IIOConfiguration& GetCurrentIOConfiguration() const = 0;
    // Samples of output that may follow silent input; -1 = endless.
    virtual int GetTailLength() const = 0;
    virtual int GetLatency() const = 0;
    virtual void Process(const CProcessBlock& block) = 0;
    // A block whose inputs are silent; true when the outputs hold processed signal, false when they were cleared.
    virtual bool ProcessSilence(const CProcessBlock& block) = 0;
    // Clears the DSP state (delay lines, envelopes), not the input values.
    virtual void Reset() = 0;
    // True when the filter bypasses itself.
    virtual bool HandlesBypass() const = 0;
    virtual void SetBypass(bool bypassed) = 0;
    // Internal DSP state saved with the instance, or null.
    virtual Zolva::Serialization::ISerializable* GetInternalState() = 0;
    // The filter's own output refresh clock, or null.
    virtual IOutputDataSync* GetOutputDataSync() = 0;
    // Brings the output values up to date at an output refresh.
    virtual void UpdateOutputParams() = 0;
    // Fills the string, curve, surface and custom-property outputs just before they are copied and marks the
    // changed ones dirty.
    virtual void UpdateOutputCurves() = 0;

    virtual const ParamsInfoList& GetOutputParamsInfo() const = 0;
    virtual const Zolva::Containers::IConstValueVector<double>& GetOutputParamsValues() const = 0;
    virtual const ParamsInfoList& GetPrivateOutputParamsInfo() const = 0;
    virtual const Zolva::Containers::IConstValueVector<double>& GetPrivateOutputParamsValues() const = 0;
    virtual const StringsInfoList& GetOutputStringsInfo() const = 0;
    virtual const Zolva::Containers::IConstValueVector<const char*>& GetOutputStringsValues() const = 0;
    virtual Zolva::Containers::IVector<Zolva::Core::IDirty>& GetOutputStringsDirty() = 0;
    virtual const CurvesInfoList& GetOutputCurvesInfo() const = 0;
    virtual const Zolva::Containers::IConstValueVector<const Zolva::Math::IFunction&>&
    GetOutputCurvesValues() const = 0;
    virtual Zolva::Containers::IVector<Zolva::Core::IDirty>& GetOutputCurvesDirty() = 0;
    virtual const SurfacesInfoList& GetOutputSurfacesInfo() const = 0;
    virtual const Zolva::Containers::IConstValueVector<const Zolva::Math::IBinaryFunction&>&
    GetOutputSurfacesValues() const = 0;
    virtual Zolva::Containers::IVector<Zolva::Core::IDirty>& GetOutputSurfacesDirty() = 0;
    virtual const CustomPropertiesInfoList& GetOutputCustomPropertiesInfo() const = 0;
    virtual const Zolva::Containers::IConstValueVector<const Zolva::DataModel::Objects::IDynamicPropertyValue&>&
    GetOutputCustomPropertiesValues() const = 0;
    virtual Zolva::Containers::IVector<Zolva::Core::IDirty>& GetOutputCustomPropertiesDirty() = 0;

    virtual const ILegacyPresets& GetLegacyPresets() const = 0;
    // Reserved queries without a caller in the system.
    virtual int ReservedLookup(int key) = 0;
    virtual int ReservedIndexLookup(int key, int index) = 0;
    virtual ~IFilter() {}
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva
