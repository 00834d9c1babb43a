// The block processing of the instance internals: initialisation, the processing bracket, input changes, the
// output clock and the output publication.

#include "Zolva/Audio/DSP/IAudioInit.h"
#include "Zolva/Audio/DSP/ISampleRate.h"
#include "Zolva/Audio/Plugin/Internals/CAudioPluginInternalsBase.h"
#include "Zolva/Audio/Plugin/HostEnvironment/ChannelConfigurations.h"
#include "Zolva/Audio/Plugin/HostEnvironment/FindInterface.h"
#include "Zolva/Core/Core/CAutoLock.h"

#include <memory>

namespace Zolva {
namespace Audio {
namespace Plugin {

namespace {


// The changed inputs of one kind of factories into the same entries of the end-of-block properties. Neither
// allocates nor frees: the properties keep a reference to the factory's current item and release the one they
// held (never the last: the factory still holds it). True when a change was noted.
template <class Factories, class Item>
bool TakeChanges(Factories& factories, Containers::IValueVector<Item*>& values,
                 Containers::IVector<Core::IDirty>& dirty)
{
    bool changed = false;
    factories.TakeChangedItems([&](int index, typename Factories::Item& item) {
        values.SetValue(index, &item);
        item.Release();
        dirty.GetItem(index).SetDirty();
        changed = true;
    });
    return changed;
}

} // namespace

// Prepares the instance for blocks: it caps the configuration, stores rate and sizes, initialises
// the filter, then sends it one complete set of inputs and publishes its outputs. Later steps read
// what earlier ones stored, so the order matters. The processing lock is held to the end, so a
// block bracketed by BeginProcessing and EndProcessing cannot overlap it.
void CAudioPluginInternalsBase::InitAudio(double sampleRate, const DSP::CFilterInitParams& requested)
{
    DSP::CFilterInitParams config = requested;
    if (config.maxBlockSize > DSP::kLargestMaxBlockSize)
        config.maxBlockSize = DSP::kLargestMaxBlockSize;
    m_Activity.store(true);
    Core::CAutoLock processing(m_ProcessingLock);
    m_ProcessingLock.SetValue(true);

    m_SampleRate.SetValue(sampleRate);
    m_MaxBlockSize.SetValue(config.maxBlockSize < 0 ? 0.0 : static_cast<double>(config.maxBlockSize));
    if (m_pFilter)
        m_Variations.Initialize(DSP::TFilterInputsInfo<DSP::IFilter>(*m_pFilter), config.maxChangePoints);
    m_OutputDataSync.SetSampleRate(sampleRate);
    if (config.resetToDefaults)
        LoadDefault();

    if (m_pFilter)
    {
        // The defaults were already loaded above if they were asked for, so the filter gets a copy
        // of the configuration with that request cleared.
        DSP::CFilterInitParams filterConfig = config;
        filterConfig.resetToDefaults = false;
        LockDSP();
        m_pFilter->Initialize(sampleRate, filterConfig);
        UnlockDSP();

        const DSP::IIOConfiguration& current = m_pFilter->GetCurrentIOConfiguration();
        // A count of -1 leaves the choice to the filter's current configuration, which is read
        // after Initialize has run. With -1 and a filter reporting 2 inputs, 2 is stored; with an
        // explicit 1, 1 is stored whatever the filter reports.
        const int inputs = config.inputsCount == -1 ? current.GetInputs().GetCount() : config.inputsCount;
        const int outputs = config.outputsCount == -1 ? current.GetOutputs().GetCount() : config.outputsCount;
        m_ConnectedInputsCount.SetValue(inputs);
        m_ConnectedOutputsCount.SetValue(outputs);
        int inputBusses = current.GetInputBusses().GetCount();
        // A configuration that lists no busses still counts as one bus when it has channels: 2
        // inputs without a bus give 1, 0 inputs give 0.
        if (inputBusses == 0)
            inputBusses = inputs > 0 ? 1 : 0;
        int outputBusses = current.GetOutputBusses().GetCount();
        if (outputBusses == 0)
            outputBusses = outputs > 0 ? 1 : 0;
        m_InputBussesCount.SetValue(inputBusses);
        m_OutputBussesCount.SetValue(outputBusses);
    }

    m_BypassManager.Initialize(m_pFilter, sampleRate, config.maxBlockSize);
    m_BypassManager.SetRampTime(10.0);
    // With this flag cleared, the next CollectInputChanges marks every input dirty and returns a
    // set even when no value differs, so the newly initialised filter receives all its inputs and
    // not just differences.
    m_PropertiesSent = false;

    // This has to follow the storing of the rate, block size, channel counts and bus counts, which
    // the properties are initialised with, and to precede the collection below, so that the first
    // set carries the initialised values.
    InitInputPropertiesForAudio();

    if (m_pFilter)
    {
        if (const DSP::IConstFilterProperties* properties = CollectInputChanges())
            SendPropertiesToFilter(*properties);
        CommitBlockVariations();
        UpdateFilterOutputParams();
    }
    // The blocking form waits for the output-sync lock while this thread holds the processing
    // lock. A thread that has called LockOutputs must therefore not wait for the processing lock,
    // or the two would deadlock.
    RefreshOutputs(true);
    ForgetLastCCValues();
    m_Initialised.store(true);
    m_Activity.store(true);
}

// Gives custom properties that depend on the audio setup a value matching it. The current value is
// not modified: a copy is adapted and handed to the factory, which then offers it as a change to
// CollectInputObjectChanges.
void CAudioPluginInternalsBase::InitInputPropertiesForAudio()
{
    const int count = m_InputProperties.GetCount();
    if (count == 0)
        return;
    const DSP::AudioInitInfo info = MakeAudioInitInfo();
    Core::CAutoLock lock(m_InputValuesLock);
    for (int i = 0; i < count; ++i)
    {
        InputPropertiesFactories::Factory& factory = m_InputProperties.GetFactory(i);
        InputPropertiesFactories::Item* item = factory.GetValueItem();
        if (!item)
            continue;
        DataModel::Objects::IDynamicPropertyValue& current =
            const_cast<DataModel::Objects::IDynamicPropertyValue&>(item->Get());
        // The cast above serves this interface query alone. Values with neither interface are
        // skipped before the cost of a copy.
        if (!FindInterface<DSP::ISampleRate>(current) && !FindInterface<DSP::IAudioInit>(current))
            continue;
        std::unique_ptr<DataModel::Objects::IDynamicPropertyValue> copy(factory.CreateValue());
        if (!copy)
            continue;
        // Stays false when the copy already has the right sample rate and has no initialisation
        // interface. The copy is then freed by the unique_ptr and the factory keeps its current
        // value, so no needless change is raised.
        bool used = false;
        if (DSP::ISampleRate* rate = FindInterface<DSP::ISampleRate>(*copy))
        {
            if (rate->GetSampleRate() != info.sampleRate)
            {
                rate->SetSampleRate(info.sampleRate);
                used = true;
            }
        }
        if (DSP::IAudioInit* init = FindInterface<DSP::IAudioInit>(*copy))
        {
            init->Init(&info);
            used = true;
        }
        // Ownership passes to the factory here, hence the release of the unique_ptr.
        if (used)
            factory.TakeValue(*copy.release());
    }
}

DSP::AudioInitInfo CAudioPluginInternalsBase::MakeAudioInitInfo() const
{
    DSP::AudioInitInfo info;
    GetAudioInitConfig(info);
    return info;
}

void CAudioPluginInternalsBase::GetAudioInitConfig(DSP::AudioInitInfo& info) const
{
    info.sampleRate = m_SampleRate.GetValue();
    // The maximum block size is kept as a double, so half is added to round to the nearest integer
    // instead of truncating: 511.9999 gives 512, and 512.0 gives 512 too.
    info.maxBlockSize = static_cast<int>(m_MaxBlockSize.GetValue() + 0.5);
    info.connectedInputs = m_ConnectedInputsCount.GetValue();
    info.connectedOutputs = m_ConnectedOutputsCount.GetValue();
    info.inputBusses = m_InputBussesCount.GetValue();
    info.outputBusses = m_OutputBussesCount.GetValue();
}

// Without a filter both counts reach the fallback as 0; with one, the fallback may still adjust
// the counts the filter declares.
void CAudioPluginInternalsBase::GetDefaultIOChannels(int& inputs, int& outputs) const
{
    inputs = 0;
    outputs = 0;
    if (m_pFilter)
    {
        inputs = m_pFilter->GetProcessInfo().GetInputs().GetCount();
        outputs = m_pFilter->GetProcessInfo().GetOutputs().GetCount();
    }
    ApplyChannelCountFallback(inputs, outputs);
}

// Opens the bracket around a block and must be matched by EndProcessing on the same thread.
// InitAudio and TerminateAudio take the same lock, so they wait for a running block, and a block
// waits for them.
void CAudioPluginInternalsBase::BeginProcessing()
{
    m_Activity.store(true);
    m_ProcessingLock.Lock();
    m_ProcessingLock.SetValue(true);
}

void CAudioPluginInternalsBase::EndProcessing()
{
    m_ProcessingLock.Unlock();
    m_Activity.store(true);
}

// The flag is tested again in UnlockDSP, so it must not change between the two calls; otherwise
// the lock would stay held or be released without having been taken.
void CAudioPluginInternalsBase::LockDSP()
{
    if (m_DSPLockNeeded)
        m_DSPLock.Lock();
}

void CAudioPluginInternalsBase::UnlockDSP()
{
    if (m_DSPLockNeeded)
        m_DSPLock.Unlock();
}

// Returns null when no input changed, so there is nothing to vary in the block. The result points
// into m_Variations and is not a copy. This path does not set m_PropertiesSent;
// SendPropertiesToFilter does that.
const DSP::IConstFilterPropertiesVariations* CAudioPluginInternalsBase::PrepareBlockVariations(int samplesCount)
{
    if (!CollectInputChanges())
        return nullptr;
    m_Variations.ComputeChanges(samplesCount);
    return &m_Variations;
}

// Merges host parameters and input objects into the end-of-block properties, setting a dirty flag
// for each entry that differs. The returned pointer refers to those shared properties, so it is to
// be used before the next collection changes them.
const DSP::IConstFilterProperties* CAudioPluginInternalsBase::CollectInputChanges()
{
    if (!m_pFilter)
        return nullptr;
    DSP::CFilterProperties& end = m_Variations.GetWritableEndProperties();
    bool changed = false;
    if (m_pHostInputParams)
    {
        const int count = m_pFilter->GetInputParamsInfo().GetCount();
        const int hostCount = m_pHostInputParams->GetCount();
        Containers::IValueVector<double>& values = end.GetParamsValues();
        Containers::IVector<Core::IDirty>& dirty = end.GetDirtyFlags(DSP::kParamsKind);
        // Host parameter 0 has no counterpart in the filter, so filter parameter i is read from
        // host item i + 1. With 4 host items, at most filter parameters 0, 1 and 2 are updated.
        for (int i = 0; i < count && i + 1 < hostCount; ++i)
        {
            const double value = m_pHostInputParams->GetItem(i + 1).GetValue();
            if (value != values.GetValue(i))
            {
                values.SetValue(i, value);
                dirty.GetItem(i).SetDirty();
                changed = true;
            }
        }
    }
    // Off the audio thread (before the first change set has gone to the filter, which InitAudio sends) the
    // input-values lock may be waited for; on the audio thread a busy lock leaves the changes for the next block.
    if (CollectInputObjectChanges(!m_PropertiesSent))
        changed = true;
    // For the first set the comparison results do not count: all flags of all input kinds are
    // raised, because the filter has not yet seen a single value.
    if (!m_PropertiesSent)
    {
        for (int kind = 0; kind < DSP::kInputKindsCount; ++kind)
        {
            Containers::IVector<Core::IDirty>& dirty = end.GetDirtyFlags(kind);
            for (int i = 0; i < dirty.GetCount(); ++i)
                dirty.GetItem(i).SetDirty();
        }
        return &end;
    }
    if (!changed)
        return nullptr;
    return &end;
}

bool CAudioPluginInternalsBase::CollectInputObjectChanges(bool wait)
{
    if (!HasInputObjects())
        return false;
    DSP::CFilterProperties& end = m_Variations.GetWritableEndProperties();
    if (wait)
        m_InputValuesLock.Lock();
    bool changed = false;
    changed |= TakeChanges(m_InputStrings, end.GetStringsValues(), end.GetDirtyFlags(DSP::kStringsKind));
    changed |= TakeChanges(m_InputCurves, end.GetCurvesValues(), end.GetDirtyFlags(DSP::kCurvesKind));
    changed |= TakeChanges(m_InputSurfaces, end.GetSurfacesValues(), end.GetDirtyFlags(DSP::kSurfacesKind));
    changed |=
        TakeChanges(m_InputProperties, end.GetCustomPropertiesValues(), end.GetDirtyFlags(DSP::kCustomPropertiesKind));
    if (wait)
        m_InputValuesLock.Unlock();
    return changed;
}

// The flag is set here, not at collection, so complete sets keep being produced until one has gone
// to the filter by this route. The caller must have checked that there is a filter.
void CAudioPluginInternalsBase::SendPropertiesToFilter(const DSP::IConstFilterProperties& properties)
{
    m_PropertiesSent = true;
    LockDSP();
    m_pFilter->SetProperties(properties);
    UnlockDSP();
}

void CAudioPluginInternalsBase::UpdateFilterOutputParams()
{
    if (!m_pFilter)
        return;
    LockDSP();
    m_pFilter->UpdateOutputParams();
    UnlockDSP();
}

// Sends pending changes as one set without spreading them over a block. The commit runs even when
// nothing changed.
void CAudioPluginInternalsBase::ApplyInputChanges()
{
    if (const DSP::IConstFilterProperties* properties = CollectInputChanges())
        SendPropertiesToFilter(*properties);
    CommitBlockVariations();
}

void CAudioPluginInternalsBase::CommitBlockVariations()
{
    m_Variations.CommitChanges();
}

// The instance's own clock advances only when the filter brings none. The test mirrors the one in
// GetOutputDataSync, so the clock that readers get is never one that this method should have moved
// but did not.
void CAudioPluginInternalsBase::AdvanceOutputSync(int samplesCount)
{
    if (!m_pFilter || !m_pFilter->GetOutputDataSync())
        m_OutputDataSync.AddSamples(samplesCount);
}

DSP::IOutputDataSync& CAudioPluginInternalsBase::GetOutputDataSync()
{
    if (m_pFilter && m_pFilter->GetOutputDataSync())
        return *m_pFilter->GetOutputDataSync();
    return m_OutputDataSync;
}

// Copies the private outputs, then publishes the changed output objects. False means that the
// output-sync lock was busy and the objects were not published; the private outputs have been
// copied even then.
bool CAudioPluginInternalsBase::RefreshOutputs(bool blocking)
{
    if (!m_pFilter)
        return true;
    const Containers::IConstValueVector<double>& privateValues = m_pFilter->GetPrivateOutputParamsValues();
    for (int i = 0; i < m_PrivateOutputs.GetCount() && i < privateValues.GetCount(); ++i)
        m_PrivateOutputs.GetVector()[i].SetValue(privateValues.GetValue(i));

    if (m_OutputStrings.GetCount() == 0 && m_OutputCurves.GetCount() == 0 && m_OutputSurfaces.GetCount() == 0 &&
        m_OutputProperties.GetCount() == 0)
        return true;
    if (blocking)
        m_OutputSyncLock.Lock();
    else if (!m_OutputSyncLock.TryLock())
        return false;
    // The DSP lock is taken inside the output-sync lock, so code needing both must keep that
    // order. It covers just the filter's update; the publication below relies on the output-sync
    // lock.
    LockDSP();
    m_pFilter->UpdateOutputCurves();
    UnlockDSP();
    m_OutputStrings.PublishDirtyValues(m_pFilter->GetOutputStringsValues(), m_pFilter->GetOutputStringsDirty());
    m_OutputCurves.PublishDirtyValues(m_pFilter->GetOutputCurvesValues(), m_pFilter->GetOutputCurvesDirty());
    m_OutputSurfaces.PublishDirtyValues(m_pFilter->GetOutputSurfacesValues(), m_pFilter->GetOutputSurfacesDirty());
    m_OutputProperties.PublishDirtyValues(m_pFilter->GetOutputCustomPropertiesValues(),
                                          m_pFilter->GetOutputCustomPropertiesDirty());
    m_OutputSyncLock.Unlock();

    // Listeners on other threads run outside the output-sync lock; a notification that cannot run now is made at
    // the next publication.
    m_OutputStrings.NotifyChangedValues();
    m_OutputCurves.NotifyChangedValues();
    m_OutputSurfaces.NotifyChangedValues();
    m_OutputProperties.NotifyChangedValues();
    return true;
}

// Does the work of a block boundary while no blocks run: inputs reach the filter, its output
// parameters are recomputed, the host notifier runs and the outputs are published, in that order,
// so listeners see results of the latest inputs.
void CAudioPluginInternalsBase::UpdateOutputsWhenIdle()
{
    DSP::IOutputDataSync& sync = GetOutputDataSync();
    if (sync.IsReady())
    {
        sync.Reset();
        if (m_pFilter)
        {
            if (const DSP::IConstFilterProperties* properties = CollectInputChanges())
                SendPropertiesToFilter(*properties);
            CommitBlockVariations();
            UpdateFilterOutputParams();
        }
        if (Core::ICommand* notifier = m_pHostNotifier.load())
            notifier->Execute();
        // A refresh refused by a busy lock is remembered as pending. The test below then retries
        // it, in this call and in later ones, even if the clock is not ready again.
        m_OutputRefreshPending.store(!RefreshOutputs(false));
    }
    if (m_OutputRefreshPending.load())
        m_OutputRefreshPending.store(!RefreshOutputs(false));
}

// Resets the stored values, including host item 0, without calling the filter. The filter sees the
// result when CollectInputChanges next compares the values.
void CAudioPluginInternalsBase::ResetToDefaults()
{
    if (m_pHostInputParams)
    {
        for (int i = 0; i < m_pHostInputParams->GetCount(); ++i)
        {
            DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>& param =
                m_pHostInputParams->GetItem(i);
            param.SetValue(param.GetInfo().GetDefaultValue());
        }
    }
    ResetInputObjectsToDefaults();
}

void CAudioPluginInternalsBase::ResetInputObjectsToDefaults()
{
    for (int i = 0; i < m_InputStrings.GetCount(); ++i)
        m_InputStrings.GetFactory(i).SetValue(GetDescriptorDefault(m_InputStrings.GetFactory(i).GetInfo()));
    for (int i = 0; i < m_InputCurves.GetCount(); ++i)
        m_InputCurves.GetFactory(i).SetValue(GetDescriptorDefault(m_InputCurves.GetFactory(i).GetInfo()));
    for (int i = 0; i < m_InputSurfaces.GetCount(); ++i)
        m_InputSurfaces.GetFactory(i).SetValue(GetDescriptorDefault(m_InputSurfaces.GetFactory(i).GetInfo()));
    for (int i = 0; i < m_InputProperties.GetCount(); ++i)
        m_InputProperties.GetFactory(i).SetValue(GetDescriptorDefault(m_InputProperties.GetFactory(i).GetInfo()));
}

// Waits for a running block through the processing lock before the filter is terminated, and keeps
// new blocks out until that is done.
void CAudioPluginInternalsBase::TerminateAudio()
{
    m_Activity.store(true);
    Core::CAutoLock processing(m_ProcessingLock);
    m_ProcessingLock.SetValue(true);
    if (m_pFilter)
    {
        LockDSP();
        m_pFilter->Terminate();
        UnlockDSP();
    }
    m_Activity.store(true);
}

// While a caller holds this lock no output objects are published: RefreshOutputs(false) returns
// false and RefreshOutputs(true) waits. Each call needs a matching UnlockOutputs.
void CAudioPluginInternalsBase::LockOutputs()
{
    m_OutputSyncLock.Lock();
}

void CAudioPluginInternalsBase::UnlockOutputs()
{
    m_OutputSyncLock.Unlock();
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
