#include "Zolva/Audio/PluginHost/Shell/CLoadAudioPluginAction.h"

#include "Zolva/Audio/Plugin/IAudioPlugin.h"
#include "Zolva/Audio/PluginHost/PropertyValue/INonFiniteOutputFlag.h"
#include "Zolva/Audio/PluginHost/PropertyValue/PluginHostLog.h"
#include "Zolva/Audio/PluginHost/Shell/Listeners/CMappedParameter.h"
#include "Zolva/Audio/PluginHost/Shell/Listeners/CParamLearner.h"
#include "Zolva/Audio/PluginHost/Shell/Windows/CGenericPluginEditorFactory.h"
#include "Zolva/Audio/PluginHost/Shell/Windows/CPluginEditorWindow.h"
#include "Zolva/Core/Core/CAutoLock.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Core/Runtime/TDynamicInterface.h"
#include "Zolva/Widgets/SystemWidgets/CGUISysStringFineEditDialog.h"
#include "Zolva/GUI/Core/Widgets/IWidget.h"
#include "Zolva/GUI/Widgets/WidgetTypeInfo.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>

namespace Zolva {
namespace Audio {
namespace PluginHost {

namespace {

// Reports an id that names no object, as the typed lookups do.
void ReportUnknownShellId(Core::IMessageLog* log, const char* id, bool exists)
{
    if (!log)
        return;
    std::string message = id ? id : "";
    message += exists ? ": Unknown object identifier (wrong object type)." : ": Unknown identifier (object does not exist).";
    log->AddMessage(Core::IMessageLog::kError, message.c_str(), 0);
}

int TruncateShellParam(const DataModel::Objects::IConstCaptureParam* param, int unbound)
{
    return param ? static_cast<int>(param->GetValue()) : unbound;
}

} // namespace

CLoadAudioPluginAction::CLoadAudioPluginAction(Core::ICapture* skinCapture, Core::ICommand* skinStateCommand,
                                               Runtime::INamedObjectsFactory* preferences)
    : m_pSkinCapture(skinCapture), m_pSkinStateCommand(skinStateCommand), m_pPreferences(preferences),
      m_pPluginProperty(nullptr), m_pSampleRateParam(nullptr), m_pMaxBlockSizeParam(nullptr),
      m_pConnectedInputsParam(nullptr), m_pConnectedOutputsParam(nullptr), m_pInputBussesParam(nullptr),
      m_pOutputBussesParam(nullptr), m_pAliveParam(nullptr), m_pRootWidget(nullptr), m_pNameString(nullptr),
      m_pCustomNameString(nullptr), m_pVSTPathString(nullptr), m_pMessageString(nullptr), m_pErrorParam(nullptr),
      m_pLoadedParam(nullptr), m_pBypassParam(nullptr), m_pShowEditorParam(nullptr),
      m_pEditorHPositionParam(nullptr), m_pEditorVPositionParam(nullptr), m_pTrackUndoParam(nullptr),
      m_pMappingProperty(nullptr), m_pRoutingProperty(nullptr), m_pInvoker(nullptr), m_pTimers(nullptr), m_pRelay(nullptr),
      m_pPlugin(nullptr), m_PluginPropertyIndex(-1), m_NonFiniteReported(false), m_TrackUndo(true), m_CaptureDepth(0), m_Changed(false),
      m_LearnMode(false), m_pGenericEditor(nullptr), m_pGenericEditorFactory(nullptr), m_ShowEditorGuard(true),
      m_WindowMovedListening(false), m_PositionListening(false),
      m_PluginPropertyChangedCommand(this, &CLoadAudioPluginAction::OnPluginPropertyChanged),
      m_MappingPropertyChangedCommand(this, &CLoadAudioPluginAction::BuildMappedParameters),
      m_DeleteRetiredCommand(this, &CLoadAudioPluginAction::DeleteRetiredListener),
      m_CustomNameChangedCommand(this, &CLoadAudioPluginAction::OnCustomNameChanged),
      m_TrackUndoChangedCommand(this, &CLoadAudioPluginAction::OnTrackUndoChanged),
      m_BypassChangedCommand(this, &CLoadAudioPluginAction::OnBypassChanged),
      m_ParameterBeginGestureCommand(this, &CLoadAudioPluginAction::OnParameterBeginGesture),
      m_ParameterChangedCommand(this, &CLoadAudioPluginAction::OnParameterChanged),
      m_ParameterEndGestureCommand(this, &CLoadAudioPluginAction::OnParameterEndGesture),
      m_SkinStateNotificationCommand(this, &CLoadAudioPluginAction::OnSkinStateNotification),
      m_UndoStepCommand(this, &CLoadAudioPluginAction::OnUndoStep),
      m_OutputCheckCommand(this, &CLoadAudioPluginAction::CheckPluginOutput),
      m_AliveChangedCommand(this, &CLoadAudioPluginAction::OnAliveChanged),
      m_ShowEditorChangedCommand(this, &CLoadAudioPluginAction::OnShowEditorChanged),
      m_PositionChangedCommand(this, &CLoadAudioPluginAction::PlaceEditorWindow),
      m_RootWidgetMovedCommand(this, &CLoadAudioPluginAction::OnRootWidgetMovedToWindow),
      m_EditorWindowClosedCommand(this, &CLoadAudioPluginAction::OnEditorWindowClosed),
      m_EditorWindowMovedCommand(this, &CLoadAudioPluginAction::OnEditorWindowMoved)
{
}

CLoadAudioPluginAction::~CLoadAudioPluginAction()
{
    if (m_pTimers)
        m_pTimers->RemoveTimer(&m_OutputCheckCommand, false);
    for (std::unique_ptr<System::CPostRelay>& relay : m_Relays)
        relay->Revoke();
    // Only left when Disconnect was skipped; the hosted parameters may be gone, so they are not disconnected.
    for (CParamLearner* learner : m_Learners)
        delete learner;
    for (CMappedParameter* mapped : m_MappedParameters)
        delete mapped;
    DeleteRetiredListeners();
    // Only left when Disconnect was skipped: the window goes without touching the model.
    if (m_pEditorWindow)
    {
        m_pEditorWindow->GetCloseRequestEvent().RemoveListener(&m_EditorWindowClosedCommand);
        if (m_WindowMovedListening)
            m_pEditorWindow->GetBoundsChangedEvent().RemoveListener(&m_EditorWindowMovedCommand);
        m_pEditorWindow.reset();
    }
    if (m_pGenericEditor)
        m_pGenericEditorFactory->DeleteEditor(m_pGenericEditor);
}

int CLoadAudioPluginAction::ParsePluginPropertyIndex(const char* id)
{
    std::string rest = id ? id : "";
    const std::string prefix = kInputPropertyPrefix;
    for (std::string::size_type at = rest.find(prefix); at != std::string::npos; at = rest.find(prefix))
        rest.erase(at, prefix.size());
    const char* text = rest.c_str();
    char* end = nullptr;
    errno = 0;
    const long index = std::strtol(text, &end, 10);
    if (end == text || errno == ERANGE || index < INT_MIN || index > INT_MAX)
        return -1;
    return static_cast<int>(index);
}

bool CLoadAudioPluginAction::Connect(AppEngine::IAppModelConnect& model)
{
    Disconnect();
    m_Relays.emplace_back(new System::CPostRelay());
    m_pRelay = m_Relays.back().get();
    m_pInvoker = model.GetThreadInvoker();

    // Required objects: an empty id is reported like an unknown one.
    if (m_Settings.pluginPropertyId.IsEmpty())
        ReportUnknownShellId(GetMessageLog(), "", false);
    Resolve(model, m_Settings.pluginPropertyId, m_pPluginProperty, ObjectWord);
    m_PluginPropertyIndex = ParsePluginPropertyIndex(m_Settings.pluginPropertyId.GetString());
    if (m_Settings.sampleRateParamId.IsEmpty())
        ReportUnknownShellId(GetMessageLog(), "", false);
    Resolve(model, m_Settings.sampleRateParamId, m_pSampleRateParam, ObjectWord);
    Resolve(model, m_Settings.maxBlockSizeParamId, m_pMaxBlockSizeParam, ObjectWord);
    Resolve(model, Core::CCharString(kConnectedInputsId), m_pConnectedInputsParam, ObjectWord);
    Resolve(model, Core::CCharString(kConnectedOutputsId), m_pConnectedOutputsParam, ObjectWord);
    Resolve(model, Core::CCharString(kInputBussesId), m_pInputBussesParam, ObjectWord);
    Resolve(model, Core::CCharString(kOutputBussesId), m_pOutputBussesParam, ObjectWord);
    Resolve(model, Core::CCharString(kAliveId), m_pAliveParam, ObjectWord);

    Runtime::IDynamicObject* widget = model.FindObject(kRootWidgetId);
    m_pRootWidget = dynamic_cast<GUI::IWidget*>(widget);
    // A skin window registers itself as the IWidget member of a dynamic object.
    if (!m_pRootWidget && widget)
        m_pRootWidget = Runtime::TDynamicInterface<GUI::IWidget>::Find(
            *widget, Runtime::TTypeInfo<GUI::IWidget>::GetInstance().GetId());
    if (!m_pRootWidget)
        ReportUnknownShellId(GetMessageLog(), kRootWidgetId, widget != nullptr);

    Resolve(model, m_Settings.pluginNameStringId, m_pNameString, ObjectWord);
    Resolve(model, m_Settings.pluginCustomNameStringId, m_pCustomNameString, ObjectWord);
    Resolve(model, m_Settings.vstPathStringId, m_pVSTPathString, ObjectWord);
    Resolve(model, m_Settings.messageStringId, m_pMessageString, ObjectWord);
    Resolve(model, m_Settings.pluginErrorParamId, m_pErrorParam, ObjectWord);
    Resolve(model, m_Settings.pluginLoadedParamId, m_pLoadedParam, ObjectWord);
    Resolve(model, m_Settings.pluginBypassParamId, m_pBypassParam, ObjectWord);
    Resolve(model, m_Settings.pluginShowEditorParamId, m_pShowEditorParam, ObjectWord);
    Resolve(model, m_Settings.pluginEditorHPositionParamId, m_pEditorHPositionParam, ObjectWord);
    Resolve(model, m_Settings.pluginEditorVPositionParamId, m_pEditorVPositionParam, ObjectWord);
    Resolve(model, m_Settings.trackPluginUndoParamId, m_pTrackUndoParam, ObjectWord);
    Resolve(model, m_Settings.paramMappingPropertyId, m_pMappingProperty, ObjectWord);
    Resolve(model, m_Settings.midiRoutingPropertyId, m_pRoutingProperty, ObjectWord);

    // The lists: one slot per item, empty items included (reported, left null). The arrays are sized first so
    // that the slots stay where the lookups noted them.
    m_MappingParams.assign(m_Settings.mappingParametersIds.size(), nullptr);
    m_MappingNameStrings.assign(m_Settings.mappingParametersNamesStringsIds.size(), nullptr);
    m_MappingEnabledParams.assign(m_Settings.mappingEnabledParamIds.size(), nullptr);
    auto bindList = [this, &model](const std::vector<Core::CCharString>& ids, auto& slots) {
        for (size_t i = 0; i < ids.size(); ++i)
        {
            if (ids[i].IsEmpty())
                ReportUnknownShellId(GetMessageLog(), "", false);
            else
                Resolve(model, ids[i], slots[i], ObjectWord);
        }
    };
    bindList(m_Settings.mappingParametersIds, m_MappingParams);
    bindList(m_Settings.mappingParametersNamesStringsIds, m_MappingNameStrings);
    bindList(m_Settings.mappingEnabledParamIds, m_MappingEnabledParams);

    if (m_pPluginProperty)
    {
        m_pPluginProperty->GetValueChangedEvent().AddListener(m_PluginPropertyChangedCommand);
        OnPluginPropertyChanged();
    }
    if (m_pMappingProperty)
    {
        m_pMappingProperty->GetValueChangedEvent().AddListener(m_MappingPropertyChangedCommand);
        BuildMappedParameters();
    }
    if (m_pCustomNameString)
    {
        m_pCustomNameString->GetValueChangedEvent().AddListener(m_CustomNameChangedCommand);
        UpdatePluginName();
    }
    if (m_pAliveParam)
        m_pAliveParam->GetValueChangedEvent().AddListener(m_AliveChangedCommand);
    if (m_pTrackUndoParam)
        m_pTrackUndoParam->GetValueChangedEvent().AddListener(m_TrackUndoChangedCommand);
    if (m_pBypassParam)
        m_pBypassParam->GetValueChangedEvent().AddListener(m_BypassChangedCommand);
    if (m_pShowEditorParam)
        m_pShowEditorParam->GetValueChangedEvent().AddListener(m_ShowEditorChangedCommand);
    AddPositionListeners();
    if (m_pRootWidget)
        m_pRootWidget->GetWindowChangedEvent().AddListener(m_RootWidgetMovedCommand);
    m_pTimers = model.GetTimerProvider();
    if (m_pTimers)
        m_pTimers->AddTimer(kOutputCheckPeriod, &m_OutputCheckCommand);

    return m_pPluginProperty && m_pSampleRateParam && m_pAliveParam;
}

void CLoadAudioPluginAction::Disconnect()
{
    if (m_pTimers)
        m_pTimers->RemoveTimer(&m_OutputCheckCommand, false);
    m_pTimers = nullptr;
    if (m_pRootWidget)
        m_pRootWidget->GetWindowChangedEvent().RemoveListener(&m_RootWidgetMovedCommand);
    m_pRootWidget = nullptr;
    if (m_pAliveParam)
        m_pAliveParam->GetValueChangedEvent().RemoveListener(&m_AliveChangedCommand);
    if (m_pShowEditorParam)
        m_pShowEditorParam->GetValueChangedEvent().RemoveListener(&m_ShowEditorChangedCommand);
    RemovePositionListeners();
    if (m_pPluginProperty)
        m_pPluginProperty->GetValueChangedEvent().RemoveListener(&m_PluginPropertyChangedCommand);
    if (m_pMappingProperty)
        m_pMappingProperty->GetValueChangedEvent().RemoveListener(&m_MappingPropertyChangedCommand);
    if (m_pCustomNameString)
        m_pCustomNameString->GetValueChangedEvent().RemoveListener(&m_CustomNameChangedCommand);
    if (m_pTrackUndoParam)
        m_pTrackUndoParam->GetValueChangedEvent().RemoveListener(&m_TrackUndoChangedCommand);
    if (m_pBypassParam)
        m_pBypassParam->GetValueChangedEvent().RemoveListener(&m_BypassChangedCommand);
    // Nothing posted runs from here on (a command running on another thread has finished when Revoke returns).
    if (System::CPostRelay* relay = m_pRelay.load())
        relay->Revoke();
    if (m_pEditorWindow)
        DeleteEditorWindow();
    m_pRenameDialog.reset();
    m_pInvoker = nullptr;
    ReleasePlugin();
    // The relay is revoked: the posted deletions will not run, so the retired listeners go now (and with them
    // whatever is still posted for them).
    DeleteRetiredListeners();
    ForgetObjects();
    m_MappingParams.clear();
    m_MappingNameStrings.clear();
    m_MappingEnabledParams.clear();
}

const IAudioPluginPropertyValue* CLoadAudioPluginAction::GetPluginValue() const
{
    if (!m_pPluginProperty)
        return nullptr;
    const Runtime::IDynamicObject* face =
        m_pPluginProperty->GetValue().GetObject(Runtime::TTypeInfo<IAudioPluginPropertyValue>::GetInstance().GetId());
    return dynamic_cast<const IAudioPluginPropertyValue*>(face);
}

bool CLoadAudioPluginAction::HoldsPluginValue() const
{
    return GetPluginValue() != nullptr;
}

bool CLoadAudioPluginAction::IsPluginLoaded() const
{
    return m_pPlugin && m_pPlugin->Get();
}

Plugin::IAudioProcessor* CLoadAudioPluginAction::GetProcessor() const
{
    return IsPluginLoaded() ? &m_pPlugin->Get()->GetAudioProcessor() : nullptr;
}

void CLoadAudioPluginAction::CheckPluginOutput()
{
    INonFiniteOutputFlag* flag = dynamic_cast<INonFiniteOutputFlag*>(GetProcessor());
    if (!flag || !flag->TakeNonFiniteOutput() || m_NonFiniteReported)
        return;
    m_NonFiniteReported = true;
    const char* name = m_pPlugin->Get()->GetProductInfo().GetName();
    std::string message = name ? name : "";
    message += ": The hosted plug-in's output held non-finite samples; they were replaced by silence.";
    ReportPluginHostError(message.c_str());
}

void CLoadAudioPluginAction::SetStatus(DataModel::Objects::ICaptureParam* param, double value)
{
    if (param)
        param->SetValue(value);
}

void CLoadAudioPluginAction::OnPluginPropertyChanged()
{
    const bool editorShown = m_pShowEditorParam ? m_pShowEditorParam->GetValue() != 0.0 : IsEditorWindowOpen();
    const IAudioPluginPropertyValue* value = GetPluginValue();
    IAudioPluginPropertyValue::PluginHandle* holder = value ? value->GetPlugin() : nullptr;
    if (holder && holder == m_pPlugin)
        return;
    if (m_pPlugin)
    {
        if (m_pEditorWindow && !holder)
        {
            // The plug-in goes: so do its window and the window's stored place.
            DeleteEditorWindow();
            SetInGesture(m_pEditorHPositionParam, kNoEditorPosition);
            SetInGesture(m_pEditorVPositionParam, kNoEditorPosition);
            WriteShowEditorParam(0.0, true);
        }
        else if (m_pEditorWindow)
            m_pEditorWindow->SetEditor(nullptr, nullptr, nullptr);
        ReleasePlugin();
    }
    m_pPlugin = holder;
    if (m_pPlugin)
        m_pPlugin->AddRef();

    if (Plugin::IAudioProcessor* processor = GetProcessor())
    {
        AddParameterListeners();
        SetStatus(m_pErrorParam, 0.0);
        SetStatus(m_pBypassParam, processor->IsBypassed() ? 1.0 : 0.0);
        if (m_LearnMode)
            StartLearning();
        BuildMappedParameters();
    }
    else
    {
        SetStatus(m_pErrorParam, value ? 1.0 : 0.0);
        SetStatus(m_pBypassParam, 0.0);
    }
    UpdatePluginName();
    SetStatus(m_pLoadedParam, IsPluginLoaded() ? 1.0 : 0.0);
    if (IsPluginLoaded())
    {
        if (editorShown && m_pRootWidget)
            ShowEditor();
        else if (m_pEditorWindow)
            m_pEditorWindow->Destroy();
    }
}

void CLoadAudioPluginAction::ReleasePlugin()
{
    // Learn mode ends with the plug-in; learners and mirrors go before the parameters they watch.
    m_LearnMode = false;
    StopLearning();
    for (CMappedParameter* mapped : m_MappedParameters)
        RetireListener(mapped);
    m_MappedParameters.clear();
    if (m_pGenericEditor)
    {
        m_pGenericEditorFactory->DeleteEditor(m_pGenericEditor);
        m_pGenericEditor = nullptr;
        m_pGenericEditorFactory = nullptr;
    }
    if (IsPluginLoaded())
        RemoveParameterListeners();
    if (m_pPlugin)
        m_pPlugin->Release();
    m_pPlugin = nullptr;
    m_NonFiniteReported = false;
    Core::CAutoLock lock(m_Lock);
    m_CaptureDepth = 0;
    m_Changed = false;
}

void CLoadAudioPluginAction::UpdatePluginName()
{
    if (!m_pNameString)
        return;
    if (IsPluginLoaded())
    {
        const char* custom = m_pCustomNameString ? m_pCustomNameString->GetValue() : nullptr;
        const char* name =
            custom && *custom ? custom : m_pPlugin->Get()->GetProductInfo().GetName();
        m_pNameString->SetValue(name ? name : "");
        if (m_pEditorWindow)
            m_pEditorWindow->SetTitlePrefix(GetEditorTitlePrefix().c_str());
    }
    else
        m_pNameString->SetValue(HoldsPluginValue() ? kMissingPluginName : kNoPluginName);
}

DSP::AudioInitInfo CLoadAudioPluginAction::GetAudioInitConfig() const
{
    DSP::AudioInitInfo info;
    info.sampleRate = m_pSampleRateParam ? m_pSampleRateParam->GetValue() : 0.0;
    info.maxBlockSize = TruncateShellParam(m_pMaxBlockSizeParam, 0);
    info.connectedInputs = TruncateShellParam(m_pConnectedInputsParam, -1);
    info.connectedOutputs = TruncateShellParam(m_pConnectedOutputsParam, -1);
    info.inputBusses = TruncateShellParam(m_pInputBussesParam, 0);
    info.outputBusses = TruncateShellParam(m_pOutputBussesParam, 0);
    return info;
}

void CLoadAudioPluginAction::AddParameterListeners()
{
    Plugin::IAudioProcessor::Parameters& parameters = GetProcessor()->GetParameters();
    for (int i = 0; i < parameters.GetCount(); ++i)
    {
        auto& parameter = parameters.GetItem(i);
        parameter.GetBeginCaptureEvent().AddListener(m_ParameterBeginGestureCommand);
        parameter.GetValueChangedEvent().AddListener(m_ParameterChangedCommand);
        parameter.GetEndCaptureEvent().AddListener(m_ParameterEndGestureCommand);
    }
}

void CLoadAudioPluginAction::RemoveParameterListeners()
{
    Plugin::IAudioProcessor::Parameters& parameters = GetProcessor()->GetParameters();
    for (int i = 0; i < parameters.GetCount(); ++i)
    {
        auto& parameter = parameters.GetItem(i);
        parameter.GetBeginCaptureEvent().RemoveListener(&m_ParameterBeginGestureCommand);
        parameter.GetValueChangedEvent().RemoveListener(&m_ParameterChangedCommand);
        parameter.GetEndCaptureEvent().RemoveListener(&m_ParameterEndGestureCommand);
    }
}

void CLoadAudioPluginAction::OnCustomNameChanged()
{
    UpdatePluginName();
}

void CLoadAudioPluginAction::OnTrackUndoChanged()
{
    const bool track = m_pTrackUndoParam && m_pTrackUndoParam->GetValue() != 0.0;
    Core::CAutoLock lock(m_Lock);
    m_TrackUndo = track;
}

void CLoadAudioPluginAction::OnBypassChanged()
{
    Plugin::IAudioProcessor* processor = GetProcessor();
    if (processor && m_pBypassParam)
        processor->SetBypass(m_pBypassParam->GetValue() != 0.0);
}

void CLoadAudioPluginAction::OnParameterBeginGesture()
{
    Core::CAutoLock lock(m_Lock);
    ++m_CaptureDepth;
}

void CLoadAudioPluginAction::OnParameterChanged()
{
    {
        Core::CAutoLock lock(m_Lock);
        if (m_Changed)
            return;
        m_Changed = true;
    }
    RunOnModelThread(m_SkinStateNotificationCommand);
}

void CLoadAudioPluginAction::OnParameterEndGesture()
{
    bool closed = false;
    {
        Core::CAutoLock lock(m_Lock);
        if (m_CaptureDepth > 0)
            --m_CaptureDepth;
        if (m_CaptureDepth == 0)
        {
            closed = m_TrackUndo;
            // Without undo tracking the gesture still ends: later changes notify again.
            if (!m_TrackUndo)
                m_Changed = false;
        }
    }
    if (closed && m_pInvoker.load())
        RunOnModelThread(m_UndoStepCommand);
}

void CLoadAudioPluginAction::RunOnModelThread(Core::ICommand& command)
{
    System::IThreadInvoker* invoker = m_pInvoker.load();
    System::CPostRelay* relay = m_pRelay.load();
    if (!invoker || invoker->IsCurrentThread())
        command.Execute();
    else if (relay)
        relay->Post(*invoker, command);
}

void CLoadAudioPluginAction::OnSkinStateNotification()
{
    if (m_pSkinStateCommand)
        m_pSkinStateCommand->Execute();
}

void CLoadAudioPluginAction::OnUndoStep()
{
    bool changed = false;
    {
        Core::CAutoLock lock(m_Lock);
        if (!m_TrackUndo)
            return;
        if (m_CaptureDepth != 0)
        {
            m_Changed = false;
            return;
        }
        changed = m_Changed;
        m_Changed = false;
    }
    if (!changed)
        return;
    if (m_pSkinCapture)
        m_pSkinCapture->BeginCapture();
    if (m_pSkinStateCommand)
        m_pSkinStateCommand->Execute();
    if (m_pSkinCapture)
        m_pSkinCapture->EndCapture();
}

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
