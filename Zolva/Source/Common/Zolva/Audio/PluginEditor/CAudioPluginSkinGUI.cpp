/*
 * Runs a skinned plug-in editor inside a host's view and ties it to the plug-in core. Connect
 * drops the previous plug-in and wires the new one's events, actions, timer and log; Open puts the
 * isolation widget into the host's parent view and has the skin loaded into the skin window; Close
 * destroys both views but keeps the connection. A size change of the skin window reaches the
 * widget, and then the size listeners, through a posted command. Change tracking, skin loading,
 * presets and the main menu are left to four helper objects, and m_GUILock guards connecting,
 * opening and state loads.
 */
#include "Zolva/Audio/PluginEditor/CAudioPluginSkinGUI.h"

#include "Zolva/Audio/PluginEditor/CEditorChangeTracker.h"
#include "Zolva/Audio/PluginEditor/CEditorMainMenu.h"
#include "Zolva/Audio/PluginEditor/CEditorPresets.h"
#include "Zolva/Audio/PluginEditor/CEditorSkinLoader.h"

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
#include "Zolva/GUI/Mac/SystemServices.h"
#include "Zolva/GUI/Menus/CPopupMenu.h"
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

// The two menu actions ask m_IsolationWidget for its thread invoker while they are being built, so
// the widget must be constructed before them; that order follows the class declaration, not this
// list. The helpers receive an editor that is still under construction: their constructors must
// not use members that come later, as m_pPresets does not exist yet when m_pChangeTracker is made.
CAudioPluginSkinGUI::CAudioPluginSkinGUI()
    : m_ResizeCommand(this, &CAudioPluginSkinGUI::OnResize),
      m_DeferredResizeCommand(this, &CAudioPluginSkinGUI::OnDeferredResize),
      m_SkinStateRelayCommand(this, &CAudioPluginSkinGUI::OnSkinStateChanged), m_ResizePending(false),
      m_MainMenuAction(&m_IsolationWidget.GetThreadInvoker(), this, &CAudioPluginSkinGUI::ShowMainMenu),
      m_PresetsAction(&m_IsolationWidget.GetThreadInvoker(), this, &CAudioPluginSkinGUI::ShowPresetsMenu),
      m_InputUseGlobalOffCommand(this, &CAudioPluginSkinGUI::OnInputUseGlobalOff),
      m_OutputUseGlobalOffCommand(this, &CAudioPluginSkinGUI::OnOutputUseGlobalOff),
      m_PollOutputValues(false), m_SkinShown(false), m_ViewOpen(false), m_pIdleCommand(nullptr),
      m_PluginActionRegistered(false), m_pChangeTracker(new CEditorChangeTracker(*this)), m_pSkinLoader(new CEditorSkinLoader(*this)),
      m_pPresets(new CEditorPresets(*this)), m_pMainMenu(new CEditorMainMenu(*this))
{
    AttachWindowListeners();
    m_PresetsAction.GetInfo().SetName("Presets");

    char* folder = nullptr;
    GetPluginDataFolder(folder);
    m_DataFolder.Attach(folder);
}

// The order matters. The listeners go first, so that destroying the views does not call back into
// the editor through them. Connect(nullptr) then unhooks the plug-in while the helpers it needs
// still exist, and the tracker is revoked last, once its requests are off the model's events.
CAudioPluginSkinGUI::~CAudioPluginSkinGUI()
{
    DetachWindowListeners();
    m_SkinWindow.GetSizeEvent().RemoveListener(&m_ResizeCommand);
    DestroyViews();
    Connect(nullptr);
    m_pSkinLoader->ReleaseRegisteredObjects();
    m_pChangeTracker->Revoke();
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

// Also the way to disconnect: with null the wiring block is skipped, but the old plug-in is still
// detached and the skin choice at the end is still updated.
void CAudioPluginSkinGUI::Connect(const IPluginGUIConnections* connections)
{
    DestroyViews();
    Core::CAutoLock lock(m_GUILock);
    // Must come before Assign: Detach finds the old model through m_Connections, and with the new
    // connections in place the old model would keep listeners of this editor.
    Detach();
    m_Connections.Assign(connections);

    if (connections)
    {
        if (IAudioPluginModel* model = m_Connections.GetPluginModel())
        {
            model->GetStateChangedEvent().AddListener(&m_pChangeTracker->GetStateCheckRequest());
            model->GetNotifiedStateChangedEvent().AddListener(&m_pChangeTracker->GetMarkChangedRequest());
        }
        // Without a history manager both actions stay null, and so do the results of
        // GetUndoAction, GetRedoAction and FindAction for "Undo" and "Redo".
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
        m_pPresets->Connect();
        if (IAudioPluginModel* model = m_Connections.GetPluginModel())
            if (AppEngine::ISkinModel* global = model->GetGlobalModel())
                m_pPreferences.reset(
                    new AppEngine::CAppNamedObjectsMTProxyFactory(global, &m_IsolationWidget.GetThreadInvoker()));
        RegisterPluginAction();
        if (Core::ICommand* idle = m_Connections.GetIdleCommand())
        {
            m_SkinWindow.GetTimerProvider().AddTimer(kEditorIdlePeriodMs, idle);
            // Remembered so that Detach removes exactly the command added here, without asking the
            // connections for it again.
            m_pIdleCommand = idle;
        }
        PluginHost::SetPluginHostMessageLog(&m_MessageLog);
    }

    // The global skin is taken only by an editor that follows it or has no skin yet: a skin given before
    // (SetSkinPath, a state read) stays.
    CEditorSkinLoader::SSkinChoice& choice = m_pSkinLoader->GetChoice();
    if (choice.useGlobal || choice.path.IsEmpty())
    {
        // When no global skin file is found, the path stays as it was. An editor with useGlobal
        // off and a path of its own does not get here; one with useGlobal off and an empty path
        // does, and its useGlobal stays off.
        Core::CCharString global;
        if (m_pSkinLoader->GetGlobalSkinFile(global))
            choice.path = global;
    }
}

// Undoes what Connect wired. It takes no lock itself: Connect calls it with m_GUILock held and
// with m_Connections still those of the plug-in that is leaving.
void CAudioPluginSkinGUI::Detach()
{
    // Undo and redo runs still pending are withdrawn before anything of the previous plug-in goes.
    m_pRedoAction.reset();
    m_pUndoAction.reset();
    m_pPresets->Disconnect();
    if (IAudioPluginModel* model = m_Connections.GetPluginModel())
    {
        model->GetStateChangedEvent().RemoveListener(&m_pChangeTracker->GetStateCheckRequest());
        model->GetNotifiedStateChangedEvent().RemoveListener(&m_pChangeTracker->GetMarkChangedRequest());
    }
    DestroyViews();
    UnregisterPluginAction();
    m_pSkinLoader->ReleaseRegisteredObjects();
    m_pCCMessageProxy.reset();
    if (m_pIdleCommand)
    {
        m_SkinWindow.GetTimerProvider().RemoveTimer(m_pIdleCommand, false);
        m_pIdleCommand = nullptr;
    }
    m_pPreferences.reset();
    // The hosting log goes back to none, unless another editor took it meanwhile.
    Core::IMessageLog* previous = PluginHost::SetPluginHostMessageLog(nullptr);
    // Example: editor A connects, then B, so the log is B's. When A detaches, the call above
    // returns B's log, which is not A's, and it is put back. When B detaches, it gets its own log
    // back and leaves none set.
    if (previous != &m_MessageLog)
        PluginHost::SetPluginHostMessageLog(previous);
}

bool CAudioPluginSkinGUI::Open(void* parentView)
{
    Core::CAutoLock lock(m_GUILock);
    if (!parentView)
        return false;
    NSView* parent = static_cast<NSView*>(parentView);
    // Both views exist already, so the host only moves the editor to another parent: the loaded
    // skin is kept and only parent, size and opacity are applied again.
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
        // Created hidden and shown only after LoadSkin, when the widget has taken the skin's size;
        // otherwise the host would show an empty view of the wrong size first.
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
        // The widget exists but the skin window does not, as after an Open whose skin did not
        // load: the widget is reused and the skin is tried again below.
        m_IsolationWidget.SetParent(GUI::WrapNativeView(parent));
    }
    // Removed before it is added, so that an Open repeated without a Close does not register the
    // command twice. It is in place before LoadSkin, so size changes made by the load are seen
    // too.
    m_SkinWindow.GetSizeEvent().RemoveListener(&m_ResizeCommand);
    m_SkinWindow.GetSizeEvent().AddListener(&m_ResizeCommand);
    m_pSkinLoader->LoadSkin();
    m_IsolationWidget.SetSize(m_SkinWindow.GetSize());
    m_IsolationWidget.SetVisible(true);
    m_IsolationWidget.BringToFront();
    if (Serialization::IHistoryManager* history = m_Connections.GetHistoryManager())
        history->UpdateState();
    // The host keeps the view also when no skin loaded: the failure was shown and logged.
    return true;
}

// Takes the views down but leaves the plug-in connected: its events, idle command and undo actions
// stay, and Open may follow without another Connect. The lock is released while the views are
// destroyed and then taken again.
void CAudioPluginSkinGUI::Close()
{
    {
        Core::CAutoLock lock(m_GUILock);
        m_SkinWindow.GetSizeEvent().RemoveListener(&m_ResizeCommand);
    }
    DestroyViews();
    Core::CAutoLock lock(m_GUILock);
    m_pSkinLoader->ReleaseRegisteredObjects();
    // A posted resize may no longer run once the views are gone. If the flag stayed set, OnResize
    // would ignore every size change after the next Open.
    m_ResizePending = false;
}

// Has to bear repeated calls on views already gone: the destructor runs it directly, then
// Connect(nullptr) runs it, and Detach runs it a third time.
void CAudioPluginSkinGUI::DestroyViews()
{
    // Cleared before the windows go, so that a state load starting on another thread no longer
    // posts to a view that is being destroyed.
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
    // Takes edges, not a size: left 10, top 20, right 810, bottom 620 gives 800 x 600 at (10, 20).
    // Widget and skin window get the same size, since the skin fills the widget.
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
    // The skin window's size is the leading one; the widget may lag behind it until
    // OnDeferredResize has run.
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
    m_pSkinLoader->DefineAttribute(name, value);
}

// ---- State loads from any thread ----

void CAudioPluginSkinGUI::BeginStateLoad()
{
    Core::CAutoLock lock(m_GUILock);
    m_pChangeTracker->BeginStateLoad();
    // While a skin is shown, its model is switched on the thread that owns the window; with no
    // skin shown, or on that thread already, a direct call does.
    if (m_SkinShown.load() && !m_SkinWindow.IsOwnerThread())
        m_IsolationWidget.GetThreadInvoker().Post(
            new Core::TCommand<CAudioPluginSkinGUI>(this, &CAudioPluginSkinGUI::DisableSkinModel), true);
    else
        DisableSkinModel();
}

void CAudioPluginSkinGUI::EndStateLoad()
{
    // Has to follow each BeginStateLoad, which leaves the skin model disabled. The thread is
    // chosen anew, because the skin may have been shown or closed in between.
    Core::CAutoLock lock(m_GUILock);
    m_pChangeTracker->EndStateLoad();
    if (m_SkinShown.load() && !m_SkinWindow.IsOwnerThread())
        m_IsolationWidget.GetThreadInvoker().Post(
            new Core::TCommand<CAudioPluginSkinGUI>(this, &CAudioPluginSkinGUI::EnableSkinModel), true);
    else
        EnableSkinModel();
}

// ---- Editor fields ----

// ---- Listeners ----

void CAudioPluginSkinGUI::OnResize()
{
    if (!m_SkinWindow.IsCreated() || m_ResizePending)
        return;
    // Several size changes share one posted command: for widths 800, 820 and 840 set before it
    // runs, one post is made and the widget goes straight to 840. The flag is set only when the
    // post succeeded, so after a failed one the next change tries again.
    if (m_IsolationWidget.GetThreadInvoker().Post(&m_DeferredResizeCommand, false))
        m_ResizePending = true;
}

void CAudioPluginSkinGUI::OnDeferredResize()
{
    // Cleared first, so that a size change made by a listener of the event below is posted again
    // instead of being dropped.
    m_ResizePending = false;
    m_IsolationWidget.SetSize(m_SkinWindow.GetSize());
    m_SizeChangedEvent.Notify();
}

void CAudioPluginSkinGUI::OnSkinStateChanged()
{
    m_pChangeTracker->OnSkinStateChanged();
}

void CAudioPluginSkinGUI::OnInputUseGlobalOff()
{
    // Does nothing when the connected plug-in offers no such switch; the output counterpart below
    // works the same way.
    if (Core::TIValue<bool>* value = m_Connections.GetUseGlobalInputCCSettings())
        value->SetValue(false);
}

void CAudioPluginSkinGUI::OnOutputUseGlobalOff()
{
    if (Core::TIValue<bool>* value = m_Connections.GetUseGlobalOutputCCSettings())
        value->SetValue(false);
}

// The action lives until the next Connect, whose Detach destroys it: callers must not keep the
// pointer beyond that.
DataModel::Objects::IConstAction* CAudioPluginSkinGUI::GetUndoAction()
{
    return m_pUndoAction.get();
}

DataModel::Objects::IConstAction* CAudioPluginSkinGUI::GetRedoAction()
{
    return m_pRedoAction.get();
}

// Ids must match exactly, including case. Null means an unknown id, but also "Undo" or "Redo"
// without a history manager. The table is built on each call because those two actions are
// replaced by Connect.
DataModel::Objects::IConstAction* CAudioPluginSkinGUI::FindAction(const char* skinId)
{
    if (!skinId)
        return nullptr;
    struct SEntry
    {
        const char* id;
        DataModel::Objects::IConstAction* action;
    };
    CEditorPresets& presets = *m_pPresets;
    const SEntry entries[] = {{"OpenMenu", &m_MainMenuAction},
                              {"OpenPresetsMenu", &m_PresetsAction},
                              {"DisplayAbout", &m_pMainMenu->GetAboutAction()},
                              {"OpenManual", &m_pMainMenu->GetUserManualAction()},
                              {"OpenWebsite", &m_pMainMenu->GetCheckForUpdatesAction()},
                              {"Undo", m_pUndoAction.get()},
                              {"Redo", m_pRedoAction.get()},
                              {"LoadPreset", &presets.GetLoadPresetAction()},
                              {"SavePreset", &presets.GetSaveAsAction()},
                              {"SaveCurrentPreset", &presets.GetSaveAction()},
                              {"SaveAsDefaultPreset", &presets.GetSaveAsUserDefaultAction()},
                              {"NextPreset", &presets.GetNextPresetAction()},
                              {"PreviousPreset", &presets.GetPreviousPresetAction()},
                              {"ResetPresetMIDISettings", &presets.GetResetPresetMIDISettingsAction()}};
    for (const SEntry& entry : entries)
        if (std::strcmp(entry.id, skinId) == 0)
            return entry.action;
    return nullptr;
}

// ---- The concerns' operations ----

void CAudioPluginSkinGUI::ShowAbout()
{
    m_pMainMenu->ShowAbout();
}

void CAudioPluginSkinGUI::OpenSkinsWebPage()
{
    m_pMainMenu->OpenSkinsWebPage();
}

void CAudioPluginSkinGUI::OpenUpdatesWebPage()
{
    m_pMainMenu->OpenUpdatesWebPage();
}

void CAudioPluginSkinGUI::OpenUserManual()
{
    m_pMainMenu->OpenUserManual();
}

void CAudioPluginSkinGUI::ShowMainMenu()
{
    m_pMainMenu->ShowMainMenu();
}

void CAudioPluginSkinGUI::ShowPresetsMenu()
{
    m_pPresets->ShowPresetsMenu();
}

void CAudioPluginSkinGUI::OpenLegalInformation()
{
    m_pMainMenu->OpenLegalInformation();
}

void CAudioPluginSkinGUI::PopUpMenu(GUI::CPopupMenu& menu)
{
    // The skin window is preferred as the menu's owner; the widget stands in when no skin is
    // loaded, so the menus still work then. With neither view, nothing is shown.
    if (m_SkinWindow.IsCreated())
        menu.Show(m_SkinWindow, GUI::GetMouseScreenPosition());
    else if (m_IsolationWidget.IsCreated())
        menu.Show(m_IsolationWidget, GUI::GetMouseScreenPosition());
}

const char* CAudioPluginSkinGUI::GetSkinFilePath() const
{
    // The chosen path, which Connect can set long before Open loads anything: a path here does not
    // mean that the skin is shown.
    return m_pSkinLoader->GetChoice().path.GetString();
}

bool CAudioPluginSkinGUI::IsUsingGlobalSkin() const
{
    return m_pSkinLoader->GetChoice().useGlobal;
}

bool CAudioPluginSkinGUI::IsChangedSincePresetLoaded() const
{
    // The tracker's answer rests on the model events wired in Connect and on the skin changes
    // passed on by OnSkinStateChanged.
    return m_pChangeTracker->IsChangedSincePresetLoaded();
}

const char* CAudioPluginSkinGUI::GetCurrentPresetName() const
{
    return m_pPresets->GetCurrentPresetName();
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
