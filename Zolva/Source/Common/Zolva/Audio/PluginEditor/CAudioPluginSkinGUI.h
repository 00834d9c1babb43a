#pragma once

#include "Zolva/Audio/PluginEditor/ICustomPluginGUI.h"
#include "Zolva/Audio/PluginEditor/SkinFile.h"
#include "Zolva/Audio/Plugin/Internals/CGUIConnections.h"
#include "Zolva/Core/Containers/CNamedAttributes.h"
#include "Zolva/Core/Containers/IFolder.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Ownership/IDestroy.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/Core/Serialization/History/IHistoryManager.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Core/System/CCriticalSection.h"
#include "Zolva/Core/System/CTimerCommandAdapter.h"
#include "Zolva/Core/System/TAsyncCommand.h"
#include "Zolva/DataModel/Objects/Actions/TActionWrapper.h"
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
class IMenu;
} // namespace GUI
namespace Audio {
namespace Plugin {

class CConstMIDICCMessageTimerProxy;
class IPreset;

// The plug-in's editor: a skin shown in a child view of the host's editor view, bound to one plug-in instance
// through its connections record. It loads the instance's skin (falling back to the global skin and then to the
// factory skin, each failure shown in a message box and logged in its message log), exposes the instance's
// objects, its own actions ("OpenMenu", "LoadPreset", "Undo" ...) and the current preset's name and modified flag
// to the skin, offers the presets menu, and writes and reads its part of the instance state: the skin file (in a
// portable form), whether it follows the global skin, whether the preset changed since it was loaded, and the
// skin window's persistent state.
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

    // Menus and information entries.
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

    // The editor's fields, for tests and the plug-in shell.
    const char* GetSkinFilePath() const { return m_SkinFilePath.GetString(); }
    bool IsUsingGlobalSkin() const { return m_UseGlobalSkin; }
    bool IsChangedSincePresetLoaded() const { return m_ChangedSincePresetLoaded.load(); }
    const char* GetCurrentPresetName() const { return m_CurrentPresetName.GetString(); }
    const char* GetCurrentPresetFilePath() const { return m_CurrentPresetFilePath.GetString(); }
    Core::IEventProvider& GetPresetNameChangedEvent() { return m_PresetNameChangedEvent; }
    Core::IEventProvider& GetChangedEvent() { return m_ChangedEvent; }
    // The editor's message log: every failed skin load names its file here, and the plug-in hosting reports its
    // faults here while the editor is connected.
    CoreUtilities::CMemMessageLog& GetMessageLog() { return m_MessageLog; }
    const CoreUtilities::CMemMessageLog& GetMessageLog() const { return m_MessageLog; }
    AppEngine::CGUISkinWindow& GetSkinWindow() { return m_SkinWindow; }
    GUI::CIsolationWidget& GetIsolationWidget() { return m_IsolationWidget; }

    // The actions the skin reaches by id (see OpenSkin), by their skin id.
    DataModel::Objects::IConstAction* FindAction(const char* skinId);
    DataModel::Objects::IConstAction* GetUndoAction();
    DataModel::Objects::IConstAction* GetRedoAction();

    // The presets menu and its entries.
    void FillPresetsMenu(GUI::IMenu& menu);
    int AddPresetFolderMenu(GUI::IMenu& parent, Containers::IFolder<int>& folder,
                            Containers::IVector<IPreset>& presets, int bank, int program);
    int AddPresetItems(GUI::IMenu& menu, Containers::IFolder<int>& folder, Containers::IVector<IPreset>& presets,
                       int bank, int program, bool topLevel);
    void SelectPreset(IPreset* preset);
    void LoadPresetDialog();
    void SaveCurrentPreset();
    void SavePresetAsDialog();
    void SaveAsUserDefault();
    void ClearUserDefault();
    void NextPreset();
    void PreviousPreset();
    void CopyPreset();
    void PastePreset();
    bool CanPastePreset() const;
    void ResetPresetMIDISettings();
    void SetProgramChangeChannel(int channel);
    // "Preset_" with the maker, package and edition names (or the product's manufacturer and short name).
    void MakeClipboardScope(Core::CCharString& scope) const;

    // The skin load with its fallback chain: the skin file, a chosen file, the global skin, the factory skin.
    bool LoadSkin();
    bool ChooseSkinFile();
    // One attempt with the current skin file path.
    bool OpenSkin();
    void DefineSkinVariables();
    // OpenSkin's control setup actions: one per parameter whose "Show_dsp.input<i>_ControlSetup" or
    // "Show_dsp.output<i>_ControlSetup" the skin requires, registered objects of the editor, exposed by their id.
    void CreateControlSetupActions(AppEngine::ISkinModelExposure& required, AppEngine::ISkinModel& model);
    void UpdatePresetInfo();
    void RequestUndoSnapshot();
    void SaveUndoSnapshot();
    void ApplyTempState(CTempState* state);

    // The editor's own part of ReadState: the fields, without touching the skin window. True when the skin must
    // be reloaded (only while the window is open).
    bool ReadEditorState(const Serialization::IReadDataStream& stream);

    // ---- The main menu's skin choice, settings dialogs and information (CAudioPluginSkinGUIMenus.cpp,
    // CAudioPluginSkinGUISettings.cpp) ----

    // The maker's company name and web site address, settings of the product: the about box's byline and the
    // base of the skins and updates pages. Without a web site address those two entries are left out.
    void SetMakerInformation(const char* companyName, const char* webSite);
    const char* GetMakerName() const { return m_MakerName.GetString(); }
    const char* GetMakerWebSite() const { return m_MakerWebSite.GetString(); }
    // The addresses of the skins page ("<site>/Skins?plugin") and of the updates page ("<site>/?plugin"); false
    // (the address emptied) without a web site address.
    bool GetSkinsWebPage(Core::CCharString& address) const;
    bool GetUpdatesWebPage(Core::CCharString& address) const;
    // Fills the main menu over the two skin trees, which the caller keeps until the menu is gone.
    void FillMainMenu(GUI::IMenu& menu, SkinFolder& factorySkins, SkinFolder& userSkins);
    // Appends the skin files of the folder (and, with the flag, those of its sub-folders one level down) to the
    // tree; returns the number of skin files found.
    int ScanSkinFolder(const char* folder, SkinFolder& tree, bool subFolders);
    // Adds the tree's sub-folders as sub-menus and its files as items; returns the number of items added.
    int AddSkinFolderItems(GUI::IMenu& menu, Containers::IFolder<SkinFile>& tree);
    void SelectSkinFile(const char* path);
    void LoadSkinFileDialog();
    void UseGlobalSkin();
    void SaveAsGlobalSkin();
    void ShowPresetSettings();
    void ShowGlobalSettings();
    // The text of the about box shown without an about skin.
    void MakeAboutText(Core::CCharString& title, Core::CCharString& text);
    // The stored states of the two settings dialogs (the tab shown last).
    const Serialization::CMemDataObject& GetPresetSettingsDialogState() const { return m_PresetSettingsDialogState; }
    const Serialization::CMemDataObject& GetGlobalSettingsDialogState() const { return m_GlobalSettingsDialogState; }

private:
    typedef DataModel::Objects::TConstAsyncActionWrapper<CAudioPluginSkinGUI> AsyncAction;
    typedef DataModel::Objects::TActionWrapper<CAudioPluginSkinGUI> DirectAction;
    typedef DataModel::Objects::TConstAsyncActionWrapper<Serialization::IHistoryManager> HistoryAction;

    // Connect's first step: everything of the previous plug-in let go.
    void Detach();
    void ReleaseRegisteredObjects();
    // Destroys the skin window's and the editor's views. The GUI lock is not held meanwhile (except inside a skin
    // load), so that the views' pending posts can be dropped without waiting for it.
    void DestroyViews();
    // Sets the changed-since-preset-loaded flag, notifying the changed event on a change: at once on the GUI thread
    // (or while there is no view), else posted to the GUI thread, where the skin's objects listen.
    void SetChangedSincePresetLoaded(bool changed);
    void NotifyChanged();
    // The global skin file of the default settings; false (path unchanged) without default settings.
    bool GetGlobalSkinFile(Core::CCharString& path) const;
    bool GetFactorySkinFile(Core::CCharString& path) const;
    // Whether the skin file path may load: it is not one read from a state outside the skins folders, or the user
    // agreed to load it now. A refusal is logged and the editor follows the global skin.
    bool ConfirmSkinPath();
    // Shows an error box over the editor's view and logs the text with the file it names.
    void ReportSkinFailure(const char* text, const char* title, const char* file);
    void UpdateSaveActions();
    NSView* GetMessageParent() const;

    // The skin window's part (CAudioPluginSkinGUIWindow.cpp).
    AppEngine::CSkinModelFactory& ModelFactory();
    void AttachWindowListeners();
    void DetachWindowListeners();
    void RegisterPluginAction();
    void UnregisterPluginAction();
    void ReapplyWindowOpacity();
    bool IsSkinCaptured() const;
    bool WriteSkinState(Serialization::IWriteDataStream& stream, const char* key) const;
    void ReadSkinState(const Serialization::IReadDataStream& stream, const char* key);
    void ApplySkinState(const Serialization::CMemDataObject& skinState, bool incremental);

    // Listeners.
    void OnChangeRelay();
    // A change of the instance's objects asks for one state check and marks the preset changed, each posted to
    // the GUI thread; changes made while a state loads (a preset, an undo state) ask for nothing.
    void RequestStateCheck();
    void RequestMarkChanged();
    void OnDeferredStateCheck();
    void OnMarkChanged();
    void OnGestureEnd();
    void OnResize();
    void OnDeferredResize();
    void OnSkinStateChanged();
    void OnInputUseGlobalOff();
    void OnOutputUseGlobalOff();
    void BeginStateLoadOnGUIThread();
    void EndStateLoadOnGUIThread();

    Core::TCommand<CAudioPluginSkinGUI> m_ChangeRelayCommand;
    bool m_UseGlobalSkin;
    Core::CCharString m_SkinFilePath;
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
    AsyncAction m_LoadPresetAction;
    AsyncAction m_NextPresetAction;
    AsyncAction m_PreviousPresetAction;
    AsyncAction m_AboutAction;
    DirectAction m_SaveAction;
    DirectAction m_SaveAsAction;
    DirectAction m_SaveAsUserDefaultAction;
    DirectAction m_ClearUserDefaultAction;
    DirectAction m_UserManualAction;
    DirectAction m_CheckForUpdatesAction;
    DirectAction m_ResetPresetMIDISettingsAction;
    DirectAction m_LegalInformationAction;
    DirectAction m_CopyAction;
    DirectAction m_PasteAction;

    Core::TCommand<CAudioPluginSkinGUI> m_InputUseGlobalOffCommand;
    Core::TCommand<CAudioPluginSkinGUI> m_OutputUseGlobalOffCommand;
    std::unique_ptr<HistoryAction> m_pUndoAction;
    std::unique_ptr<HistoryAction> m_pRedoAction;
    mutable System::CCriticalSection m_GUILock;
    Serialization::CMemDataObject m_PresetSettingsDialogState;
    Serialization::CMemDataObject m_GlobalSettingsDialogState;
    std::vector<Core::IDestroy*> m_RegisteredObjects;
    std::unique_ptr<CConstMIDICCMessageTimerProxy> m_pCCMessageProxy;
    System::CTimerCommandAdapter m_PresetChangeAdapter;
    Core::CEventProvider m_PresetNameChangedEvent;
    Core::CCharString m_CurrentPresetName;
    Core::CCharString m_CurrentPresetFilePath;
    // Written under the GUI lock, possibly by a state read on another thread; read by the skin on the GUI thread.
    std::atomic<bool> m_ChangedSincePresetLoaded;
    Core::CEventProvider m_ChangedEvent;
    Containers::CNamedAttributes m_DefinedAttributes;
    bool m_PollOutputValues;

    // The instance's change events reach the editor on any thread; these carry them to the GUI thread (revoked
    // first at destruction). One state check is pending at a time; it records an undo state only for a change of
    // the plug-in model or a hosted plug-in (the change relay), while the end of each gesture in the skin records
    // one of its own, so that a drag is one undo step and host automation none.
    Core::TCommand<CAudioPluginSkinGUI> m_StateCheckRequest;
    Core::TCommand<CAudioPluginSkinGUI> m_MarkChangedRequest;
    System::TAsyncCommand<CAudioPluginSkinGUI> m_DeferredStateCheckCommand;
    System::TAsyncCommand<CAudioPluginSkinGUI> m_MarkChangedCommand;
    System::TAsyncCommand<CAudioPluginSkinGUI> m_ChangedNotification;
    Core::TCommand<CAudioPluginSkinGUI> m_GestureEndCommand;
    std::atomic<bool> m_StateCheckPending;
    std::atomic<bool> m_RecordNextCheck;
    // State loads in progress (BeginStateLoad .. EndStateLoad), on any thread.
    std::atomic<int> m_StateLoads;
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
    // The skin file path came from a state and lies outside the skins folders: LoadSkin asks before loading it.
    bool m_SkinPathUnconfirmed;

    // The main menu's part: loads a skin the user chose; on failure the skin shown before comes back.
    bool LoadChosenSkin(const char* path);
    void RecordSkinChange(const Core::C2DPoint& windowPosition);
    Core::CCharString m_MakerName;
    Core::CCharString m_MakerWebSite;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
