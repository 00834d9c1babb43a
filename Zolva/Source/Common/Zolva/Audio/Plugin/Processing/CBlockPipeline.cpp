/*
 * Runs host blocks through the filter and carries values both ways around them. InitAudio prepares
 * the filter and sends it a full property set; ProcessBlock then splits each block if needed, and
 * ProcessPiece collects changed inputs into m_Variations, processes, commits them and publishes
 * outputs when the output sync is ready. While a host with a notifier is not processing,
 * OnIdleTimer does the same exchange without audio. m_ProcessingLock and the flag it carries keep
 * those two paths apart, and the DSP lock is taken around calls that run or change the filter.
 */
#include "Zolva/Audio/Plugin/Processing/CBlockPipeline.h"

#include "Zolva/Audio/DSP/IAudioInit.h"
#include "Zolva/Audio/DSP/ISampleRate.h"
#include "Zolva/Audio/Plugin/HostEnvironment/ChannelConfigurations.h"
#include "Zolva/Audio/Plugin/HostEnvironment/FindInterface.h"
#include "Zolva/Audio/Plugin/IHostOutputTarget.h"
#include "Zolva/Audio/Plugin/IHostSilenceTest.h"
#include "Zolva/Audio/Plugin/Internals/CAudioPluginInternalsBase.h"
#include "Zolva/Audio/MIDI/IMIDITarget.h"
#include "Zolva/Audio/Plugin/Processing/CHostBlock.h"
#include "Zolva/Core/Core/CAutoLock.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Core/Math/TruncateToInt.h"
#include "Zolva/DataModel/Objects/Descriptors/HoldParamValue.h"

#include <cstdio>
#include <memory>

namespace Zolva {
namespace Audio {
namespace Plugin {

namespace {

// The idle timer takes the host as stopped after this long without a processing call.
const int kStoppedHostMilliseconds = 1500;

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
        // The item is stored first, so the properties hold their own reference before this one is
        // given up.
        item.Release();
        dirty.GetItem(index).SetDirty();
        changed = true;
    });
    return changed;
}

} // namespace

CBlockPipeline::CBlockPipeline(CAudioPluginInternalsBase& owner)
    : m_Owner(owner),
      m_PropertiesSent(false),
      m_OutputRefreshPending(false),
      m_Activity(false),
      m_IdleTicks(0),
      m_Initialised(false),
      m_BlockPieceSize(0),
      m_StartOnCurrentValues(false),
      m_ConnectedInputsCount(0),
      m_ConnectedOutputsCount(0),
      m_InputBussesCount(0),
      m_OutputBussesCount(0),
      m_SampleRate(0.0),
      m_MaxBlockSize(0.0)
{
    if (DSP::IFilter* filter = owner.GetFilter())
    {
        // Gives CollectInputChanges valid properties to write to before audio is set up; InitAudio
        // repeats this with the configured number of change points in place of the 2.
        m_Variations.Initialize(DSP::TFilterInputsInfo<DSP::IFilter>(*filter), 2);
        const DSP::IProcessInfo& processInfo = filter->GetProcessInfo();
        m_ConnectedInputsCount.SetValue(processInfo.GetInputs().GetCount());
        m_ConnectedOutputsCount.SetValue(processInfo.GetOutputs().GetCount());
        m_Piece.Prepare(processInfo.GetInputs().GetCount(), processInfo.GetOutputs().GetCount(), kMaxPieceMIDIEvents);
    }
}

void CBlockPipeline::ProcessBlock(const CHostBlock& host)
{
    // Comes before the filter check, so it also happens for a plug-in without a filter.
    m_Owner.GetMIDIDispatch().PublishLastCCMessage();
    if (!m_Owner.GetFilter())
        return;
    // The processing lock keeps a block and the idle update apart; the idle update runs only for a host that
    // attached a notifier, and only then does a block take the lock.
    const bool bracket = m_Owner.GetHostNotifier() != nullptr;
    // The notifier is looked up once and the answer kept, so that BeginProcessing and
    // EndProcessing stay paired within a block.
    if (bracket)
        BeginProcessing();
    m_Owner.GetBypassManager().SetBypass(host.bypass);
    // A block longer than what the filter is prepared for runs as consecutive pieces of that size, each a block
    // of its own with its own MIDI events and transport position; the host's variations go with the first piece.
    const int samplesCount = host.process.samplesCount;
    // The size is 0 until InitAudio has stored one, and the block then goes through whole.
    const int pieceSize = m_BlockPieceSize.load();
    if (pieceSize <= 0 || samplesCount <= pieceSize)
    {
        // Worked on as a copy, because ProcessPiece may set or clear the variations pointer and
        // the host's block is const.
        DSP::CProcessBlock block = host.process;
        ProcessPiece(block, host, 0);
    }
    else
    {
        const double sampleRate = m_SampleRate.GetValue();
        for (int offset = 0; offset < samplesCount; offset += pieceSize)
        {
            // The last piece takes the remainder: 1200 samples at a piece size of 512 run as 512,
            // 512 and 176.
            const int count = samplesCount - offset < pieceSize ? samplesCount - offset : pieceSize;
            DSP::CProcessBlock& piece = m_Piece.Cut(host.process, offset, count, sampleRate);
            // A null pointer makes ProcessPiece use the pipeline's own collected changes, if there
            // are some, for the later pieces.
            if (offset > 0)
                piece.variations = nullptr;
            ProcessPiece(piece, host, offset);
        }
    }
    if (bracket)
        EndProcessing();
}

void CBlockPipeline::ProcessPiece(DSP::CProcessBlock& block, const CHostBlock& host, int offset)
{
    const int samplesCount = block.samplesCount;
    // The offset tells the test where this piece lies in the host's block, since the piece itself
    // counts from 0.
    const bool silent = host.silence && host.silence->IsInputSilent(block, offset);
    const DSP::IConstFilterPropertiesVariations* prepared = nullptr;
    // The exchange clears the request as it reads it, so one request affects one piece. In this
    // branch prepared stays null, because StartOnCurrentValues has already sent and committed the
    // changes.
    if (m_StartOnCurrentValues.exchange(false))
        StartOnCurrentValues(block);
    else
    {
        // Changes are collected even if the host brought its own variations, which then take
        // precedence for this piece.
        prepared = PrepareBlockVariations(samplesCount);
        if (!block.variations)
            block.variations = prepared;
    }
    m_Owner.LockDSP();
    if (silent)
        m_Owner.GetBypassManager().ProcessSilence(block);
    else
        m_Owner.GetBypassManager().Process(block);
    m_Owner.UnlockDSP();
    AdvanceOutputSync(samplesCount);
    // The commit has to follow Process, because the filter reads the change from old to new values
    // through block.variations, which may point at m_Variations.
    if (prepared)
        CommitBlockVariations();
    DSP::IOutputDataSync& sync = GetOutputDataSync();
    if (sync.IsReady())
    {
        sync.Reset();
        PublishOutputs(host.outputTarget, block.midiOutput);
    }
    // Retries a refresh that found the output-sync lock busy, now or in an earlier piece, and
    // keeps it pending if the lock is still taken.
    if (m_OutputRefreshPending.load())
        m_OutputRefreshPending.store(!RefreshOutputs(false));
}

void CBlockPipeline::PublishOutputs(IHostOutputTarget* host, MIDI::IMIDITarget* midi)
{
    DSP::IFilter* filter = m_Owner.GetFilter();
    if (!filter)
        return;
    // Has the filter bring its output values up to date before they are read below.
    UpdateFilterOutputParams();
    const Containers::IConstValueVector<double>& values = filter->GetOutputParamsValues();
    const Containers::IConstVector<IMIDICCSetting>& settings =
        static_cast<const IMIDIController&>(m_Owner.GetMIDIController()).GetOutputCCSettings();
    const int attached = m_Owner.GetHostOutputParams() ? m_Owner.GetHostOutputParams()->GetCount() : 0;
    // The smaller count bounds the loop, so neither the attached host parameters nor the filter's
    // values are indexed past their end.
    const int count = attached < values.GetCount() ? attached : values.GetCount();
    for (int j = 0; j < count; ++j)
    {
        if (host)
            host->SetOutputValue(j, values.GetValue(j),
                                 j < settings.GetCount() && settings.GetItem(j).IsAutomationEnabled());
        // MIDI output does not depend on a host target: either one may be null without stopping
        // the other.
        if (midi)
            m_Owner.GetMIDIDispatch().SendOutput(j, *midi);
    }
    if (host)
        host->OutputValuesPublished();
    m_OutputRefreshPending.store(!RefreshOutputs(false));
}

void CBlockPipeline::OnIdleTimer()
{
    // Nothing is updated without a notifier, before InitAudio has completed, or while the state is
    // being read.
    if (!m_Owner.GetHostNotifier() || !m_Initialised.load() || m_Owner.GetState().IsReading())
        return;
    // A sign of processing since the last tick restarts the count, so only an unbroken run of
    // quiet ticks counts as a stopped host.
    if (m_Activity.exchange(false))
        m_IdleTicks = 0;
    else if (m_ProcessingLock.GetValue())
    {
        const int ticks = ++m_IdleTicks;
        // With a timer period of 50 ms, for example, this takes 30 quiet ticks in a row. TryLock
        // keeps the timer from waiting for a block that is still running.
        if (ticks * kIdleTimerPeriod >= kStoppedHostMilliseconds && m_ProcessingLock.TryLock())
        {
            m_IdleTicks = 0;
            // EndProcessing leaves this flag set between blocks, so it is cleared here once the
            // host counts as stopped. The code below can then go on in this same tick.
            m_ProcessingLock.SetValue(false);
            m_ProcessingLock.Unlock();
        }
    }
    else
        m_IdleTicks = 0;

    if (m_ProcessingLock.GetValue())
        return;
    if (!m_ProcessingLock.TryLock())
        return;
    // A block may have begun and ended between the check above and TryLock, so the flag is read
    // again under the lock.
    if (m_ProcessingLock.GetValue())
    {
        m_ProcessingLock.Unlock();
        return;
    }
    if (!m_Owner.GetFilter()->GetOutputDataSync())
        // 50 ms of samples; the host's rate may be anything, so the count is held to the int range (NaN: none).
        m_OutputDataSync.AddSamples(Zolva::Math::TruncateToInt(m_SampleRate.GetValue() * 0.05));
    UpdateOutputsWhenIdle();
    m_ProcessingLock.Unlock();
}

void CBlockPipeline::InitOutputRefreshRate(double rate)
{
    // Both syncs get the initial rate, the pipeline's own and the filter's if it has one;
    // SetOutputRefreshRate later changes just the one in use.
    m_OutputDataSync.SetRefreshRate(rate);
    if (m_Owner.GetFilter() && m_Owner.GetFilter()->GetOutputDataSync())
        m_Owner.GetFilter()->GetOutputDataSync()->SetRefreshRate(rate);
}

void CBlockPipeline::SetOutputRefreshRate(double rate)
{
    if (m_Owner.GetFilter() && m_Owner.GetFilter()->GetOutputDataSync())
        m_Owner.GetFilter()->GetOutputDataSync()->SetRefreshRate(rate);
    else
        m_OutputDataSync.SetRefreshRate(rate);
}

bool CBlockPipeline::InitAudio(double sampleRate, const DSP::CFilterInitParams& requested)
{
    // Refused before a member is touched, so a failed call leaves the previous setup in place.
    if (!CAudioPluginInternalsBase::IsSampleRateSupported(sampleRate))
    {
        std::fprintf(stderr, "%s: Cannot process at a sample rate of %g Hz: the plug-in supports %g to %g Hz\n",
                     Core::IMessageLog::GetTypeName(Core::IMessageLog::kError), sampleRate,
                     CAudioPluginInternalsBase::kLowestSampleRate, CAudioPluginInternalsBase::kHighestSampleRate);
        return false;
    }
    DSP::CFilterInitParams config = requested;
    if (config.maxBlockSize > DSP::kLargestMaxBlockSize)
        config.maxBlockSize = DSP::kLargestMaxBlockSize;
    // Marked before waiting for the lock, so that the idle timer does not take the host as stopped
    // meanwhile. The lock is then held until return, which keeps the idle update out of the whole
    // setup.
    m_Activity.store(true);
    Core::CAutoLock processing(m_ProcessingLock);
    m_ProcessingLock.SetValue(true);

    m_SampleRate.SetValue(sampleRate);
    m_MaxBlockSize.SetValue(config.maxBlockSize < 0 ? 0.0 : static_cast<double>(config.maxBlockSize));
    if (m_Owner.GetFilter())
        m_Variations.Initialize(DSP::TFilterInputsInfo<DSP::IFilter>(*m_Owner.GetFilter()), config.maxChangePoints);
    m_OutputDataSync.SetSampleRate(sampleRate);
    // Defaults are loaded while the new set has not yet been collected, so CollectInputChanges
    // below picks them up.
    if (config.resetToDefaults)
        m_Owner.LoadDefault();

    if (m_Owner.GetFilter())
    {
        DSP::CFilterInitParams filterConfig = config;
        // The reset was already done through the owner, so the filter is not asked for it again.
        filterConfig.resetToDefaults = false;
        m_Owner.LockDSP();
        m_Owner.GetFilter()->Initialize(sampleRate, filterConfig);
        m_Owner.UnlockDSP();

        const DSP::IIOConfiguration& current = m_Owner.GetFilter()->GetCurrentIOConfiguration();
        // A count of -1 stands for whatever the filter settled on, which is why its configuration
        // is read after Initialize.
        const int inputs = config.inputsCount == -1 ? current.GetInputs().GetCount() : config.inputsCount;
        const int outputs = config.outputsCount == -1 ? current.GetOutputs().GetCount() : config.outputsCount;
        m_ConnectedInputsCount.SetValue(inputs);
        m_ConnectedOutputsCount.SetValue(outputs);
        int inputBusses = current.GetInputBusses().GetCount();
        // A filter that lists no busses counts as having one if it has channels: 2 inputs and no
        // bus give 1, 0 inputs give 0.
        if (inputBusses == 0)
            inputBusses = inputs > 0 ? 1 : 0;
        int outputBusses = current.GetOutputBusses().GetCount();
        if (outputBusses == 0)
            outputBusses = outputs > 0 ? 1 : 0;
        m_InputBussesCount.SetValue(inputBusses);
        m_OutputBussesCount.SetValue(outputBusses);
    }

    m_Owner.GetBypassManager().Initialize(m_Owner.GetFilter(), sampleRate, config.maxBlockSize);
    // What the filter and the bypass manager prepared for: the maximum given, else their default.
    m_BlockPieceSize.store(config.maxBlockSize > 0 ? config.maxBlockSize : DSP::kDefaultMaxBlockSize);
    m_Owner.GetBypassManager().SetRampTime(10.0);
    // Makes the next collection return the complete property set, and lets it wait for the
    // input-values lock.
    m_PropertiesSent = false;

    // Has to precede the collection below, so that the values adapted to the new rate are the ones
    // sent to the filter.
    InitInputPropertiesForAudio();

    if (m_Owner.GetFilter())
    {
        if (const DSP::IConstFilterProperties* properties = CollectInputChanges())
            SendPropertiesToFilter(*properties);
        CommitBlockVariations();
        UpdateFilterOutputParams();
    }
    // Blocking is acceptable during setup, and it means this refresh is not put off by a busy
    // lock.
    RefreshOutputs(true);
    m_Owner.GetMIDIDispatch().ForgetLastCCValues();
    // Parameters may change between setup and the first block; that block then starts on the
    // values of that moment.
    m_StartOnCurrentValues.store(true);
    // Set near the end, because OnIdleTimer returns early until it is true.
    m_Initialised.store(true);
    m_Activity.store(true);
    return true;
}

void CBlockPipeline::InitInputPropertiesForAudio()
{
    const int count = m_Owner.GetInputProperties().GetCount();
    if (count == 0)
        return;
    DSP::AudioInitInfo info;
    GetAudioInitConfig(info);
    Core::CAutoLock lock(m_Owner.GetInputValuesLock());
    for (int i = 0; i < count; ++i)
    {
        CAudioPluginInternalsBase::InputPropertiesFactories::Factory& factory = m_Owner.GetInputProperties().GetFactory(i);
        CAudioPluginInternalsBase::InputPropertiesFactories::Item* item = factory.GetValueItem();
        if (!item)
            continue;
        DataModel::Objects::IDynamicPropertyValue& current =
            const_cast<DataModel::Objects::IDynamicPropertyValue&>(item->Get());
        // Values that offer neither interface do not depend on the audio setup and are left alone.
        if (!FindInterface<DSP::ISampleRate>(current) && !FindInterface<DSP::IAudioInit>(current))
            continue;
        // Changes go into a value made by the factory, not into the current item, which the
        // filter's properties may still refer to.
        std::unique_ptr<DataModel::Objects::IDynamicPropertyValue> copy(factory.CreateValue());
        if (!copy)
            continue;
        bool used = false;
        if (DSP::ISampleRate* rate = FindInterface<DSP::ISampleRate>(*copy))
        {
            // An unchanged rate does not count as a use, so a value with just this interface is
            // not replaced needlessly.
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
        // Ownership passes to the factory here; a value that was not used is deleted by the
        // unique_ptr.
        if (used)
            factory.TakeValue(*copy.release());
    }
}


void CBlockPipeline::GetAudioInitConfig(DSP::AudioInitInfo& info) const
{
    info.sampleRate = m_SampleRate.GetValue();
    // The size is kept as a double; adding 0.5 before the truncation rounds it, so 511.9999 gives
    // 512.
    info.maxBlockSize = static_cast<int>(m_MaxBlockSize.GetValue() + 0.5);
    info.connectedInputs = m_ConnectedInputsCount.GetValue();
    info.connectedOutputs = m_ConnectedOutputsCount.GetValue();
    info.inputBusses = m_InputBussesCount.GetValue();
    info.outputBusses = m_OutputBussesCount.GetValue();
}

void CBlockPipeline::GetDefaultIOChannels(int& inputs, int& outputs) const
{
    inputs = 0;
    outputs = 0;
    if (m_Owner.GetFilter())
    {
        inputs = m_Owner.GetFilter()->GetProcessInfo().GetInputs().GetCount();
        outputs = m_Owner.GetFilter()->GetProcessInfo().GetOutputs().GetCount();
    }
    // Applied after the filter's counts are read, and also to the 0 and 0 left when there is no
    // filter.
    ApplyChannelCountFallback(inputs, outputs);
}

void CBlockPipeline::BeginProcessing()
{
    // Set before waiting for the lock, so that the idle timer sees activity even while this call
    // waits.
    m_Activity.store(true);
    m_ProcessingLock.Lock();
    m_ProcessingLock.SetValue(true);
}

void CBlockPipeline::EndProcessing()
{
    // The flag is deliberately not cleared with the lock: between two blocks the host still counts
    // as processing.
    m_ProcessingLock.Unlock();
    m_Activity.store(true);
}



const DSP::IConstFilterPropertiesVariations* CBlockPipeline::PrepareBlockVariations(int samplesCount)
{
    // Null means nothing changed, and the caller then runs the block without variations of its
    // own.
    if (!CollectInputChanges())
        return nullptr;
    m_Variations.ComputeChanges(samplesCount);
    return &m_Variations;
}

const DSP::IConstFilterProperties* CBlockPipeline::CollectInputChanges()
{
    if (!m_Owner.GetFilter())
        return nullptr;
    DSP::CFilterProperties& end = m_Variations.GetWritableEndProperties();
    bool changed = false;
    if (m_Owner.GetHostInputParams())
    {
        const int count = m_Owner.GetFilter()->GetInputParamsInfo().GetCount();
        const int hostCount = m_Owner.GetHostInputParams()->GetCount();
        Containers::IValueVector<double>& values = end.GetParamsValues();
        Containers::IVector<Core::IDirty>& dirty = end.GetDirtyFlags(DSP::kParamsKind);
        // Host parameter i + 1 feeds filter parameter i, and host item 0 is skipped. With 3 filter
        // and 4 host parameters, items 1 to 3 go to 0 to 2.
        for (int i = 0; i < count && i + 1 < hostCount; ++i)
        {
            // Held to the descriptor whoever wrote it (a value that is not a number keeps the filter's).
            const double value = DataModel::Objects::HoldParamValue(
                m_Owner.GetHostInputParams()->GetItem(i + 1).GetValue(), m_Owner.GetInputParamsInfo().GetItem(i + 1),
                values.GetValue(i));
            // Compared with the values collected last, so an untouched parameter is not marked
            // dirty again.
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
    // Until a set has been sent, every entry of every kind is marked dirty and the set is returned
    // even if no value differs, so that the filter does not miss initial values.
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

bool CBlockPipeline::CollectInputObjectChanges(bool wait)
{
    if (!m_Owner.HasInputObjects())
        return false;
    DSP::CFilterProperties& end = m_Variations.GetWritableEndProperties();
    if (wait)
        m_Owner.GetInputValuesLock().Lock();
    bool changed = false;
    // Each kind is taken whatever the earlier ones returned; a short-circuiting || would leave
    // later kinds untaken.
    changed |= TakeChanges(m_Owner.GetInputStrings(), end.GetStringsValues(), end.GetDirtyFlags(DSP::kStringsKind));
    changed |= TakeChanges(m_Owner.GetInputCurves(), end.GetCurvesValues(), end.GetDirtyFlags(DSP::kCurvesKind));
    changed |= TakeChanges(m_Owner.GetInputSurfaces(), end.GetSurfacesValues(), end.GetDirtyFlags(DSP::kSurfacesKind));
    changed |=
        TakeChanges(m_Owner.GetInputProperties(), end.GetCustomPropertiesValues(), end.GetDirtyFlags(DSP::kCustomPropertiesKind));
    if (wait)
        m_Owner.GetInputValuesLock().Unlock();
    return changed;
}

void CBlockPipeline::SendPropertiesToFilter(const DSP::IConstFilterProperties& properties)
{
    // From here on collections return only actual changes and no longer wait for the input-values
    // lock.
    m_PropertiesSent = true;
    m_Owner.LockDSP();
    m_Owner.GetFilter()->SetProperties(properties);
    m_Owner.UnlockDSP();
}

void CBlockPipeline::StartOnCurrentValues(DSP::CProcessBlock& block)
{
    ApplyInputChanges();
    if (block.variations)
    {
        // The host's end values go straight to the filter, after the pipeline's own, and the
        // pointer is cleared. The piece so runs on fixed values rather than moving from old ones.
        SendPropertiesToFilter(block.variations->GetEndProperties());
        block.variations = nullptr;
    }
}

void CBlockPipeline::ResetFilter()
{
    if (!m_Owner.GetFilter())
        return;
    m_Owner.LockDSP();
    m_Owner.GetFilter()->Reset();
    m_Owner.UnlockDSP();
    // After a reset the next piece begins on the current values, as it does after InitAudio.
    m_StartOnCurrentValues.store(true);
}

void CBlockPipeline::UpdateFilterOutputParams()
{
    if (!m_Owner.GetFilter())
        return;
    m_Owner.LockDSP();
    m_Owner.GetFilter()->UpdateOutputParams();
    m_Owner.UnlockDSP();
}

void CBlockPipeline::ApplyInputChanges()
{
    if (const DSP::IConstFilterProperties* properties = CollectInputChanges())
        SendPropertiesToFilter(*properties);
    // Runs even if nothing was sent. Unlike in ProcessPiece, no block stands between sending and
    // committing.
    CommitBlockVariations();
}

void CBlockPipeline::CommitBlockVariations()
{
    m_Variations.CommitChanges();
}

void CBlockPipeline::AdvanceOutputSync(int samplesCount)
{
    // Counts samples for the pipeline's own sync, which is in use only if the filter does not
    // supply one.
    if (!m_Owner.GetFilter() || !m_Owner.GetFilter()->GetOutputDataSync())
        m_OutputDataSync.AddSamples(samplesCount);
}

DSP::IOutputDataSync& CBlockPipeline::GetOutputDataSync()
{
    // The filter's own sync takes precedence; AdvanceOutputSync and SetOutputRefreshRate make the
    // same choice.
    if (m_Owner.GetFilter() && m_Owner.GetFilter()->GetOutputDataSync())
        return *m_Owner.GetFilter()->GetOutputDataSync();
    return m_OutputDataSync;
}

bool CBlockPipeline::RefreshOutputs(bool blocking)
{
    DSP::IFilter* filter = m_Owner.GetFilter();
    if (!filter)
        return true;
    const Containers::IConstValueVector<double>& privateValues = filter->GetPrivateOutputParamsValues();
    CAudioPluginInternalsBase::PrivateOutputs& privateOutputs = m_Owner.GetPrivateOutputs();
    // Private values are copied before the lock is tried, so they are refreshed even when the call
    // returns false.
    for (int i = 0; i < privateOutputs.GetCount() && i < privateValues.GetCount(); ++i)
        privateOutputs.GetVector()[i].SetValue(privateValues.GetValue(i));

    CAudioPluginInternalsBase::OutputStringsFactories& strings = m_Owner.GetOutputStrings();
    CAudioPluginInternalsBase::OutputCurvesFactories& curves = m_Owner.GetOutputCurves();
    CAudioPluginInternalsBase::OutputSurfacesFactories& surfaces = m_Owner.GetOutputSurfaces();
    CAudioPluginInternalsBase::OutputPropertiesFactories& properties = m_Owner.GetOutputProperties();
    // With no output objects there is nothing to guard, so the lock is not touched and the refresh
    // counts as done.
    if (strings.GetCount() == 0 && curves.GetCount() == 0 && surfaces.GetCount() == 0 && properties.GetCount() == 0)
        return true;
    System::CCriticalSection& lock = m_Owner.GetOutputSyncLock();
    if (blocking)
        lock.Lock();
    else if (!lock.TryLock())
        return false;
    // The DSP lock is taken inside the output-sync lock. Callers here release it before
    // refreshing, and keeping that order avoids a deadlock between the two.
    m_Owner.LockDSP();
    filter->UpdateOutputCurves();
    m_Owner.UnlockDSP();
    strings.PublishDirtyValues(filter->GetOutputStringsValues(), filter->GetOutputStringsDirty());
    curves.PublishDirtyValues(filter->GetOutputCurvesValues(), filter->GetOutputCurvesDirty());
    surfaces.PublishDirtyValues(filter->GetOutputSurfacesValues(), filter->GetOutputSurfacesDirty());
    properties.PublishDirtyValues(filter->GetOutputCustomPropertiesValues(), filter->GetOutputCustomPropertiesDirty());
    lock.Unlock();

    // Listeners on other threads run outside the output-sync lock; a notification that cannot run now is made at
    // the next publication.
    strings.NotifyChangedValues();
    curves.NotifyChangedValues();
    surfaces.NotifyChangedValues();
    properties.NotifyChangedValues();
    return true;
}

void CBlockPipeline::UpdateOutputsWhenIdle()
{
    DSP::IOutputDataSync& sync = GetOutputDataSync();
    if (sync.IsReady())
    {
        // OnIdleTimer calls this with the processing lock held. As no audio runs, input changes
        // are set on the filter directly instead of travelling as variations.
        sync.Reset();
        if (m_Owner.GetFilter())
        {
            if (const DSP::IConstFilterProperties* properties = CollectInputChanges())
                SendPropertiesToFilter(*properties);
            CommitBlockVariations();
            UpdateFilterOutputParams();
        }
        // Executed after the outputs were updated, so the host finds the new values when it reads
        // them.
        if (Core::ICommand* notifier = m_Owner.GetHostNotifier())
            notifier->Execute();
        m_OutputRefreshPending.store(!RefreshOutputs(false));
    }
    if (m_OutputRefreshPending.load())
        m_OutputRefreshPending.store(!RefreshOutputs(false));
}

void CBlockPipeline::ResetToDefaults()
{
    if (m_Owner.GetHostInputParams())
    {
        for (int i = 0; i < m_Owner.GetHostInputParams()->GetCount(); ++i)
        {
            DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>& param =
                m_Owner.GetHostInputParams()->GetItem(i);
            // Writes the host-side parameters alone; the filter gets the defaults at the next
            // CollectInputChanges.
            param.SetValue(param.GetInfo().GetDefaultValue());
        }
    }
    ResetInputObjectsToDefaults();
}

void CBlockPipeline::ResetInputObjectsToDefaults()
{
    // Defaults go into the factories, from which CollectInputObjectChanges later takes them to the
    // filter.
    for (int i = 0; i < m_Owner.GetInputStrings().GetCount(); ++i)
        m_Owner.GetInputStrings().GetFactory(i).SetValue(GetDescriptorDefault(m_Owner.GetInputStrings().GetFactory(i).GetInfo()));
    for (int i = 0; i < m_Owner.GetInputCurves().GetCount(); ++i)
        m_Owner.GetInputCurves().GetFactory(i).SetValue(GetDescriptorDefault(m_Owner.GetInputCurves().GetFactory(i).GetInfo()));
    for (int i = 0; i < m_Owner.GetInputSurfaces().GetCount(); ++i)
        m_Owner.GetInputSurfaces().GetFactory(i).SetValue(GetDescriptorDefault(m_Owner.GetInputSurfaces().GetFactory(i).GetInfo()));
    for (int i = 0; i < m_Owner.GetInputProperties().GetCount(); ++i)
        m_Owner.GetInputProperties().GetFactory(i).SetValue(GetDescriptorDefault(m_Owner.GetInputProperties().GetFactory(i).GetInfo()));
}

void CBlockPipeline::TerminateAudio()
{
    m_Activity.store(true);
    // Waits for a running idle update, or a block that took the lock, to finish before the filter
    // is terminated.
    Core::CAutoLock processing(m_ProcessingLock);
    m_ProcessingLock.SetValue(true);
    if (m_Owner.GetFilter())
    {
        m_Owner.LockDSP();
        m_Owner.GetFilter()->Terminate();
        m_Owner.UnlockDSP();
    }
    // Restarts the idle count, so the stopped-host delay runs from the end of this call.
    m_Activity.store(true);
}



} // namespace Plugin
} // namespace Audio
} // namespace Zolva
