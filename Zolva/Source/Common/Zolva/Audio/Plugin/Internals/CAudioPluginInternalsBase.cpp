/*
 * Builds a plug-in instance around a filter that may be null, connects it to the host and the
 * editor, and takes it apart again. The constructor fills the descriptor lists and the
 * capture-object factories from the filter, loads the shared settings and then starts the loop
 * thread with its timers. AttachHost completes the connections record before the model and the
 * editor are connected to it. Shutdown stops the loop first, disconnects everything and then
 * deletes the filter. Releasing custom properties and applying program changes run either on loop
 * timers or in the host's idle service, as two settings choose.
 */
#include "Zolva/Audio/Plugin/Internals/CAudioPluginInternalsBase.h"

#include "Zolva/Audio/Plugin/HostEnvironment/FindInterface.h"
#include "Zolva/Audio/Plugin/IAudioPluginDataPath.h"
#include "Zolva/Audio/Plugin/IAudioPluginModel.h"
#include "Zolva/Audio/Plugin/Model/CAudioPluginModel.h"
#include "Zolva/Audio/Plugin/IMetadataConnect.h"
#include "Zolva/Audio/Plugin/IPluginGUI.h"
#include "Zolva/Audio/Plugin/IPreferencesConnect.h"
#include "Zolva/Audio/Plugin/Settings/CAudioPluginDefaultSettings.h"
#include "Zolva/Core/Containers/TConstValueVectorAdapter.h"
#include "Zolva/Core/Containers/TVectorAdapter.h"
#include "Zolva/Core/Core/CAutoLock.h"
#include "Zolva/Core/System/CThread.h"
#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"
#include "Zolva/DataModel/Objects/ValueTexts/CEnumToText.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

namespace {

// Both periods are in milliseconds: the loop looks about ten times a second for input values to
// release and about twenty times for a pending program change.
const int kReleaseTimerPeriod = 100;
const int kProgramChangeTimerPeriod = 50;

// The descriptor and value lists of an instance without a filter: empty.
template <class Info>
const Containers::IConstVector<Info>& NoDescriptors()
{
    // Static because callers keep the address: m_pOutputParamsList, for one, points at this list
    // for as long as an instance without a filter lives.
    static const Containers::TVectorAdapter<Info, Info> s_Empty;
    return s_Empty;
}

template <class T>
const Containers::IConstValueVector<T>& NoValues()
{
    static const Containers::TConstValueVectorAdapter<T> s_Empty;
    return s_Empty;
}

// Calls the given list getter on the filter, or falls back to the empty list when the filter is
// null. This lets the constructor's initialiser list treat both cases alike, with a count of 0
// where there is no filter.
template <class Info>
const Containers::IConstVector<Info>& Or(const DSP::IFilter* filter,
                                         const Containers::IConstVector<Info>& (DSP::IFilter::*list)() const)
{
    return filter ? (filter->*list)() : NoDescriptors<Info>();
}

template <class T>
const Containers::IConstValueVector<T>& OrValues(const DSP::IFilter* filter,
                                                 const Containers::IConstValueVector<T>& (DSP::IFilter::*list)() const)
{
    return filter ? (filter->*list)() : NoValues<T>();
}


// Takes one command off the value-changed event of each factory in a list; Shutdown uses it to
// undo what AddListener did in AttachHost.
template <class Factories>
void RemoveListener(Factories& factories, Core::ICommand* listener)
{
    for (int i = 0; i < factories.GetCount(); ++i)
        factories.GetFactory(i).GetValueChangedEvent().RemoveListener(listener);
}

template <class Factories>
void AddListener(Factories& factories, Core::ICommand* listener)
{
    for (int i = 0; i < factories.GetCount(); ++i)
        factories.GetFactory(i).GetValueChangedEvent().AddListener(listener);
}

} // namespace

// Members are initialised in the order the header declares them, not the order written here, so
// the two locks must stay declared above the factories that take them. The MIDI controller counts
// "Bypass" as well: a filter with 3 input parameters gives 4 controller inputs, with no filter
// there is 1. The body then needs its own order: descriptors, shared settings, presets, and the
// loop thread at the end, since its timers call into the parts.
CAudioPluginInternalsBase::CAudioPluginInternalsBase(const CAudioPluginInternalsInitParams& params,
                                                     IStaticSettings* staticSettings)
    : m_pFilter(params.filter),
      m_pEditor(params.editor),
      m_BypassManager(),
      m_OwnInputParams(1),
      m_InputParamsList(&m_OwnInputParams, &Or(params.filter, &DSP::IFilter::GetInputParamsInfo)),
      m_pOutputParamsList(&Or(params.filter, &DSP::IFilter::GetOutputParamsInfo)),
      m_Connections(),
      m_pPluginModel(new CAudioPluginModel()),
      m_pProductInfo(nullptr),
      m_MIDIController(1 + Or(params.filter, &DSP::IFilter::GetInputParamsInfo).GetCount(),
                       Or(params.filter, &DSP::IFilter::GetOutputParamsInfo).GetCount()),
      m_MIDIInputUsesDefaults(true),
      m_MIDIOutputUsesDefaults(true),
      m_UndoHistory(this),
      m_pStaticSettings(staticSettings),
      m_DSPLockNeeded(false),
      m_InputCurves(Or(params.filter, &DSP::IFilter::GetInputCurvesInfo), m_InputValuesLock),
      m_InputStrings(Or(params.filter, &DSP::IFilter::GetInputStringsInfo), m_InputValuesLock),
      m_InputSurfaces(Or(params.filter, &DSP::IFilter::GetInputSurfacesInfo), m_InputValuesLock),
      m_InputProperties(Or(params.filter, &DSP::IFilter::GetInputCustomPropertiesInfo), m_InputValuesLock),
      m_OutputCurves(Or(params.filter, &DSP::IFilter::GetOutputCurvesInfo),
                     OrValues(params.filter, &DSP::IFilter::GetOutputCurvesValues), m_OutputSyncLock),
      m_OutputStrings(Or(params.filter, &DSP::IFilter::GetOutputStringsInfo),
                      OrValues(params.filter, &DSP::IFilter::GetOutputStringsValues), m_OutputSyncLock),
      m_OutputSurfaces(Or(params.filter, &DSP::IFilter::GetOutputSurfacesInfo),
                       OrValues(params.filter, &DSP::IFilter::GetOutputSurfacesValues), m_OutputSyncLock),
      m_OutputProperties(Or(params.filter, &DSP::IFilter::GetOutputCustomPropertiesInfo),
                         OrValues(params.filter, &DSP::IFilter::GetOutputCustomPropertiesValues), m_OutputSyncLock),
      m_InputCCSettingsListener(this, &CAudioPluginInternalsBase::OnInputCCSettingsChanged),
      m_OutputCCSettingsListener(this, &CAudioPluginInternalsBase::OnOutputCCSettingsChanged),
      m_OutputRefreshRateListener(this, &CAudioPluginInternalsBase::OnOutputRefreshRateChanged),
      m_ListenersRegistered(false),
      m_Settings(params.settings),
      m_pHostInputParams(nullptr),
      m_pHostOutputParams(nullptr),
      m_pInputObjectListener(nullptr),
      m_pHostNotifier(nullptr),
      m_Pipeline(*this),
      m_MIDI(*this),
      m_Presets(*this),
      m_State(*this),
      m_ReleaseTimerCommand(this, &CAudioPluginInternalsBase::ReleaseUnusedInputObjects),
      m_ProgramChangeTimerCommand(this, &CAudioPluginInternalsBase::OnProgramChangeTimer),
      m_ProcessingThreadService(this, &CAudioPluginInternalsBase::OnProcessingThreadIdle),
      m_IdleTimerCommand(this, &CAudioPluginInternalsBase::OnIdleTimer),
      m_ReleaseTimerAdded(false),
      m_ProgramChangeTimerAdded(false),
      m_IdleTimerAdded(false),
      m_ShutDown(false)
{
    using DataModel::Objects::CParamInfo;
    // "Bypass": a switch, off by default, its value texts "Off" and "On".
    *m_OwnInputParams.GetElement(0) = CParamInfo(DataModel::Objects::ParamTypeBoolean, 0.0, 1.0, 0.0, "Bypass", "",
                                                 "", new DataModel::Objects::CEnumToText("Off;On"));

    // Connections entries filled at construction: the package information and the settings.
    m_Connections.SetHostAdapterSettings(CAudioPluginInternalsSettings());
    // The connections get the address of the member, not of the caller's object, so they do not
    // depend on how long the creation parameters live.
    if (params.packageInfo)
    {
        m_PackageInfo.Assign(*params.packageInfo);
        m_Connections.SetPackageInfo(&m_PackageInfo);
    }

    // Private output parameters: one capture object per descriptor, at its default.
    if (m_pFilter)
    {
        const ParamsInfoList& privateInfos = m_pFilter->GetPrivateOutputParamsInfo();
        m_PrivateOutputs.GetVector().Resize(privateInfos.GetCount(), true);
        for (int i = 0; i < privateInfos.GetCount(); ++i)
        {
            DataModel::Objects::CMTCaptureParam& param = m_PrivateOutputs.GetVector()[i];
            param.GetParamInfo() = privateInfos.GetItem(i);
            param.SetValue(privateInfos.GetItem(i).GetDefaultValue());
        }
    }

    // Without static settings the instance registers no listeners, keeps the MIDI controller's own
    // settings and takes the refresh rate from the creation parameters.
    CAudioPluginDefaultSettings* defaults = m_pStaticSettings ? &m_pStaticSettings->GetDefaultSettings() : nullptr;
    if (defaults)
    {
        defaults->GetInputCCSettingsChangedEvent().AddListener(&m_InputCCSettingsListener);
        defaults->GetOutputCCSettingsChangedEvent().AddListener(&m_OutputCCSettingsListener);
        defaults->GetOutputRefreshRateChangedEvent().AddListener(&m_OutputRefreshRateListener);
        // Remembered so that the destructor removes the listeners only if they were added.
        m_ListenersRegistered = true;
    }

    if (params.productInfo)
        m_pProductInfo = new DSP::CFilterProductInfo(*params.productInfo);

    m_UndoHistory.SetMaxStates(m_Settings.maxUndoStates);
    m_UndoHistory.SetIncremental(true);

    if (defaults)
    {
        // The order matters: the product's default rate is set before Initialize, which reads the
        // settings file on its first call, and the controller settings and refresh rate are copied
        // after it. Copied earlier, they would miss what the file holds. The input list passed
        // here already has its "Bypass" descriptor, assigned at the top of the body.
        defaults->SetDefaultOutputRefreshRate(params.outputRefreshRate);
        m_pStaticSettings->Initialize(m_InputParamsList, *m_pOutputParamsList);
        defaults->GetInputCCSettings(m_MIDIController.GetInputCCSettings());
        defaults->GetOutputCCSettings(m_MIDIController.GetOutputCCSettings());
        m_Pipeline.InitOutputRefreshRate(defaults->GetOutputRefreshRate());
    }
    else
        m_Pipeline.InitOutputRefreshRate(params.outputRefreshRate);

    // Built-in presets: the filter's own, or the preset files of the factory presets folder.
    m_Presets.Initialize(m_pFilter ? m_pFilter->GetLegacyPresets().GetCount() : 0);

    // Decided once, before the loop thread starts. LockDSP and UnlockDSP each test this flag, so a
    // change between the two would leave the lock held or release one that was not taken.
    m_DSPLockNeeded = m_pFilter && m_pFilter->GetInternalState() != nullptr;

    m_MessageLoop.Start();
    // With host-driven capture idle, custom properties are bound to the constructing thread for
    // now; OnProcessingThreadIdle binds them to its own calling thread later. The timer is still
    // added in that case, for the strings, curves and surfaces.
    if (HasInputObjects())
    {
        if (m_Settings.hostDrivenCaptureIdle)
            m_InputProperties.SetReleaseThread(System::CThread::GetCurrentThreadHandle(), true);
        m_MessageLoop.AddTimer(kReleaseTimerPeriod, &m_ReleaseTimerCommand);
        m_ReleaseTimerAdded = true;
    }
    m_MessageLoop.AddTimer(CBlockPipeline::kIdleTimerPeriod, &m_IdleTimerCommand);
    m_IdleTimerAdded = true;
    // When the host drives program changes there is no timer for them, and OnProcessingThreadIdle
    // applies the pending one instead.
    if (!m_Settings.hostDrivenProgramChanges)
    {
        m_MessageLoop.AddTimer(kProgramChangeTimerPeriod, &m_ProgramChangeTimerCommand);
        m_ProgramChangeTimerAdded = true;
    }
}

// Shutdown has normally deleted the filter and set its pointer to null, which makes the second
// delete harmless. The editor is only disconnected by Shutdown, so it is deleted here, after it
// has let go of the connections.
CAudioPluginInternalsBase::~CAudioPluginInternalsBase()
{
    Shutdown();
    delete m_pEditor;
    m_pEditor = nullptr;
    delete m_pFilter;
    m_pFilter = nullptr;
    delete m_pProductInfo;
    m_pProductInfo = nullptr;
    delete m_pPluginModel;
    m_pPluginModel = nullptr;
    // The shared settings can outlive this instance, and their events hold the addresses of the
    // three command members. They must be removed before those members are destroyed. Until then a
    // settings change still reaches the handlers, which use the MIDI controller and the pipeline,
    // both still alive at this point.
    if (m_ListenersRegistered)
    {
        CAudioPluginDefaultSettings& defaults = m_pStaticSettings->GetDefaultSettings();
        defaults.GetInputCCSettingsChangedEvent().RemoveListener(&m_InputCCSettingsListener);
        defaults.GetOutputCCSettingsChangedEvent().RemoveListener(&m_OutputCCSettingsListener);
        defaults.GetOutputRefreshRateChangedEvent().RemoveListener(&m_OutputRefreshRateListener);
        m_ListenersRegistered = false;
    }
}

void CAudioPluginInternalsBase::AttachHost(CaptureParams* inputParams, CaptureParams* outputParams,
                                           Core::ICommand* inputObjectListener, Core::ICommand* hostNotifier)
{
    m_pHostInputParams = inputParams;
    m_pHostOutputParams = outputParams;

    // The record mostly holds addresses of members and of objects the filter owns, such as its
    // process information, so its users see current values without another call. Those taken from
    // the filter are valid until Shutdown deletes it.
    CGUIConnections& c = m_Connections;
    c.SetProductInfo(&GetProductInfo());
    c.SetProcessInfo(m_pFilter ? &m_pFilter->GetProcessInfo() : nullptr);
    c.SetConnectedInputsCount(&m_Pipeline.GetConnectedInputsCount());
    c.SetConnectedOutputsCount(&m_Pipeline.GetConnectedOutputsCount());
    c.SetInputBussesCount(&m_Pipeline.GetInputBussesCount());
    c.SetOutputBussesCount(&m_Pipeline.GetOutputBussesCount());
    c.SetInputParams(inputParams);
    c.SetInputStrings(&m_InputStrings);
    c.SetInputCurves(&m_InputCurves);
    c.SetInputSurfaces(&m_InputSurfaces);
    c.SetInputProperties(&m_InputProperties);
    c.SetOutputParams(outputParams);
    c.SetPrivateOutputs(&m_PrivateOutputs);
    c.SetOutputStrings(&m_OutputStrings);
    c.SetOutputCurves(&m_OutputCurves);
    c.SetOutputSurfaces(&m_OutputSurfaces);
    c.SetOutputProperties(&m_OutputProperties);
    c.SetPluginModel(m_pPluginModel);
    c.SetPluginState(this);
    c.SetHistoryManager(&m_UndoHistory);
    c.SetMIDIController(&m_MIDIController);
    // Null without static settings, as is the data path below; users of the record have to allow
    // for both.
    c.SetDefaultSettings(m_pStaticSettings ? &m_pStaticSettings->GetDefaultSettings() : nullptr);
    c.SetUseGlobalInputCCSettings(&m_MIDIInputUsesDefaults);
    c.SetUseGlobalOutputCCSettings(&m_MIDIOutputUsesDefaults);
    c.SetPresetsManager(this);
    c.SetDataPath(m_pStaticSettings ? &m_pStaticSettings->GetFilePaths() : nullptr);
    c.SetSampleRate(&m_Pipeline.GetSampleRate());
    c.SetMaxBlockSize(&m_Pipeline.GetMaxBlockSize());
    // Replaces the default-constructed settings the constructor put in the record with those of
    // this instance.
    c.SetHostAdapterSettings(m_Settings);
    // Either host-driven setting is enough to offer the idle command, because
    // OnProcessingThreadIdle tests each one itself. With neither set, the loop timers do the work
    // and the entry is null.
    c.SetIdleCommand(m_Settings.hostDrivenCaptureIdle || m_Settings.hostDrivenProgramChanges
                         ? &m_ProcessingThreadService
                         : nullptr);

    // Connected only now that the record is complete, the model before the editor, so neither
    // meets a half-filled record.
    m_pPluginModel->Connect(&m_Connections);
    if (m_pEditor)
        m_pEditor->Connect(&m_Connections);

    // Kept so that Shutdown can remove the same command from the same events.
    m_pInputObjectListener = inputObjectListener;
    if (inputObjectListener)
    {
        AddListener(m_InputStrings, inputObjectListener);
        AddListener(m_InputCurves, inputObjectListener);
        AddListener(m_InputSurfaces, inputObjectListener);
        AddListener(m_InputProperties, inputObjectListener);
    }
    // Stored last, when the connections are in place. The loop thread has been running since
    // construction and may read the pointer at any moment, hence the atomic store.
    m_pHostNotifier.store(hostNotifier);
}

// Each step relies on the ones before it: the loop thread ends before anything its timers touch
// goes away, values and proxies are disconnected while the filter still exists, and the leftover
// input values are released at the end. The destructor calls this too, so after an explicit call
// by the host the second one returns at once.
void CAudioPluginInternalsBase::Shutdown()
{
    if (m_ShutDown)
        return;
    // The flags tell which timers the constructor really added; the release and program-change
    // timers depend on the filter and the settings.
    if (m_ReleaseTimerAdded)
        m_MessageLoop.RemoveTimer(&m_ReleaseTimerCommand, false);
    if (m_IdleTimerAdded)
        m_MessageLoop.RemoveTimer(&m_IdleTimerCommand, false);
    if (m_ProgramChangeTimerAdded)
        m_MessageLoop.RemoveTimer(&m_ProgramChangeTimerCommand, false);
    m_ReleaseTimerAdded = m_IdleTimerAdded = m_ProgramChangeTimerAdded = false;
    // From here on no timer callback runs, so the filter can be deleted below without meeting an
    // idle update.
    m_MessageLoop.Stop();

    if (m_pInputObjectListener)
    {
        RemoveListener(m_InputStrings, m_pInputObjectListener);
        RemoveListener(m_InputCurves, m_pInputObjectListener);
        RemoveListener(m_InputSurfaces, m_pInputObjectListener);
        RemoveListener(m_InputProperties, m_pInputObjectListener);
    }
    // Values may hold connections to preferences or metadata, which have to be cut before they are
    // released. A factory without a value is skipped, and so is an interface the value does not
    // offer. The cast is needed because the factories hand out const values while disconnecting
    // changes them.
    for (int i = 0; i < m_InputProperties.GetCount(); ++i)
    {
        InputPropertiesFactories::Item* item = m_InputProperties.GetFactory(i).GetValueItem();
        if (!item)
            continue;
        DataModel::Objects::IDynamicPropertyValue& value =
            const_cast<DataModel::Objects::IDynamicPropertyValue&>(item->Get());
        if (IPreferencesConnect* preferences = FindInterface<IPreferencesConnect>(value))
            preferences->Disconnect();
        if (IMetadataConnect* metadata = FindInterface<IMetadataConnect>(value))
            metadata->Disconnect();
    }
    for (int i = 0; i < m_OutputProperties.GetCount(); ++i)
    {
        // Taken anew for each factory and held through Disconnect, because the pointer is only
        // borrowed from the factory and guarded by this lock.
        Core::CAutoLock lock(m_OutputSyncLock);
        const DataModel::Objects::IDynamicPropertyValue* value = m_OutputProperties.GetFactory(i).GetValuePointer();
        if (!value)
            continue;
        if (IPreferencesConnect* preferences =
                FindInterface<IPreferencesConnect>(const_cast<DataModel::Objects::IDynamicPropertyValue&>(*value)))
            preferences->Disconnect();
    }
    m_pHostNotifier.store(nullptr);

    // The model and the editor let go of the connections before the filter, whose outputs the output factories
    // still borrow, is deleted: the model's proxies of the instance objects go with the model.
    m_pPluginModel->Connect(nullptr);
    // Cleared after the model has let go, so the record no longer leads to it.
    m_Connections.SetPluginModel(nullptr);
    if (m_pEditor)
        m_pEditor->Connect(nullptr);
    delete m_pFilter;
    // Null from here on, so the destructor's delete does nothing and GetProductInfo no longer asks
    // the filter.
    m_pFilter = nullptr;

    // Lifts the binding to one release thread, since the thread running Shutdown need not be the
    // one that was bound. The setting is switched off for one call because
    // ReleaseUnusedInputObjects would otherwise leave out the custom properties, and is then
    // restored so that GetSettings reports the original value.
    m_InputProperties.SetReleaseThread(System::CThread::Handle(), false);
    const bool bound = m_Settings.hostDrivenCaptureIdle;
    m_Settings.hostDrivenCaptureIdle = false;
    ReleaseUnusedInputObjects();
    m_Settings.hostDrivenCaptureIdle = bound;
    m_ShutDown = true;
}

// Runs on the loop thread from the release timer, and once more from Shutdown after that thread
// has ended.
void CAudioPluginInternalsBase::ReleaseUnusedInputObjects()
{
    m_InputStrings.ReleaseUnusedValues();
    m_InputCurves.ReleaseUnusedValues();
    m_InputSurfaces.ReleaseUnusedValues();
    // With host-driven capture idle, custom properties must be released on the host's thread, so
    // the timer leaves them to OnProcessingThreadIdle.
    if (!m_Settings.hostDrivenCaptureIdle)
        m_InputProperties.ReleaseUnusedValues();
}

// The host's counterpart to the loop timers, reached through the idle command in the connections.
// The two settings are independent: a host may drive the release of custom properties, program
// changes, or both.
void CAudioPluginInternalsBase::OnProcessingThreadIdle()
{
    if (m_Settings.hostDrivenCaptureIdle)
    {
        // Bound again at each call, and before the release, because the host may call from a
        // different thread than the last time or than the one that built the instance.
        m_InputProperties.SetReleaseThread(System::CThread::GetCurrentThreadHandle(), true);
        m_InputProperties.ReleaseUnusedValues();
    }
    if (m_Settings.hostDrivenProgramChanges)
        m_MIDI.ApplyPendingProgramChange();
}

// Copies the changed global settings into this instance's controller, but only while the instance
// follows the defaults; one with controller settings of its own keeps them.
void CAudioPluginInternalsBase::OnInputCCSettingsChanged()
{
    if (m_MIDIInputUsesDefaults.GetValue() && m_pStaticSettings)
        m_pStaticSettings->GetDefaultSettings().GetInputCCSettings(m_MIDIController.GetInputCCSettings());
}

void CAudioPluginInternalsBase::OnOutputCCSettingsChanged()
{
    if (m_MIDIOutputUsesDefaults.GetValue() && m_pStaticSettings)
        m_pStaticSettings->GetDefaultSettings().GetOutputCCSettings(m_MIDIController.GetOutputCCSettings());
}

// Unlike the controller settings, the refresh rate has no per-instance switch, so each global
// change is passed on to the pipeline.
void CAudioPluginInternalsBase::OnOutputRefreshRateChanged()
{
    if (!m_pStaticSettings)
        return;
    m_Pipeline.SetOutputRefreshRate(m_pStaticSettings->GetDefaultSettings().GetOutputRefreshRate());
}

// Prefers the copy made from the creation parameters, then the filter's own information, then an
// empty one. AttachHost keeps the address of the result, which is why the fallback is static. The
// copy lasts until the destructor, the filter's information only until Shutdown.
const DSP::IConstFilterProductInfo& CAudioPluginInternalsBase::GetProductInfo() const
{
    if (m_pProductInfo)
        return *m_pProductInfo;
    if (m_pFilter)
        return m_pFilter->GetFilterInfo();
    static const DSP::CFilterProductInfo s_Empty;
    return s_Empty;
}

bool CAudioPluginInternalsBase::SerializeIfEnabled(Serialization::IWriteDataStream& stream) const
{
    if (!m_Settings.saveState)
        return true;
    return Serialize(stream);
}

// Counts factories, not the values they hold, so the answer does not depend on whether a value is
// set. The constructor uses it to decide on the release timer.
bool CAudioPluginInternalsBase::HasInputObjects() const
{
    return m_InputStrings.GetCount() > 0 || m_InputCurves.GetCount() > 0 || m_InputSurfaces.GetCount() > 0 ||
           m_InputProperties.GetCount() > 0;
}

// Both limits are in hertz and inclusive: 8000 and 768000 are accepted, 7999 is not.
const double CAudioPluginInternalsBase::kLowestSampleRate = 8000.0;
const double CAudioPluginInternalsBase::kHighestSampleRate = 768000.0;

bool CAudioPluginInternalsBase::IsSampleRateSupported(double sampleRate)
{
    // Written as two comparisons that must both hold, so that a NaN, for which each is false, is
    // refused. Testing for "below or above" and negating the result would let it through.
    return sampleRate >= kLowestSampleRate && sampleRate <= kHighestSampleRate;
}

// The timer is not added when the host drives program changes, but the method is public; the test
// keeps a direct call from applying a change outside the host's idle service.
void CAudioPluginInternalsBase::OnProgramChangeTimer()
{
    if (m_Settings.hostDrivenProgramChanges)
        return;
    m_MIDI.ApplyPendingProgramChange();
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
