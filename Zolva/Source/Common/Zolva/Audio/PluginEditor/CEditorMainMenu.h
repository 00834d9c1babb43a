#pragma once

#include "Zolva/Audio/PluginEditor/SkinFile.h"
#include "Zolva/Core/Containers/IFolder.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/DataModel/Objects/Actions/TActionWrapper.h"
#include "Zolva/DataModel/Objects/Actions/TConstAsyncActionWrapper.h"

namespace Zolva {
namespace GUI {
class IMenu;
} // namespace GUI
namespace Audio {
namespace Plugin {

class CAudioPluginSkinGUI;

// The editor's main menu (also the skin window's fallback context menu): the presets menu, the skin choice for
// the current preset with the factory and user skins, undo and redo, the two settings dialogs (the current preset's
// and the global settings; each edits private copies and applies them only on Ok, the tab shown last is kept per
// mode) and the information entries (user manual, updates page, skins page, legal information, about box), with the
// maker's name and web site they show.
//
// Threads: the GUI thread (the menu and dialogs are modal). Owned by the editor, which must outlive it.
class CEditorMainMenu
{
public:
    explicit CEditorMainMenu(CAudioPluginSkinGUI& editor);

    CEditorMainMenu(const CEditorMainMenu&) = delete;
    CEditorMainMenu& operator=(const CEditorMainMenu&) = delete;

    // The maker's company name and web site address, settings of the product: the about box's byline and the
    // base of the skins and updates pages. Without a web site address those two entries are left out.
    void SetMakerInformation(const char* companyName, const char* webSite);
    const char* GetMakerName() const { return m_MakerName.GetString(); }
    const char* GetMakerWebSite() const { return m_MakerWebSite.GetString(); }
    // The addresses of the skins page ("<site>/Skins?plugin") and of the updates page ("<site>/?plugin"); false
    // (the address emptied) without a web site address.
    bool GetSkinsWebPage(Core::CCharString& address) const;
    bool GetUpdatesWebPage(Core::CCharString& address) const;

    void ShowMainMenu();
    // Fills the main menu over the two skin trees, which the caller keeps until the menu is gone.
    void FillMainMenu(GUI::IMenu& menu, SkinFolder& factorySkins, SkinFolder& userSkins);
    // Appends the skin files of the folder (and, with the flag, those of its sub-folders one level down) to the
    // tree; returns the number of skin files found.
    int ScanSkinFolder(const char* folder, SkinFolder& tree, bool subFolders);
    // Adds the tree's sub-folders as sub-menus and its files as items; returns the number of items added.
    int AddSkinFolderItems(GUI::IMenu& menu, Containers::IFolder<SkinFile>& tree);

    void ShowPresetSettings();
    void ShowGlobalSettings();
    // The stored states of the two settings dialogs (the tab shown last).
    const Serialization::CMemDataObject& GetPresetSettingsDialogState() const { return m_PresetSettingsDialogState; }
    const Serialization::CMemDataObject& GetGlobalSettingsDialogState() const { return m_GlobalSettingsDialogState; }

    // The information entries; a page or file that does not open is logged as a warning.
    void ShowAbout();
    void OpenSkinsWebPage();
    void OpenUpdatesWebPage();
    void OpenUserManual();
    void OpenLegalInformation();
    // The text of the about box shown without an about skin.
    void MakeAboutText(Core::CCharString& title, Core::CCharString& text);

    // The information actions (over the editor's operations) the skin reaches by id.
    DataModel::Objects::IConstAction& GetAboutAction() { return m_AboutAction; }
    DataModel::Objects::IConstAction& GetUserManualAction() { return m_UserManualAction; }
    DataModel::Objects::IConstAction& GetCheckForUpdatesAction() { return m_CheckForUpdatesAction; }

private:
    typedef DataModel::Objects::TConstAsyncActionWrapper<CAudioPluginSkinGUI> AsyncEditorAction;
    typedef DataModel::Objects::TActionWrapper<CAudioPluginSkinGUI> EditorAction;

    CAudioPluginSkinGUI& m_Editor;
    AsyncEditorAction m_AboutAction;
    EditorAction m_UserManualAction;
    EditorAction m_CheckForUpdatesAction;
    EditorAction m_LegalInformationAction;
    Core::CCharString m_MakerName;
    Core::CCharString m_MakerWebSite;
    Serialization::CMemDataObject m_PresetSettingsDialogState;
    Serialization::CMemDataObject m_GlobalSettingsDialogState;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
