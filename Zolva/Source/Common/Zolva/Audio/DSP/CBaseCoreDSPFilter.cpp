/*
 * Supplies the default behaviour of a filter, which derived classes change through hooks that do
 * nothing here. Initialize settles the channel configuration and sample rate, then runs
 * OnInitialize, the optional defaults and OnReset in that order. Process hands audio to DoProcess
 * and restarts the count of silent samples; ProcessSilence raises that count and stops calling
 * DoProcess once it covers the tail. Descriptor lists are held per filter, while the default
 * output values and dirty flags are empty containers shared by the whole process.
 */
#include "Zolva/Audio/DSP/CBaseCoreDSPFilter.h"

#include "Zolva/Audio/DSP/Streams/AudioStreamHelpers.h"
#include "Zolva/Audio/DSP/Streams/CEmptyStreams.h"
#include "Zolva/Audio/DSP/Properties/CFilterProperties.h"
#include "Zolva/Audio/DSP/Presets/CLegacyPresets.h"
#include "Zolva/Audio/DSP/Params/CParamsValues.h"
#include "Zolva/Audio/DSP/Configuration/IFilterInputsInfo.h"
#include "Zolva/Core/Containers/TPointersValueVector.h"
#include "Zolva/Core/Containers/ValueVector.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Core/Flags/CDirty.h"
#include "Zolva/Core/CoreUtilities/TCollection.h"

#include <limits>

namespace Zolva {
namespace Audio {
namespace DSP {

namespace {

using Zolva::DataModel::Objects::IDynamicPropertyValue;

// The process-wide empty container of one operation (Slot tells the operations apart): created when the library
// loads, never modified, destroyed at exit. Not created on first use: that can happen on an audio thread, and
// registering the destruction at exit may allocate there.
enum EEmptySlot
{
    kOutputParamsSlot,
    kPrivateOutputParamsSlot,
    kOutputStringsSlot,
    kOutputStringsDirtySlot,
    kOutputCurvesSlot,
    kOutputCurvesDirtySlot,
    kOutputSurfacesSlot,
    kOutputSurfacesDirtySlot,
    kOutputCustomPropertiesSlot,
    kOutputCustomPropertiesDirtySlot,
    kLegacyPresetsSlot
};

// Each pair of container type and slot is an object of its own, so the public and private output
// parameters, both CParamsValues, do not share one.
template <class Container, EEmptySlot Slot>
Container g_SharedEmpty(0);

// The dirty-flag getters return this object non-const. An item added through one of them would
// show up in each filter that uses the same default.
template <class Container, EEmptySlot Slot>
Container& SharedEmpty()
{
    return g_SharedEmpty<Container, Slot>;
}

typedef Zolva::CoreUtilities::TCollection<Zolva::Core::CDirty, Zolva::Core::IDirty> CDirtyFlags;

// Replaces the target's whole content: the list takes the source's length, and an empty source
// empties it.
template <class Collection, class Item>
void CopyDescriptors(Collection& target, const Zolva::Containers::IConstVector<Item>& source)
{
    const int count = source.GetCount();
    target.GetVector().Resize(count, true);
    for (int i = 0; i < count; ++i)
        target.GetVector()[i] = source.GetItem(i);
}

} // namespace

// Index -1 selects no listed configuration, so GetCurrentIOConfiguration falls back to the process
// info itself. A tail of 0 lets the first silent block be skipped.
CBaseCoreDSPFilter::CBaseCoreDSPFilter()
    : m_SampleRate(0.0), m_TailLength(0), m_Latency(0), m_Bypass(false), m_InputsCount(0), m_OutputsCount(0),
      m_SilentSamplesCount(0), m_IOConfigurationIndex(-1)
{
}

// The copy goes on with the same configuration and silence count; neither Initialize nor a hook
// runs for it.
CBaseCoreDSPFilter::CBaseCoreDSPFilter(const CBaseCoreDSPFilter& other)
    : IFilter(), m_SampleRate(other.m_SampleRate), m_TailLength(other.m_TailLength), m_Latency(other.m_Latency),
      m_Bypass(other.m_Bypass), m_InputsCount(other.m_InputsCount), m_OutputsCount(other.m_OutputsCount),
      m_InputParamsInfo(other.m_InputParamsInfo), m_InputStringsInfo(other.m_InputStringsInfo),
      m_InputCurvesInfo(other.m_InputCurvesInfo), m_InputSurfacesInfo(other.m_InputSurfacesInfo),
      m_InputCustomPropertiesInfo(other.m_InputCustomPropertiesInfo), m_OutputParamsInfo(other.m_OutputParamsInfo),
      m_PrivateOutputParamsInfo(other.m_PrivateOutputParamsInfo), m_OutputStringsInfo(other.m_OutputStringsInfo),
      m_OutputCurvesInfo(other.m_OutputCurvesInfo), m_OutputSurfacesInfo(other.m_OutputSurfacesInfo),
      m_OutputCustomPropertiesInfo(other.m_OutputCustomPropertiesInfo),
      m_SilentSamplesCount(other.m_SilentSamplesCount), m_IOConfigurationIndex(other.m_IOConfigurationIndex)
{
}

CBaseCoreDSPFilter::~CBaseCoreDSPFilter()
{
}

// The order matters: the configuration index must be stored before GetCurrentIOConfiguration is
// asked for the channel counts, and the counts and sample rate before OnInitialize, which may read
// them.
void CBaseCoreDSPFilter::Initialize(double sampleRate, const CFilterInitParams& params)
{
    m_IOConfigurationIndex = params.ioConfigurationIndex;
    m_InputsCount = params.inputsCount;
    m_OutputsCount = params.outputsCount;
    const IIOConfiguration& configuration = GetCurrentIOConfiguration();
    const int inputs = configuration.GetInputs().GetCount();
    const int outputs = configuration.GetOutputs().GetCount();
    // A negative or too large count means all channels of the configuration. With 2 inputs, -1 and
    // 5 both become 2, while 0 and 1 are kept.
    if (m_InputsCount < 0 || m_InputsCount > inputs)
        m_InputsCount = inputs;
    if (m_OutputsCount < 0 || m_OutputsCount > outputs)
        m_OutputsCount = outputs;
    m_SampleRate = sampleRate;
    OnInitialize(params);
    if (params.resetToDefaults)
    {
        // Built from this filter's own input descriptors, so those must be in place by the end of
        // OnInitialize. The object is local, so SetProperties must not keep a reference to it.
        CFilterProperties defaults;
        defaults.InitializeWithDefaults(TFilterInputsInfo<IFilter>(*this));
        SetProperties(defaults);
    }
    m_SilentSamplesCount = 0;
    // Comes last, so that a derived class resets its state with the default parameters already
    // applied.
    OnReset();
}

void CBaseCoreDSPFilter::Terminate()
{
}

const ParamsInfoList& CBaseCoreDSPFilter::GetInputParamsInfo() const
{
    return m_InputParamsInfo;
}

const StringsInfoList& CBaseCoreDSPFilter::GetInputStringsInfo() const
{
    return m_InputStringsInfo;
}

const CurvesInfoList& CBaseCoreDSPFilter::GetInputCurvesInfo() const
{
    return m_InputCurvesInfo;
}

const SurfacesInfoList& CBaseCoreDSPFilter::GetInputSurfacesInfo() const
{
    return m_InputSurfacesInfo;
}

const CustomPropertiesInfoList& CBaseCoreDSPFilter::GetInputCustomPropertiesInfo() const
{
    return m_InputCustomPropertiesInfo;
}

// Passes on parameter values only, and only when that kind is marked dirty. A filter that takes
// strings, curves, surfaces or custom properties has to override this.
void CBaseCoreDSPFilter::SetProperties(const IConstFilterProperties& properties)
{
    if (CFilterProperties::IsKindDirty(properties, kParamsKind))
        OnInputParamsChanged(properties.GetParamsValues());
}

// An index outside the list, such as the initial -1, gives the process info, which is itself a
// configuration.
const IIOConfiguration& CBaseCoreDSPFilter::GetCurrentIOConfiguration() const
{
    const IProcessInfo& info = GetProcessInfo();
    const Zolva::Containers::IVector<IIOConfiguration>& configurations = info.GetIOConfigurations();
    if (m_IOConfigurationIndex >= 0 && m_IOConfigurationIndex < configurations.GetCount())
        return configurations.GetItem(m_IOConfigurationIndex);
    return info;
}

int CBaseCoreDSPFilter::GetTailLength() const
{
    return m_TailLength;
}

int CBaseCoreDSPFilter::GetLatency() const
{
    return m_Latency;
}

// Each call ends a run of silence, whatever the samples contain. Without inputs or outputs
// DoProcess is skipped, but OnAfterProcess still runs.
void CBaseCoreDSPFilter::Process(const CProcessBlock& block)
{
    m_SilentSamplesCount = 0;
    if (block.inputs && block.outputs)
        DoProcess(*block.inputs, *block.outputs, block.samplesCount, block.variations);
    OnAfterProcess(block);
}

// Returns true when DoProcess ran, and false when the outputs were only cleared or there are none.
bool CBaseCoreDSPFilter::ProcessSilence(const CProcessBlock& block)
{
    if (!block.outputs)
        return false;
    const int tail = GetTailLength();
    // The count covers the blocks before this one. With a tail of 100 and blocks of 64, the counts
    // 0 and 64 are still processed and the third block, at 128, is skipped. A negative tail keeps
    // the filter running without end.
    if (tail >= 0 && m_SilentSamplesCount >= tail && !NeedsProcessingWithoutInput())
    {
        // A skipped block still applies its start and end properties around SkipSamples, so
        // parameters and time-dependent state keep up with the host. OnAfterProcess is not called
        // on this path.
        if (block.variations)
            SetProperties(block.variations->GetStartProperties());
        SkipSamples(block.samplesCount);
        ClearAudioStreams(*block.outputs);
        AddSilentSamples(block.samplesCount);
        if (block.variations)
            SetProperties(block.variations->GetEndProperties());
        return false;
    }
    AddSilentSamples(block.samplesCount);
    CEmptyStreams silence(GetCurrentIOConfiguration().GetInputs().GetCount(), block.samplesCount);
    DoProcess(silence, *block.outputs, block.samplesCount, block.variations);
    // OnAfterProcess gets a record whose inputs point at the silent streams, and the caller's
    // record stays unchanged. Both live on the stack, so the hook must not keep pointers to them.
    CProcessBlock processed = block;
    processed.inputs = &silence;
    OnAfterProcess(processed);
    return true;
}

// The silence count is left as it is; ResetSilenceCounter restarts it.
void CBaseCoreDSPFilter::Reset()
{
    OnReset();
}

// False makes CFilterBypassManager do the crossfades and the dry delay for this filter.
bool CBaseCoreDSPFilter::HandlesBypass() const
{
    return false;
}

// Only stores the flag. Process and ProcessSilence in this class do not look at it.
void CBaseCoreDSPFilter::SetBypass(bool bypassed)
{
    m_Bypass = bypassed;
}

// Null stands for no internal state, so callers have to check the result.
Zolva::Serialization::ISerializable* CBaseCoreDSPFilter::GetInternalState()
{
    return nullptr;
}

IOutputDataSync* CBaseCoreDSPFilter::GetOutputDataSync()
{
    return nullptr;
}

// Values are computed first, then OnRefreshOutputData can work from the new ones.
void CBaseCoreDSPFilter::UpdateOutputParams()
{
    OnUpdateOutputParams();
    OnRefreshOutputData();
}

void CBaseCoreDSPFilter::UpdateOutputCurves()
{
}

const ParamsInfoList& CBaseCoreDSPFilter::GetOutputParamsInfo() const
{
    return m_OutputParamsInfo;
}

// Stays empty even after SetOutputParamsInfo has filled the descriptors. A filter with output
// parameters overrides this so that values and descriptors match in number; the string, curve,
// surface and custom property getters below follow the same pattern.
const Zolva::Containers::IConstValueVector<double>& CBaseCoreDSPFilter::GetOutputParamsValues() const
{
    return SharedEmpty<CParamsValues, kOutputParamsSlot>();
}

const ParamsInfoList& CBaseCoreDSPFilter::GetPrivateOutputParamsInfo() const
{
    return m_PrivateOutputParamsInfo;
}

const Zolva::Containers::IConstValueVector<double>& CBaseCoreDSPFilter::GetPrivateOutputParamsValues() const
{
    return SharedEmpty<CParamsValues, kPrivateOutputParamsSlot>();
}

const StringsInfoList& CBaseCoreDSPFilter::GetOutputStringsInfo() const
{
    return m_OutputStringsInfo;
}

const Zolva::Containers::IConstValueVector<const char*>& CBaseCoreDSPFilter::GetOutputStringsValues() const
{
    return SharedEmpty<Zolva::Containers::ValueVector<const char*, Zolva::Core::CCharString>, kOutputStringsSlot>();
}

Zolva::Containers::IVector<Zolva::Core::IDirty>& CBaseCoreDSPFilter::GetOutputStringsDirty()
{
    return SharedEmpty<CDirtyFlags, kOutputStringsDirtySlot>();
}

const CurvesInfoList& CBaseCoreDSPFilter::GetOutputCurvesInfo() const
{
    return m_OutputCurvesInfo;
}

const Zolva::Containers::IConstValueVector<const Zolva::Math::IFunction&>&
CBaseCoreDSPFilter::GetOutputCurvesValues() const
{
    return SharedEmpty<Zolva::Containers::TPointersValueVector<Zolva::Math::IFunction>, kOutputCurvesSlot>();
}

Zolva::Containers::IVector<Zolva::Core::IDirty>& CBaseCoreDSPFilter::GetOutputCurvesDirty()
{
    return SharedEmpty<CDirtyFlags, kOutputCurvesDirtySlot>();
}

const SurfacesInfoList& CBaseCoreDSPFilter::GetOutputSurfacesInfo() const
{
    return m_OutputSurfacesInfo;
}

const Zolva::Containers::IConstValueVector<const Zolva::Math::IBinaryFunction&>&
CBaseCoreDSPFilter::GetOutputSurfacesValues() const
{
    return SharedEmpty<Zolva::Containers::TPointersValueVector<Zolva::Math::IBinaryFunction>, kOutputSurfacesSlot>();
}

Zolva::Containers::IVector<Zolva::Core::IDirty>& CBaseCoreDSPFilter::GetOutputSurfacesDirty()
{
    return SharedEmpty<CDirtyFlags, kOutputSurfacesDirtySlot>();
}

const CustomPropertiesInfoList& CBaseCoreDSPFilter::GetOutputCustomPropertiesInfo() const
{
    return m_OutputCustomPropertiesInfo;
}

const Zolva::Containers::IConstValueVector<const IDynamicPropertyValue&>&
CBaseCoreDSPFilter::GetOutputCustomPropertiesValues() const
{
    return SharedEmpty<Zolva::Containers::TPointersValueVector<IDynamicPropertyValue>, kOutputCustomPropertiesSlot>();
}

Zolva::Containers::IVector<Zolva::Core::IDirty>& CBaseCoreDSPFilter::GetOutputCustomPropertiesDirty()
{
    return SharedEmpty<CDirtyFlags, kOutputCustomPropertiesDirtySlot>();
}

const ILegacyPresets& CBaseCoreDSPFilter::GetLegacyPresets() const
{
    return SharedEmpty<CLegacyPresets, kLegacyPresetsSlot>();
}

int CBaseCoreDSPFilter::ReservedLookup(int)
{
    return 0;
}

int CBaseCoreDSPFilter::ReservedIndexLookup(int, int)
{
    return -1;
}

bool CBaseCoreDSPFilter::ReservedQuery()
{
    return false;
}

void CBaseCoreDSPFilter::OnInputParamsChanged(const Zolva::Containers::IConstValueVector<double>&)
{
}

// Called for skipped blocks in place of DoProcess. An override advances whatever must follow time,
// such as an oscillator's phase.
void CBaseCoreDSPFilter::SkipSamples(int)
{
}

void CBaseCoreDSPFilter::OnUpdateOutputParams()
{
}

void CBaseCoreDSPFilter::OnRefreshOutputData()
{
}

// Runs before the defaults are applied and before OnReset, with the sample rate and channel counts
// already settled.
void CBaseCoreDSPFilter::OnInitialize(const CFilterInitParams&)
{
}

// Reached from both Initialize and Reset, so an override must be able to run repeatedly.
void CBaseCoreDSPFilter::OnReset()
{
}

// Follows each Process call, even one without streams, so an override must allow for null inputs
// or outputs.
void CBaseCoreDSPFilter::OnAfterProcess(const CProcessBlock&)
{
}

// Returning true keeps DoProcess running after the tail has passed, as a filter that generates
// sound by itself needs.
bool CBaseCoreDSPFilter::NeedsProcessingWithoutInput()
{
    return false;
}

// Leaves the outputs untouched. An override must accept null variations, since the block's pointer
// is passed on unchecked.
void CBaseCoreDSPFilter::DoProcess(const Zolva::Containers::IConstVector<IAudioStream>&,
                                   Zolva::Containers::IVector<IAudioStream>&, int,
                                   const IConstFilterPropertiesVariations*)
{
}

// Replaces the whole list. The default properties in Initialize are built from it, so a call after
// that point does not change the defaults already applied.
void CBaseCoreDSPFilter::SetInputParamsInfo(
    const ParamsInfoList& infos)
{
    CopyDescriptors(m_InputParamsInfo, infos);
}

void CBaseCoreDSPFilter::SetOutputParamsInfo(
    const ParamsInfoList& infos)
{
    CopyDescriptors(m_OutputParamsInfo, infos);
}

void CBaseCoreDSPFilter::SetOutputStringsInfo(
    const StringsInfoList& infos)
{
    CopyDescriptors(m_OutputStringsInfo, infos);
}

void CBaseCoreDSPFilter::SetOutputCurvesInfo(
    const CurvesInfoList& infos)
{
    CopyDescriptors(m_OutputCurvesInfo, infos);
}

void CBaseCoreDSPFilter::SetOutputSurfacesInfo(
    const SurfacesInfoList& infos)
{
    CopyDescriptors(m_OutputSurfacesInfo, infos);
}

// Makes the following silent blocks run through DoProcess again until the full tail has been
// counted.
void CBaseCoreDSPFilter::ResetSilenceCounter()
{
    m_SilentSamplesCount = 0;
}

void CBaseCoreDSPFilter::AddSilentSamples(int samplesCount)
{
    // Near the top of the range the count stays where it is instead of overflowing: at 10 below
    // the maximum, adding 64 changes nothing. It is then far above any int tail length, so the
    // comparison in ProcessSilence still holds. The test for a positive count keeps the
    // subtraction itself from overflowing.
    if (samplesCount > 0 && m_SilentSamplesCount > std::numeric_limits<std::int64_t>::max() - samplesCount)
        return;
    m_SilentSamplesCount += samplesCount;
}

} // namespace DSP
} // namespace Audio
} // namespace Zolva
