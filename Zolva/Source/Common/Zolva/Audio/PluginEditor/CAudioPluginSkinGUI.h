#pragma once

#include "Zolva/Audio/PluginEditor/ICustomPluginGUI.h"
#include "Zolva/Audio/Plugin/Internals/CGUIConnections.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/Core/Serialization/History/IHistoryManager.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Core/System/CCriticalSection.h"
#include "Zolva/Core/System/TAsyncCommand.h"
#include "Zolva/DataModel/Objects/Actions/TConstAsyncActionWrapper.h"
#include "Zolva/GUI/Core/NativeTypes.h"
#include "Zolva/GUI/Widgets/CIsolationWidget.h"
#include "Zolva/SkinEngine/GUI/CGUISkinWindow.h"

#include <atomic>
#include <memory>
#include <vector>

namespace Zolva {
namespace AppEngine {
class CAppNamedObjectsMTProxyFactory;
class ISkinModel;
class ISkinModelExposure;
class CSkinModelFactory;
} // namespace AppEngine
namespace GUI {
class CPopupMenu;
} // namespace GUI
namespace Audio {
namespace Plugin {

class CConstMIDICCMessageTimerProxy;
class CEditorChangeTracker;
class CEditorMainMenu;
class CEditorPresets;
class CEditorSkinLoader;
class IPreset;

// The plug-in's editor: a skin shown in a child view of the host's editor view, bound to one plug-in instance
// through its connections record. It exposes the instance's objects, its own actions ("OpenMenu", "LoadPreset",
// "Undo" ...) and the current preset's name and modified flag to the skin, and writes and reads its part of the
// instance state: the skin file (in a portable form), whether it follows the global skin, whether the preset changed
// since it was loaded, and the skin window's persistent state.
//
// The editor is the face that owns its concerns, each a class with its own state:
// - CEditorSkinLoader: which skin is shown and its load with the fallback chain (the skin file, a chosen file, the
//   global skin, the factory skin, each failure shown in a message box and logged in the editor's message log), the
//   objects the editor puts into the skin model, and the skin commands of the main menu;
// - CEditorPresets: the presets menu, the preset actions and the current preset's name and file;
// - CEditorMainMenu: the main menu, the two settings dialogs and the information entries.
// - CEditorChangeTracker: the changed-since-preset-loaded flag and the undo states.
// The editor keeps the connections, the views and the state reads and writes; the concerns reach them through the
// editor's getters.
//
// Threads: the GUI thread is the one that created the isolation view (the host's main thread). The interface
// operations that touch the skin take the GUI lock; BeginStateLoad, EndStateLoad and DeSerialize may be called
// from any thread and post their skin work to the GUI thread instead of waiting for it. Asynchronous actions,
// undo snapshots and deferred resizes are posted to the GUI thread too.
class CAudioPluginSkinGUI : public ICustomPluginGUI
{
public:
    // What DeSerialize read on another thread, applied later on the GUI thread (ApplyTempState).
    class CTempState;
    // The control setup action of one parameter (its menu and its setup panel).
    class CMIDIAutomSetupCommand;

    CAudioPluginSkinGUI();
    ~CAudioPluginSkinGUI() override;

    CAudioPluginSkinGUI(const CAudioPluginSkinGUI&) = delete;
    CAudioPluginSkinGUI& operator=(const CAudioPluginSkinGUI&) = delete;

    // IPluginGUI.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;
    void Connect(const IPluginGUIConnections* connections) override;
    bool Open(void* parentView) override;
    void Close() override;
    void SetVisible(bool visible) override;
    void SetBounds(int left, int top, int right, int bottom) override;
    void Refresh() override;
    Core::C2DSize GetSize() const override;
    const char* GetName() const override;
    void* GetNativeView() const override;
    Core::IEventProvider& GetSizeChangedEvent() override { return m_SizeChangedEvent; }
    Core::IEventProvider& GetStateChangedEvent() override { return m_StateChangedEvent; }
    double GetOpacity() const override;
    Core::IEventProvider& GetOpacityChangedEvent() override;
    void BeginStateLoad() override;
    void EndStateLoad() override;

    // ICustomPluginGUI.
    bool RegisterActionFactory(const char* name, AppEngine::ICustomActionFactory* factory, bool owned) override;
    bool RegisterWidgetFactory(const char* name, AppEngine::ICustomWidgetFactory* factory, bool owned) override;
    void DefineAttribute(const char* name, const char* value) override;

    // Reads the editor state (DeSerialize's work): on the GUI thread at once (ReadState); on another thread the
    // editor's fields at once and the skin reload and skin state later on the GUI thread.
    bool DeSerializeFrom(const Serialization::IReadDataStream& stream);

    // Menus and information entries (CEditorMainMenu, CEditorPresets).
    virtual void ShowAbout();
    virtual void OpenSkinsWebPage();
    virtual void OpenUpdatesWebPage();
    virtual void OpenUserManual();
    virtual void ShowMainMenu();
    virtual void ShowPresetsMenu();
    virtual void OpenLegalInformation();

    // The editor state: "version", "useDefault", "skinFile" (only when not using the global skin),
    // "changedSincePresetLoaded" and the skin window's state "skin".
    virtual bool WriteState(Serialization::IWriteDataStream& stream) const;
    // ReadEditorState; a skin reload when it asks for one (with the fallback chain); then the skin window's state.
    virtual bool ReadState(const Serialization::IReadDataStream& stream);
    // Under the GUI lock: disable the skin model (its timers stop) or enable it again.
    virtual void DisableSkinModel();
    virtual void EnableSkinModel();

    // Called by the plug-in shell before it opens its generic editor: a skin of the editor's own (no load) and
    // whether the exposed output values are polled.
    void SetSkinPath(const char* path);
    void SetPollOutputValues(bool poll) { m_PollOutputValues = poll; }
    bool IsPollingOutputValues() const { return m_PollOutputValues; }

    // The concerns.
    CEditorSkinLoader& GetSkinLoader() { return *m_pSkinLoader; }
    const CEditorSkinLoader& GetSkinLoader() const { return *m_pSkinLoader; }
    CEditorPresets& GetPresets() { return *m_pPresets; }
    const CEditorPresets& GetPresets() const { return *m_pPresets; }
    CEditorMainMenu& GetMainMenu() { return *m_pMainMenu; }
    CEditorChangeTracker& GetChangeTracker() { return *m_pChangeTracker; }

    // The editor's fields, for tests and the plug-in shell.
    const char* GetSkinFilePath() const;
    bool IsUsingGlobalSkin() const;
    bool IsChangedSincePresetLoaded() const;
    const char* GetCurrentPresetName() const;
    // The editor's message log: every failed skin load names its file here, and the plug-in hosting reports its
    // faults here while the editor is connected.
    CoreUtilities::CMemMessageLog& GetMessageLog() { return m_MessageLog; }
    const CoreUtilities::CMemMessageLog& GetMessageLog() const { return m_MessageLog; }
    AppEngine::CGUISkinWindow& GetSkinWindow() { return m_SkinWindow; }
    const AppEngine::CGUISkinWindow& GetSkinWindow() const { return m_SkinWindow; }
    GUI::CIsolationWidget& GetIsolationWidget() { return m_IsolationWidget; }
    const GUI::CIsolationWidget& GetIsolationWidget() const { return m_IsolationWidget; }
    // The connections of the plug-in instance (empty while not connected), the plug-in's data folder and the last
    // CC message's proxy (null while not connected to a MIDI controller).
    const CGUIConnections& GetConnections() const { return m_Connections; }
    const char* GetDataFolder() const { return m_DataFolder.GetString(); }
    CConstMIDICCMessageTimerProxy* GetCCMessageProxy() const { return m_pCCMessageProxy.get(); }
    // The lock the operations that touch the skin take.
    System::CCriticalSection& GetGUILock() const { return m_GUILock; }
    Core::ICommand& GetInputUseGlobalOffCommand() { return m_InputUseGlobalOffCommand; }
    Core::ICommand& GetOutputUseGlobalOffCommand() { return m_OutputUseGlobalOffCommand; }
    AppEngine::CSkinModelFactory& ModelFactory();
    // The view the editor's message boxes stand on.
    NSView* GetMessageParent() const;
    // Pops the menu up at the mouse over the skin window, else over the editor's view; nothing without either.
    void PopUpMenu(GUI::CPopupMenu& menu);
    // Whether the skin window shows a skin (read by other threads), set by the skin load.
    bool IsSkinShown() const { return m_SkinShown.load(); }
    void SetSkinShown(bool shown) { m_SkinShown.store(shown); }
    // Whether the editor's view exists (read by other threads).
    bool IsViewOpen() const { return m_ViewOpen.load(); }
    // The user holds a control of the skin (a gesture in progress).
    bool IsSkinCaptured() const;
    void NotifyStateChanged() { m_StateChangedEvent.Notify(); }

    // The actions the skin reaches by id (see CEditorSkinLoader::OpenSkin), by their skin id.
    DataModel::Objects::IConstAction* FindAction(const char* skinId);
    DataModel::Objects::IConstAction* GetUndoAction();
    DataModel::Objects::IConstAction* GetRedoAction();

    void ApplyTempState(CTempState* state);

    // The editor's own part of ReadState: the fields, without touching the skin window. True when the skin must
    // be reloaded (only while the window is open).
    bool ReadEditorState(const Serialization::IReadDataStream& stream);

private:
    typedef DataModel::Objects::TConstAsyncActionWrapper<CAudioPluginSkinGUI> AsyncAction;
    typedef DataModel::Objects::TConstAsyncActionWrapper<Serialization::IHistoryManager> HistoryAction;

    // Connect's first step: everything of the previous plug-in let go.
    void Detach();
    // Destroys the skin window's and the editor's views. The GUI lock is not held meanwhile (except inside a skin
    // load), so that the views' pending posts can be dropped without waiting for it.
    void DestroyViews();

    // The skin window's part (CAudioPluginSkinGUIWindow.cpp).
    void AttachWindowListeners();
    void DetachWindowListeners();
    void RegisterPluginAction();
    void UnregisterPluginAction();
    void ReapplyWindowOpacity();
    bool WriteSkinState(Serialization::IWriteDataStream& stream, const char* key) const;
    void ReadSkinState(const Serialization::IReadDataStream& stream, const char* key);
    void ApplySkinState(const Serialization::CMemDataObject& skinState, bool incremental);

    // Listeners.
    void OnResize();
    void OnDeferredResize();
    void OnSkinStateChanged();
    void OnInputUseGlobalOff();
    void OnOutputUseGlobalOff();

    Core::CCharString m_DataFolder;
    Core::TCommand<CAudioPluginSkinGUI> m_ResizeCommand;
    Core::TCommand<CAudioPluginSkinGUI> m_DeferredResizeCommand;
    Core::CEventProvider m_SizeChangedEvent;
    Core::CEventProvider m_StateChangedEvent;
    Core::TCommand<CAudioPluginSkinGUI> m_SkinStateRelayCommand;
    bool m_ResizePending;
    CoreUtilities::CMemMessageLog m_MessageLog;
    AppEngine::CGUISkinWindow m_SkinWindow;
    GUI::CIsolationWidget m_IsolationWidget;
    CGUIConnections m_Connections;

    AsyncAction m_MainMenuAction;
    AsyncAction m_PresetsAction;

    Core::TCommand<CAudioPluginSkinGUI> m_InputUseGlobalOffCommand;
    Core::TCommand<CAudioPluginSkinGUI> m_OutputUseGlobalOffCommand;
    std::unique_ptr<HistoryAction> m_pUndoAction;
    std::unique_ptr<HistoryAction> m_pRedoAction;
    mutable System::CCriticalSection m_GUILock;
    std::unique_ptr<CConstMIDICCMessageTimerProxy> m_pCCMessageProxy;
    bool m_PollOutputValues;
    // Whether the skin window shows a skin, and whether the editor's view exists: what other threads ask before
    // they decide to post their work (the views themselves belong to the GUI thread).
    std::atomic<bool> m_SkinShown;
    std::atomic<bool> m_ViewOpen;
    // The global skin model's strings for the plug-in shell, while connected to a plug-in model.
    std::unique_ptr<AppEngine::CAppNamedObjectsMTProxyFactory> m_pPreferences;
    // The idle command added to the window's timers by Connect.
    Core::ICommand* m_pIdleCommand;
    // Whether "load_plugin_action" is registered.
    bool m_PluginActionRegistered;

    // The concerns, made after the views and connections they use and gone before them.
    std::unique_ptr<CEditorChangeTracker> m_pChangeTracker;
    std::unique_ptr<CEditorSkinLoader> m_pSkinLoader;
    std::unique_ptr<CEditorPresets> m_pPresets;
    std::unique_ptr<CEditorMainMenu> m_pMainMenu;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
