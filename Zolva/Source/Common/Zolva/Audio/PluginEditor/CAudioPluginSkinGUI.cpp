#include "Zolva/Audio/PluginEditor/CAudioPluginSkinGUI.h"

#include "Zolva/Audio/Plugin/IAudioPluginDataPath.h"
#include "Zolva/Audio/Plugin/IAudioPluginDefaultSettings.h"
#include "Zolva/Audio/Plugin/IAudioPluginModel.h"
#include "Zolva/Audio/Plugin/IMIDIController.h"
#include "Zolva/Audio/Plugin/IPresetsManager.h"
#include "Zolva/Audio/Plugin/MIDIControl/CConstMIDICCMessageTimerProxy.h"
#include "Zolva/Audio/Plugin/Paths/PluginFolders.h"
#include "Zolva/Audio/PluginHost/PropertyValue/PluginHostLog.h"
#include "Zolva/Core/Core/CAutoLock.h"
#include "Zolva/Core/Core/Commands/TArgCommand.h"
#include "Zolva/Core/Core/Commands/TArgCommandWrapper.h"
#include "Zolva/Core/System/CFilePath.h"
#include "Zolva/GUI/Widgets/WrapNativeView.h"
#include "Zolva/SkinEngine/Model/CAppNamedObjectsMTProxyFactory.h"

#include <cstring>

namespace Zolva {
namespace Audio {
namespace Plugin {

namespace {

// The period of the plug-in core's idle command on the editor's timers.
const int kEditorIdlePeriodMs = 100;

} // namespace

CAudioPluginSkinGUI::CAudioPluginSkinGUI()
    : m_ChangeRelayCommand(this, &CAudioPluginSkinGUI::OnChangeRelay), m_UseGlobalSkin(true),
      m_ResizeCommand(this, &CAudioPluginSkinGUI::OnResize),
      m_DeferredResizeCommand(this, &CAudioPluginSkinGUI::OnDeferredResize),
      m_SkinStateRelayCommand(this, &CAudioPluginSkinGUI::OnSkinStateChanged), m_ResizePending(false),
      m_MainMenuAction(&m_IsolationWidget.GetThreadInvoker(), this, &CAudioPluginSkinGUI::ShowMainMenu),
      m_PresetsAction(&m_IsolationWidget.GetThreadInvoker(), this, &CAudioPluginSkinGUI::ShowPresetsMenu),
      m_LoadPresetAction(&m_IsolationWidget.GetThreadInvoker(), this, &CAudioPluginSkinGUI::LoadPresetDialog),
      m_NextPresetAction(&m_IsolationWidget.GetThreadInvoker(), this, &CAudioPluginSkinGUI::NextPreset),
      m_PreviousPresetAction(&m_IsolationWidget.GetThreadInvoker(), this, &CAudioPluginSkinGUI::PreviousPreset),
      m_AboutAction(&m_IsolationWidget.GetThreadInvoker(), this, &CAudioPluginSkinGUI::ShowAbout),
      m_SaveAction(this, &CAudioPluginSkinGUI::SaveCurrentPreset),
      m_SaveAsAction(this, &CAudioPluginSkinGUI::SavePresetAsDialog),
      m_SaveAsUserDefaultAction(this, &CAudioPluginSkinGUI::SaveAsUserDefault),
      m_ClearUserDefaultAction(this, &CAudioPluginSkinGUI::ClearUserDefault),
      m_UserManualAction(this, &CAudioPluginSkinGUI::OpenUserManual),
      m_CheckForUpdatesAction(this, &CAudioPluginSkinGUI::OpenUpdatesWebPage),
      m_ResetPresetMIDISettingsAction(this, &CAudioPluginSkinGUI::ResetPresetMIDISettings),
      m_LegalInformationAction(this, &CAudioPluginSkinGUI::OpenLegalInformation),
      m_CopyAction(this, &CAudioPluginSkinGUI::CopyPreset),
      m_PasteAction(this, &CAudioPluginSkinGUI::PastePreset, &CAudioPluginSkinGUI::CanPastePreset),
      m_InputUseGlobalOffCommand(this, &CAudioPluginSkinGUI::OnInputUseGlobalOff),
      m_OutputUseGlobalOffCommand(this, &CAudioPluginSkinGUI::OnOutputUseGlobalOff),
      m_PresetChangeAdapter(&m_IsolationWidget.GetTimerProvider(),
                            new Core::TCommand<CAudioPluginSkinGUI>(this, &CAudioPluginSkinGUI::UpdatePresetInfo), 1),
      m_ChangedSincePresetLoaded(false), m_PollOutputValues(false),
      m_StateCheckRequest(this, &CAudioPluginSkinGUI::RequestStateCheck),
      m_MarkChangedRequest(this, &CAudioPluginSkinGUI::RequestMarkChanged),
      m_DeferredStateCheckCommand(&m_IsolationWidget.GetThreadInvoker(), this,
                                  &CAudioPluginSkinGUI::OnDeferredStateCheck),
      m_MarkChangedCommand(&m_IsolationWidget.GetThreadInvoker(), this, &CAudioPluginSkinGUI::OnMarkChanged),
      m_ChangedNotification(&m_IsolationWidget.GetThreadInvoker(), this, &CAudioPluginSkinGUI::NotifyChanged),
      m_GestureEndCommand(this, &CAudioPluginSkinGUI::OnGestureEnd), m_StateCheckPending(false),
      m_RecordNextCheck(false), m_StateLoads(0), m_SkinShown(false), m_ViewOpen(false),
      m_pIdleCommand(nullptr), m_PluginActionRegistered(false), m_SkinPathUnconfirmed(false)
{
    AttachWindowListeners();
    m_PresetsAction.GetInfo().SetName("Presets");
    m_LoadPresetAction.GetInfo().SetName("Load...");
    m_NextPresetAction.GetInfo().SetName("Next Preset");
    m_PreviousPresetAction.GetInfo().SetName("Previous Preset");
    m_AboutAction.GetInfo().SetName("About");
    m_SaveAction.GetInfo().SetName("Save");
    m_SaveAsAction.GetInfo().SetName("Save As...");
    m_SaveAsUserDefaultAction.GetInfo().SetName("Save As User Default");
    m_ClearUserDefaultAction.GetInfo().SetName("Clear User Default");
    m_UserManualAction.GetInfo().SetName("User Manual");
    m_CheckForUpdatesAction.GetInfo().SetName("Check for Updates");
    m_LegalInformationAction.GetInfo().SetName("Legal Information");
    m_CopyAction.GetInfo().SetName("Copy");
    m_PasteAction.GetInfo().SetName("Paste");
    UpdateSaveActions();

    char* folder = nullptr;
    GetPluginDataFolder(folder);
    m_DataFolder.Attach(folder);
}

CAudioPluginSkinGUI::~CAudioPluginSkinGUI()
{
    DetachWindowListeners();
    m_SkinWindow.GetSizeEvent().RemoveListener(&m_ResizeCommand);
    DestroyViews();
    Connect(nullptr);
    ReleaseRegisteredObjects();
    m_DeferredStateCheckCommand.Revoke();
    m_MarkChangedCommand.Revoke();
    m_ChangedNotification.Revoke();
}

// ---- Interface operations ----

bool CAudioPluginSkinGUI::Serialize(Serialization::IWriteDataStream& stream) const
{
    Core::CAutoLock lock(m_GUILock);
    return WriteState(stream);
}

bool CAudioPluginSkinGUI::DeSerialize(const Serialization::IReadDataStream& stream)
{
    return DeSerializeFrom(stream);
}

void CAudioPluginSkinGUI::Connect(const IPluginGUIConnections* connections)
{
    DestroyViews();
    Core::CAutoLock lock(m_GUILock);
    Detach();
    m_Connections.Assign(connections);

    if (connections)
    {
        if (IAudioPluginModel* model = m_Connections.GetPluginModel())
        {
            model->GetStateChangedEvent().AddListener(&m_StateCheckRequest);
            model->GetNotifiedStateChangedEvent().AddListener(&m_MarkChangedRequest);
        }
        if (Serialization::IHistoryManager* history = m_Connections.GetHistoryManager())
        {
            System::IThreadInvoker* invoker = &m_IsolationWidget.GetThreadInvoker();
            m_pUndoAction.reset(new HistoryAction(invoker, history, &Serialization::IHistoryManager::Undo,
                                                  &Serialization::IHistoryManager::CanUndo,
                                                  &Serialization::IHistoryManager::GetCanUndoChangedEvent));
            m_pUndoAction->GetInfo().SetName("Undo");
            m_pRedoAction.reset(new HistoryAction(invoker, history, &Serialization::IHistoryManager::Redo,
                                                  &Serialization::IHistoryManager::CanRedo,
                                                  &Serialization::IHistoryManager::GetCanRedoChangedEvent));
            m_pRedoAction->GetInfo().SetName("Redo");
        }
        if (IMIDIController* midi = m_Connections.GetMIDIController())
            m_pCCMessageProxy.reset(
                new CConstMIDICCMessageTimerProxy(midi->GetLastCCMessage(), m_SkinWindow.GetTimerProvider()));
        if (IPresetsManager* presets = m_Connections.GetPresetsManager())
        {
            presets->GetPresetChangedEvent().AddListener(&m_PresetChangeAdapter);
            UpdatePresetInfo();
        }
        UpdateSaveActions();
        if (IAudioPluginModel* model = m_Connections.GetPluginModel())
            if (AppEngine::ISkinModel* global = model->GetGlobalModel())
                m_pPreferences.reset(
                    new AppEngine::CAppNamedObjectsMTProxyFactory(global, &m_IsolationWidget.GetThreadInvoker()));
        RegisterPluginAction();
        if (Core::ICommand* idle = m_Connections.GetIdleCommand())
        {
            m_SkinWindow.GetTimerProvider().AddTimer(kEditorIdlePeriodMs, idle);
            m_pIdleCommand = idle;
        }
        PluginHost::SetPluginHostMessageLog(&m_MessageLog);
    }

    // The global skin is taken only by an editor that follows it or has no skin yet: a skin given before
    // (SetSkinPath, a state read) stays.
    if (m_UseGlobalSkin || m_SkinFilePath.IsEmpty())
    {
        Core::CCharString global;
        if (GetGlobalSkinFile(global))
            m_SkinFilePath = global;
    }
}

void CAudioPluginSkinGUI::Detach()
{
    // Undo and redo runs still pending are withdrawn before anything of the previous plug-in goes.
    m_pRedoAction.reset();
    m_pUndoAction.reset();
    if (IPresetsManager* presets = m_Connections.GetPresetsManager())
        presets->GetPresetChangedEvent().RemoveListener(&m_PresetChangeAdapter);
    if (IAudioPluginModel* model = m_Connections.GetPluginModel())
    {
        model->GetStateChangedEvent().RemoveListener(&m_StateCheckRequest);
        model->GetNotifiedStateChangedEvent().RemoveListener(&m_MarkChangedRequest);
    }
    DestroyViews();
    UnregisterPluginAction();
    ReleaseRegisteredObjects();
    m_pCCMessageProxy.reset();
    if (m_pIdleCommand)
    {
        m_SkinWindow.GetTimerProvider().RemoveTimer(m_pIdleCommand, false);
        m_pIdleCommand = nullptr;
    }
    m_pPreferences.reset();
    // The hosting log goes back to none, unless another editor took it meanwhile.
    Core::IMessageLog* previous = PluginHost::SetPluginHostMessageLog(nullptr);
    if (previous != &m_MessageLog)
        PluginHost::SetPluginHostMessageLog(previous);
}

bool CAudioPluginSkinGUI::Open(void* parentView)
{
    Core::CAutoLock lock(m_GUILock);
    if (!parentView)
        return false;
    NSView* parent = static_cast<NSView*>(parentView);
    if (m_IsolationWidget.IsCreated() && m_SkinWindow.IsCreated())
    {
        m_IsolationWidget.SetParent(GUI::WrapNativeView(parent));
        m_IsolationWidget.SetSize(m_SkinWindow.GetSize());
        ReapplyWindowOpacity();
        return true;
    }
    if (!m_IsolationWidget.IsCreated())
    {
        m_IsolationWidget.SetPosition(Core::C2DPoint(0, 0));
        m_IsolationWidget.SetVisible(false);
        if (!m_IsolationWidget.Create(parent))
        {
            m_MessageLog.AddMessage(Core::IMessageLog::kError, "Could not create the editor's view.", 0);
            return false;
        }
        m_ViewOpen.store(true);
    }
    else
    {
        m_IsolationWidget.SetParent(GUI::WrapNativeView(parent));
    }
    m_SkinWindow.GetSizeEvent().RemoveListener(&m_ResizeCommand);
    m_SkinWindow.GetSizeEvent().AddListener(&m_ResizeCommand);
    LoadSkin();
    m_IsolationWidget.SetSize(m_SkinWindow.GetSize());
    m_IsolationWidget.SetVisible(true);
    m_IsolationWidget.BringToFront();
    if (Serialization::IHistoryManager* history = m_Connections.GetHistoryManager())
        history->UpdateState();
    // The host keeps the view also when no skin loaded: the failure was shown and logged.
    return true;
}

void CAudioPluginSkinGUI::Close()
{
    {
        Core::CAutoLock lock(m_GUILock);
        m_SkinWindow.GetSizeEvent().RemoveListener(&m_ResizeCommand);
    }
    DestroyViews();
    Core::CAutoLock lock(m_GUILock);
    ReleaseRegisteredObjects();
    m_ResizePending = false;
}

void CAudioPluginSkinGUI::DestroyViews()
{
    m_SkinShown.store(false);
    m_ViewOpen.store(false);
    m_SkinWindow.Destroy();
    m_IsolationWidget.Destroy();
}

void CAudioPluginSkinGUI::SetVisible(bool visible)
{
    if (m_SkinWindow.IsVisible() != visible)
        m_IsolationWidget.SetVisible(visible);
}

void CAudioPluginSkinGUI::SetBounds(int left, int top, int right, int bottom)
{
    const Core::C2DSize size(right - left, bottom - top);
    m_IsolationWidget.SetPosition(Core::C2DPoint(left, top));
    m_IsolationWidget.SetSize(size);
    m_SkinWindow.SetSize(size);
}

void CAudioPluginSkinGUI::Refresh()
{
    m_IsolationWidget.InvalidateRect(m_IsolationWidget.GetClientRect());
}

Core::C2DSize CAudioPluginSkinGUI::GetSize() const
{
    return m_SkinWindow.GetSize();
}

const char* CAudioPluginSkinGUI::GetName() const
{
    return "";
}

void* CAudioPluginSkinGUI::GetNativeView() const
{
    return m_IsolationWidget.GetNativeHandle();
}

NSView* CAudioPluginSkinGUI::GetMessageParent() const
{
    return m_IsolationWidget.GetNativeHandle();
}

void CAudioPluginSkinGUI::DefineAttribute(const char* name, const char* value)
{
    if (name && *name)
        m_DefinedAttributes.SetValue(name, value ? value : "");
}

// ---- State loads from any thread ----

void CAudioPluginSkinGUI::BeginStateLoad()
{
    Core::CAutoLock lock(m_GUILock);
    ++m_StateLoads;
    if (m_SkinShown.load() && !m_SkinWindow.IsOwnerThread())
        m_IsolationWidget.GetThreadInvoker().Post(
            new Core::TCommand<CAudioPluginSkinGUI>(this, &CAudioPluginSkinGUI::DisableSkinModel), true);
    else
        DisableSkinModel();
}

void CAudioPluginSkinGUI::EndStateLoad()
{
    Core::CAutoLock lock(m_GUILock);
    if (m_StateLoads.load() > 0)
        --m_StateLoads;
    if (m_SkinShown.load() && !m_SkinWindow.IsOwnerThread())
        m_IsolationWidget.GetThreadInvoker().Post(
            new Core::TCommand<CAudioPluginSkinGUI>(this, &CAudioPluginSkinGUI::EnableSkinModel), true);
    else
        EnableSkinModel();
}

// ---- Editor fields ----

void CAudioPluginSkinGUI::SetChangedSincePresetLoaded(bool changed)
{
    if (m_ChangedSincePresetLoaded.exchange(changed) == changed)
        return;
    if (m_ViewOpen.load() && !m_IsolationWidget.IsOwnerThread())
        m_ChangedNotification.Post();
    else
        NotifyChanged();
}

void CAudioPluginSkinGUI::NotifyChanged()
{
    m_ChangedEvent.Notify();
}

bool CAudioPluginSkinGUI::GetGlobalSkinFile(Core::CCharString& path) const
{
    IAudioPluginDefaultSettings* settings = m_Connections.GetDefaultSettings();
    if (!settings)
        return false;
    char* file = nullptr;
    settings->GetSkinFile(file);
    path.Assign(file ? file : "");
    delete[] file;
    return true;
}

bool CAudioPluginSkinGUI::GetFactorySkinFile(Core::CCharString& path) const
{
    IAudioPluginDefaultSettings* settings = m_Connections.GetDefaultSettings();
    if (!settings)
        return false;
    char* file = nullptr;
    settings->GetDefaultSkinFile(file);
    path.Assign(file ? file : "");
    delete[] file;
    return true;
}

void CAudioPluginSkinGUI::UpdateSaveActions()
{
    const bool saving = m_Connections.GetHostAdapterSettings().saveState;
    m_SaveAsAction.SetEnabled(saving);
    m_SaveAsUserDefaultAction.SetEnabled(saving);
    m_SaveAction.SetEnabled(saving && !m_CurrentPresetFilePath.IsEmpty());
}

void CAudioPluginSkinGUI::ReleaseRegisteredObjects()
{
    std::vector<Core::IDestroy*> objects;
    objects.swap(m_RegisteredObjects);
    for (auto it = objects.rbegin(); it != objects.rend(); ++it)
        delete *it;
}

void CAudioPluginSkinGUI::UpdatePresetInfo()
{
    IPresetsManager* presets = m_Connections.GetPresetsManager();
    if (!presets)
        return;
    m_CurrentPresetFilePath.Clear();
    char* path = presets->GetCurrentPresetFilePath();
    if (path && *path)
    {
        // A preset of the factory presets folder has no file of its own for "Save".
        bool factory = false;
        if (const IAudioPluginDataPath* dataPath = m_Connections.GetDataPath())
        {
            System::CFilePath relative(path);
            factory = relative.MakeRelativeTo(dataPath->GetFactoryPresetsFolder());
        }
        if (!factory)
            m_CurrentPresetFilePath = path;
    }
    delete[] path;
    UpdateSaveActions();
    char* name = presets->GetCurrentPresetName();
    const bool changed = m_CurrentPresetName != (name ? name : "");
    m_CurrentPresetName.Assign(name ? name : "");
    delete[] name;
    if (changed)
        m_PresetNameChangedEvent.Notify();
}

void CAudioPluginSkinGUI::RequestUndoSnapshot()
{
    Core::CAutoLock lock(m_GUILock);
    Serialization::IHistoryManager* history = m_Connections.GetHistoryManager();
    if (m_SkinShown.load() && history && !history->IsRestoring())
        m_IsolationWidget.GetThreadInvoker().Post(
            new Core::TCommand<CAudioPluginSkinGUI>(this, &CAudioPluginSkinGUI::SaveUndoSnapshot), true);
}

void CAudioPluginSkinGUI::SaveUndoSnapshot()
{
    Serialization::IHistoryManager* history = m_Connections.GetHistoryManager();
    if (history && !history->IsRestoring())
        history->SaveState();
}

// ---- Listeners ----

void CAudioPluginSkinGUI::OnChangeRelay()
{
    // The plug-in model or a hosted plug-in changed: worth an undo state of its own.
    m_RecordNextCheck.store(true);
    RequestStateCheck();
    RequestMarkChanged();
}

void CAudioPluginSkinGUI::RequestStateCheck()
{
    if (m_StateLoads.load() > 0)
        return;
    if (!m_StateCheckPending.exchange(true) && !m_DeferredStateCheckCommand.Post())
        m_StateCheckPending.store(false);
}

void CAudioPluginSkinGUI::RequestMarkChanged()
{
    if (m_StateLoads.load() == 0)
        m_MarkChangedCommand.Post();
}

void CAudioPluginSkinGUI::OnDeferredStateCheck()
{
    m_StateCheckPending.store(false);
    // Values the host automates are no undo steps; the skin's gestures record theirs when they end.
    if (m_RecordNextCheck.exchange(false))
        SaveUndoSnapshot();
    m_StateChangedEvent.Notify();
}

void CAudioPluginSkinGUI::OnGestureEnd()
{
    if (IsSkinCaptured())
        return;
    SaveUndoSnapshot();
    m_StateChangedEvent.Notify();
}

void CAudioPluginSkinGUI::OnMarkChanged()
{
    SetChangedSincePresetLoaded(true);
}

void CAudioPluginSkinGUI::OnResize()
{
    if (!m_SkinWindow.IsCreated() || m_ResizePending)
        return;
    if (m_IsolationWidget.GetThreadInvoker().Post(&m_DeferredResizeCommand, false))
        m_ResizePending = true;
}

void CAudioPluginSkinGUI::OnDeferredResize()
{
    m_ResizePending = false;
    m_IsolationWidget.SetSize(m_SkinWindow.GetSize());
    m_SizeChangedEvent.Notify();
}

void CAudioPluginSkinGUI::OnSkinStateChanged()
{
    // Only a user's gesture marks the preset changed (its end records the undo state); a state set by the
    // program (a preset, an undo state, a script) does not.
    if (IsSkinCaptured())
        SetChangedSincePresetLoaded(true);
    m_StateChangedEvent.Notify();
}

void CAudioPluginSkinGUI::OnInputUseGlobalOff()
{
    if (Core::TIValue<bool>* value = m_Connections.GetUseGlobalInputCCSettings())
        value->SetValue(false);
}

void CAudioPluginSkinGUI::OnOutputUseGlobalOff()
{
    if (Core::TIValue<bool>* value = m_Connections.GetUseGlobalOutputCCSettings())
        value->SetValue(false);
}

DataModel::Objects::IConstAction* CAudioPluginSkinGUI::GetUndoAction()
{
    return m_pUndoAction.get();
}

DataModel::Objects::IConstAction* CAudioPluginSkinGUI::GetRedoAction()
{
    return m_pRedoAction.get();
}

DataModel::Objects::IConstAction* CAudioPluginSkinGUI::FindAction(const char* skinId)
{
    if (!skinId)
        return nullptr;
    struct SEntry
    {
        const char* id;
        DataModel::Objects::IConstAction* action;
    };
    const SEntry entries[] = {{"OpenMenu", &m_MainMenuAction},
                              {"OpenPresetsMenu", &m_PresetsAction},
                              {"DisplayAbout", &m_AboutAction},
                              {"OpenManual", &m_UserManualAction},
                              {"OpenWebsite", &m_CheckForUpdatesAction},
                              {"Undo", m_pUndoAction.get()},
                              {"Redo", m_pRedoAction.get()},
                              {"LoadPreset", &m_LoadPresetAction},
                              {"SavePreset", &m_SaveAsAction},
                              {"SaveCurrentPreset", &m_SaveAction},
                              {"SaveAsDefaultPreset", &m_SaveAsUserDefaultAction},
                              {"NextPreset", &m_NextPresetAction},
                              {"PreviousPreset", &m_PreviousPresetAction},
                              {"ResetPresetMIDISettings", &m_ResetPresetMIDISettingsAction}};
    for (const SEntry& entry : entries)
        if (std::strcmp(entry.id, skinId) == 0)
            return entry.action;
    return nullptr;
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
