/*
 * Builds the editor's popup menu anew for each opening and carries out the entries that belong to
 * it. The skin entries come from a scan of the factory and user skin folders and lead to the skin
 * loader, which holds the skin choice. The two settings dialogs edit local copies; only Ok writes
 * them back, to the live instance for the preset and to the saved defaults for the global
 * settings, and skin changes are followed by the changed flag and an undo state. The rest shows
 * product information or opens the manual, the legal folder and the web pages.
 */
#include "Zolva/Audio/PluginEditor/CEditorMainMenu.h"

#include "Zolva/Audio/DSP/Properties/IConstFilterProductInfo.h"
#include "Zolva/Audio/Plugin/IAudioPluginDataPath.h"
#include "Zolva/Audio/Plugin/IAudioPluginDefaultSettings.h"
#include "Zolva/Audio/Plugin/IMIDIController.h"
#include "Zolva/Audio/Plugin/MIDIControl/CConstMIDICCMessageTimerProxy.h"
#include "Zolva/Audio/Plugin/MIDIControl/CMIDICCSettings.h"
#include "Zolva/Audio/Plugin/MIDIControl/CopyMIDICCSettings.h"
#include "Zolva/Audio/Plugin/Settings/CConstParamsView.h"
#include "Zolva/Audio/PluginEditor/CAudioPluginSkinGUI.h"
#include "Zolva/Audio/PluginEditor/CEditorChangeTracker.h"
#include "Zolva/Audio/PluginEditor/CEditorPresets.h"
#include "Zolva/Audio/PluginEditor/CEditorSkinLoader.h"
#include "Zolva/Audio/PluginEditor/CPluginSettingsDialog.h"
#include "Zolva/Core/Core/Commands/TArgCommand.h"
#include "Zolva/Core/Core/Commands/TArgCommandWrapper.h"
#include "Zolva/Core/System/CDirectoryWalker.h"
#include "Zolva/Core/System/CFilePath.h"
#include "Zolva/Core/System/OpenWithApplication.h"
#include "Zolva/DataModel/Objects/Actions/CAction.h"
#include "Zolva/GUI/Mac/MessageBoxes.h"
#include "Zolva/GUI/Menus/CMenu.h"
#include "Zolva/GUI/Menus/CPopupMenu.h"
#include "Zolva/SkinEngine/GUI/CGUISkinAboutDialog.h"
#include "Zolva/SkinEngine/GUI/CSkinUIFactory.h"

#include <cctype>
#include <cstring>
#include <memory>

namespace Zolva {
namespace Audio {
namespace Plugin {

namespace {

typedef Core::TArgCommand<CEditorSkinLoader, const char*> SkinSelectCommand;
template <class T>
using MainMenuAction = DataModel::Objects::TActionWrapper<T>;

const char kSkinMenuExtension[] = ".xml";
const char kUnnamedProduct[] = "This Plug-in";

// The menu shows a skin file or folder by its name without extension, its first letter upper-cased.
Core::CCharString SkinDisplayName(const char* entry)
{
    // Cuts at the last dot, so "blue.v2.xml" becomes "Blue.v2". A dot in first place is kept:
    // ".xml" stays ".xml" rather than turning into an empty label.
    Core::CCharString name(entry);
    const char* dot = std::strrchr(entry, '.');
    if (dot && dot != entry)
        name.AssignLeft(Core::CCharString(entry), static_cast<int>(dot - entry));
    if (name.GetLength() > 0)
    {
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which bytes above 127 can be where char is signed.
        char* data = name.GetData();
        data[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(data[0])));
    }
    return name;
}

// The comparison is exact and case-sensitive: "Blue.xml" is offered, "Blue.XML" and "Blue.xml.bak"
// are not.
bool HasSkinExtension(const char* entry)
{
    const char* dot = std::strrchr(entry, '.');
    return dot && std::strcmp(dot, kSkinMenuExtension) == 0;
}

// An item that runs the command; the menu owns both.
void AddSkinMenuCommandItem(GUI::IMenu& menu, Core::ICommand* command, const char* label)
{
    DataModel::Objects::CAction* action = new DataModel::Objects::CAction(command, true);
    action->GetInfo().SetName(label);
    menu.AddActionItem(*action, true, nullptr);
}

// An item over one of the editor's operations, built for this opening of the menu and owned by it.
template <class T>
int AddMainMenuAction(GUI::IMenu& menu, T* object, void (T::*operation)(), const char* label, bool enabled)
{
    // The position returned by the menu is passed on, so that FillMainMenu can set the check mark
    // on the item afterwards.
    MainMenuAction<T>* action = new MainMenuAction<T>(object, operation);
    action->GetInfo().SetName(label);
    action->SetEnabled(enabled);
    return menu.AddActionItem(*action, true, nullptr);
}

// Adds a slash only where one is missing: "Skins" and "Skins/" with "a.xml" both give
// "Skins/a.xml". An empty path gets none, since a leading slash would make the result absolute.
void AppendPathPart(Core::CCharString& path, const char* part)
{
    if (path.GetLength() > 0 && path.GetString()[path.GetLength() - 1] != '/')
        path.Append("/");
    path.Append(part);
}


const char kGlobalSettingsSaveFailedText[] = "Could not save the global settings.";
const char kGlobalSettingsSaveFailedTitle[] = "Error";

// A connection without this flag counts as not using the global settings.
bool ReadUseGlobalFlag(Core::TIValue<bool>* flag)
{
    return flag && flag->GetValue();
}

// Without parameters the settings are built for a count of 0.
int SettingsParamCount(IPluginGUIConnections::CaptureParams* params)
{
    return params ? params->GetCount() : 0;
}

// Creates the dialog's window over the editor's view, titles and centres it, restores its stored state, runs it and
// stores its state again; true when it was closed with Ok.
bool RunPluginSettingsDialog(CPluginSettingsDialog& dialog, GUI::IWidget& parent, const char* product,
                                    const char* mode, Serialization::CMemDataObject& state)
{
    // Kept hidden until it has its title, place and restored state, so the user doesn't see it
    // change. If the window can't be created the result is the same as for Cancel, and the stored
    // state stays untouched.
    dialog.SetVisible(false);
    if (!dialog.CreateOn(parent))
        return false;
    // Product "Echo" with mode "Global Settings" gives "Echo Global Settings"; an empty product
    // leaves the mode alone, without a leading space.
    Core::CCharString title(product);
    if (!title.IsEmpty())
        title.Append(" ");
    title.Append(mode);
    dialog.SetTitle(title.GetString());
    dialog.CenterOnScreen();
    dialog.DeSerialize(state);
    dialog.SetVisible(true);
    const bool accepted = dialog.Run();
    // Cleared first, so that no entry of the previous run survives beside the new ones. The state
    // is stored after Cancel as well, since it belongs to the dialog and not to the settings.
    state.Clear();
    dialog.Serialize(state);
    return accepted;
}


} // namespace

// These four actions are members because FillMainMenu adds them without ownership: they must
// outlive each menu that shows them, unlike the items built per opening.
CEditorMainMenu::CEditorMainMenu(CAudioPluginSkinGUI& editor)
    : m_Editor(editor),
      m_AboutAction(&editor.GetIsolationWidget().GetThreadInvoker(), &editor, &CAudioPluginSkinGUI::ShowAbout),
      m_UserManualAction(&editor, &CAudioPluginSkinGUI::OpenUserManual),
      m_CheckForUpdatesAction(&editor, &CAudioPluginSkinGUI::OpenUpdatesWebPage),
      m_LegalInformationAction(&editor, &CAudioPluginSkinGUI::OpenLegalInformation)
{
    m_AboutAction.GetInfo().SetName("About");
    m_UserManualAction.GetInfo().SetName("User Manual");
    m_CheckForUpdatesAction.GetInfo().SetName("Check for Updates");
    m_LegalInformationAction.GetInfo().SetName("Legal Information");
}

void CEditorMainMenu::SetMakerInformation(const char* companyName, const char* webSite)
{
    // Null is taken as empty. An empty web site removes the update and skin entries from the menu
    // and makes both page getters return false.
    m_MakerName.Assign(companyName ? companyName : "");
    m_MakerWebSite.Assign(webSite ? webSite : "");
    // A trailing slash is left to the page paths.
    while (m_MakerWebSite.GetLength() > 0 && m_MakerWebSite.GetString()[m_MakerWebSite.GetLength() - 1] == '/')
        m_MakerWebSite.AssignLeft(Core::CCharString(m_MakerWebSite), m_MakerWebSite.GetLength() - 1);
}

// The address is cleared first, so a false result also leaves an empty string behind. The site has
// no trailing slash by then, so the appended part supplies the only one.
bool CEditorMainMenu::GetSkinsWebPage(Core::CCharString& address) const
{
    address.Clear();
    if (m_MakerWebSite.IsEmpty())
        return false;
    address = m_MakerWebSite;
    address.Append("/Skins?plugin");
    return true;
}

bool CEditorMainMenu::GetUpdatesWebPage(Core::CCharString& address) const
{
    address.Clear();
    if (m_MakerWebSite.IsEmpty())
        return false;
    address = m_MakerWebSite;
    address.Append("/?plugin");
    return true;
}

void CEditorMainMenu::ShowMainMenu()
{
    // The trees outlive the menu, whose items point into them.
    SkinFolder factorySkins;
    SkinFolder userSkins;
    // Locals are destroyed in reverse order, so the menu must stay declared after the two trees to
    // go before them.
    GUI::CPopupMenu menu;
    FillMainMenu(menu, factorySkins, userSkins);
    m_Editor.PopUpMenu(menu);
}

// Fills the menu from the editor's current state. The trees belong to the caller because the skin
// items refer to paths stored in them; they are expected to be empty on entry, as the scan only
// adds to them.
void CEditorMainMenu::FillMainMenu(GUI::IMenu& menu, SkinFolder& factorySkins, SkinFolder& userSkins)
{
    CEditorSkinLoader& skin = m_Editor.GetSkinLoader();
    // Without a presets manager the submenu is left out together with its separator, so the menu
    // doesn't start with an empty line.
    if (m_Editor.GetConnections().GetPresetsManager())
    {
        GUI::CMenu* presets = new GUI::CMenu("Presets");
        m_Editor.GetPresets().FillPresetsMenu(*presets);
        menu.AddSubMenu(*presets, true);
        menu.AddSeparator();
    }

    GUI::CMenu* skins = new GUI::CMenu("Preset Skin");
    if (const IAudioPluginDataPath* paths = m_Editor.GetConnections().GetDataPath())
    {
        // The factory folder is read flat, while the user's folder is read with its first level of
        // sub-folders.
        const int found = ScanSkinFolder(paths->GetFactorySkinsFolder(), factorySkins, false) +
                          ScanSkinFolder(paths->GetUserSkinsFolder(), userSkins, true);
        if (found > 0)
        {
            // A separator follows only a group that added something, so an empty factory folder
            // doesn't leave a stray line at the top.
            if (AddSkinFolderItems(*skins, factorySkins) > 0)
                skins->AddSeparator();
            if (AddSkinFolderItems(*skins, userSkins) > 0)
                skins->AddSeparator();
        }
    }
    // While the global skin is in use the entry is checked and disabled: it shows the state and
    // can't be chosen again.
    const int useGlobal =
        AddMainMenuAction(*skins, &skin, &CEditorSkinLoader::UseGlobalSkin, "Use Global Skin", !skin.GetChoice().useGlobal);
    skins->SetItemChecked(useGlobal, skin.GetChoice().useGlobal);
    AddMainMenuAction(*skins, &skin, &CEditorSkinLoader::LoadSkinFileDialog, "Load...", true);
    skins->AddSeparator();
    // Offered only while the preset has a skin of its own, as the global skin needs no saving as
    // itself.
    AddMainMenuAction(*skins, &skin, &CEditorSkinLoader::SaveAsGlobalSkin, "Save As Global Skin", !skin.GetChoice().useGlobal);
    menu.AddSubMenu(*skins, true);

    menu.AddSeparator();
    // Undo and redo belong to the editor, so the menu takes no ownership; a null action just
    // leaves its entry out.
    if (DataModel::Objects::IConstAction* undo = m_Editor.GetUndoAction())
        menu.AddActionItem(*undo, false, nullptr);
    if (DataModel::Objects::IConstAction* redo = m_Editor.GetRedoAction())
        menu.AddActionItem(*redo, false, nullptr);
    menu.AddSeparator();

    // These two entries call this object and not the editor, so the menu object must still exist
    // when an item runs.
    AddMainMenuAction(menu, this, &CEditorMainMenu::ShowPresetSettings, "Preset Settings...", true);
    AddMainMenuAction(menu, this, &CEditorMainMenu::ShowGlobalSettings, "Global Settings...", true);
    menu.AddSeparator();

    // The file is looked up at each opening, so a manual that is not installed gets no entry.
    const IAudioPluginDataPath* paths = m_Editor.GetConnections().GetDataPath();
    if (paths && System::CFilePath::FileExists(paths->GetManualFile()))
        menu.AddActionItem(m_UserManualAction, false, nullptr);
    // Without the maker's web site there is no page to open: the two entries are left out.
    if (!m_MakerWebSite.IsEmpty())
    {
        menu.AddActionItem(m_CheckForUpdatesAction, false, nullptr);
        AddMainMenuAction(menu, this, &CEditorMainMenu::OpenSkinsWebPage, "Get More Skins", true);
    }
    menu.AddSeparator();
    if (paths && System::CFilePath::IsDirectory(paths->GetLegalFolder()))
        menu.AddActionItem(m_LegalInformationAction, false, nullptr);
    menu.AddActionItem(m_AboutAction, false, nullptr);
}

// Adds the skins of one folder to the tree and returns the number of skin files found, those in
// sub-folders included. A null or empty folder gives 0. The call for a sub-folder passes false,
// which ends the recursion after one level.
int CEditorMainMenu::ScanSkinFolder(const char* folder, SkinFolder& tree, bool subFolders)
{
    if (!folder || !*folder)
        return 0;
    int count = 0;
    System::CDirectoryWalker walker(folder);
    for (walker.First(); !walker.IsEnd(); walker.Next())
    {
        const char* entry = walker.GetName();
        // Without this the user scan would take the folder itself and its parent for sub-folders
        // and list their skins.
        if (std::strcmp(entry, ".") == 0 || std::strcmp(entry, "..") == 0)
            continue;
        Core::CCharString path(folder);
        AppendPathPart(path, entry);
        const Core::CCharString name = SkinDisplayName(entry);
        // Folders are sorted out before the extension is looked at, so a folder called "Night.xml"
        // is not offered as a skin file.
        if (System::CFilePath::IsDirectory(path.GetString()))
        {
            // Only the first level of sub-folders counts, and only for the user's skins.
            if (!subFolders)
                continue;
            SkinFolder node(name.GetString());
            const int found = ScanSkinFolder(path.GetString(), node, false);
            // A folder "blue" with two or more skins becomes a submenu "Blue". With a single
            // "skin.xml" it becomes one plain item that carries the folder's name, as "Skin" would
            // say little. With none it is left out.
            if (found >= 2)
                tree.AddSubFolder(name.GetString()) = node;
            else if (found == 1)
            {
                SkinFile file = node.GetItemVector()[0];
                file.name = name;
                tree.AddItem(file);
            }
            // Counts files and not menu entries: a sub-folder with three skins adds 3.
            count += found;
        }
        else if (HasSkinExtension(entry))
        {
            SkinFile file;
            file.name = name;
            file.path = path;
            tree.AddItem(file);
            ++count;
        }
    }
    return count;
}

// Sub-folders come first as submenus, then the folder's own files. The result counts the files at
// both levels, and the caller uses it to decide on a separator.
int CEditorMainMenu::AddSkinFolderItems(GUI::IMenu& menu, Containers::IFolder<SkinFile>& tree)
{
    int added = 0;
    Containers::IVector<Containers::IFolder<SkinFile>>& folders = tree.GetSubFolders();
    for (int i = 0; i < folders.GetCount(); ++i)
    {
        Containers::IFolder<SkinFile>& folder = folders.GetItem(i);
        GUI::CMenu* sub = new GUI::CMenu(folder.GetName());
        added += AddSkinFolderItems(*sub, folder);
        menu.AddSubMenu(*sub, true);
    }
    Containers::IVector<SkinFile>& files = tree.GetItems();
    for (int i = 0; i < files.GetCount(); ++i)
    {
        // Taken by reference, since the command below gets a pointer into this path: a local copy
        // would be gone before the user picks the item.
        SkinFile& file = files.GetItem(i);
        AddSkinMenuCommandItem(
            menu,
            new Core::TArgCommandWrapper<SkinSelectCommand>(&m_Editor.GetSkinLoader(), &CEditorSkinLoader::SelectSkinFile,
                                                            file.path.GetString()),
            file.name.GetString());
        ++added;
    }
    return added;
}








// ---- Information ----

void CEditorMainMenu::MakeAboutText(Core::CCharString& title, Core::CCharString& text)
{
    const DSP::IConstFilterProductInfo* info = m_Editor.GetConnections().GetProductInfo();
    // A missing product information, a null name and an empty name all lead to the same
    // substitute, so the title never ends in a bare "About ".
    const char* product = info && info->GetName() && *info->GetName() ? info->GetName() : kUnnamedProduct;
    title = "About ";
    title.Append(product);
    text = product;
    if (info)
    {
        text.Append(" (v");
        text.Append(info->GetVersion() ? info->GetVersion() : "");
        text.Append(")");
    }
    // The web site is shown only beside a maker's name; without the name both are dropped.
    if (!m_MakerName.IsEmpty())
    {
        text.Append("\nby ");
        text.Append(m_MakerName);
        if (!m_MakerWebSite.IsEmpty())
        {
            text.Append(" (");
            text.Append(m_MakerWebSite);
            text.Append(")");
        }
    }
    text.Append("\n");
    const struct
    {
        const char* label;
        const char* value;
    } skinLines[] = {{"\nSkin: ", m_Editor.GetSkinWindow().GetName()},
                     {"\nSkin design: ", m_Editor.GetSkinWindow().GetAuthor()},
                     {"\nSkin comment: ", m_Editor.GetSkinWindow().GetComment()}};
    for (const auto& line : skinLines)
    {
        // An empty or null value drops its label too. A skin with only a name gives the "Skin: "
        // line and neither of the other two.
        if (line.value && *line.value)
        {
            text.Append(line.label);
            text.Append(line.value);
        }
    }
    text.Append("\nSkinning engine version: ");
    text.Append(AppEngine::CSkinUIFactory::GetSkinFormatVersion());
    if (info)
    {
        text.Append("\n");
        text.Append("\nCopyright ");
        text.Append(info->GetCopyright() ? info->GetCopyright() : "");
    }
}

// Prefers the dialog built from the plug-in's about file. When that file is missing or the
// dialog's window can't be created, control falls through to the plain message box with the text
// of MakeAboutText.
void CEditorMainMenu::ShowAbout()
{
    const IAudioPluginDataPath* paths = m_Editor.GetConnections().GetDataPath();
    if (paths && System::CFilePath::FileExists(paths->GetAboutFile()))
    {
        std::unique_ptr<AppEngine::CGUISkinAboutDialog> dialog(new AppEngine::CGUISkinAboutDialog(paths->GetAboutFile()));
        dialog->SetVisible(false);
        if (const DSP::IConstFilterProductInfo* info = m_Editor.GetConnections().GetProductInfo())
        {
            dialog->SetProductInfo(*info);
            const char* name = m_Editor.GetSkinWindow().GetName();
            const char* author = m_Editor.GetSkinWindow().GetAuthor();
            // The dialog always gets a text for these variables, so a skin without a name or
            // author shows a substitute rather than an empty place.
            dialog->SetSkinVariable("SKIN_NAME", name && *name ? name : "No Name");
            dialog->SetSkinVariable("SKIN_AUTHOR", author && *author ? author : "Unknown");
            dialog->SetSkinVariable("SKIN_ENGINE_VERSION", AppEngine::CSkinUIFactory::GetSkinFormatVersion());
        }
        // The skin window is the first choice as parent and the isolation widget the second. If
        // neither exists the flag stays false and the message box is shown.
        bool created = false;
        if (m_Editor.GetSkinWindow().IsCreated())
            created = dialog->CreateOn(m_Editor.GetSkinWindow());
        else if (m_Editor.GetIsolationWidget().IsCreated())
            created = dialog->CreateOn(m_Editor.GetIsolationWidget());
        if (created)
        {
            dialog->CenterOnScreen();
            dialog->SetVisible(true);
            // The dialog is owned by this block, so it is released after the modal run returns.
            dialog->ShowModal();
            return;
        }
    }
    Core::CCharString title;
    Core::CCharString text;
    MakeAboutText(title, text);
    GUI::ShowInfoMessageBox(m_Editor.GetMessageParent(), text.GetString(), title.GetString());
}

void CEditorMainMenu::OpenSkinsWebPage()
{
    Core::CCharString address;
    // Without a web site the getter returns false and nothing happens, not even a warning: only a
    // failed attempt to open the page is logged.
    if (GetSkinsWebPage(address) && !System::OpenWithApplication(address.GetString(), nullptr))
        m_Editor.GetMessageLog().AddMessage(Core::IMessageLog::kWarning, "Could not open the skins web page.", 0);
}

void CEditorMainMenu::OpenUpdatesWebPage()
{
    Core::CCharString address;
    if (GetUpdatesWebPage(address) && !System::OpenWithApplication(address.GetString(), nullptr))
        m_Editor.GetMessageLog().AddMessage(Core::IMessageLog::kWarning, "Could not open the updates web page.", 0);
}

void CEditorMainMenu::OpenUserManual()
{
    const IAudioPluginDataPath* paths = m_Editor.GetConnections().GetDataPath();
    // Asked again although the menu has checked it, because the action can also run after the file
    // has gone.
    if (!paths || !System::CFilePath::FileExists(paths->GetManualFile()))
        return;
    if (!System::OpenWithApplication(paths->GetManualFile(), nullptr))
        m_Editor.GetMessageLog().AddMessage(Core::IMessageLog::kWarning, "Could not open the user manual.", 0);
}

void CEditorMainMenu::OpenLegalInformation()
{
    const IAudioPluginDataPath* paths = m_Editor.GetConnections().GetDataPath();
    // What is opened is a folder, hence the directory test where the manual has a file test.
    if (!paths || !System::CFilePath::IsDirectory(paths->GetLegalFolder()))
        return;
    if (!System::OpenWithApplication(paths->GetLegalFolder(), nullptr))
        m_Editor.GetMessageLog().AddMessage(Core::IMessageLog::kWarning, "Could not open the legal information.", 0);
}

// Edits the settings of the current preset. Up to Ok all values live in local copies, so Cancel or
// a dialog that can't be created returns without touching the instance.
void CEditorMainMenu::ShowPresetSettings()
{
    CEditorSkinLoader& skin = m_Editor.GetSkinLoader();
    IMIDIController* midi = m_Editor.GetConnections().GetMIDIController();
    // The dialog can't be built without the controller message proxy, and it needs a created
    // widget as parent; if one of these is missing the entry does nothing.
    if (!midi || !m_Editor.GetCCMessageProxy() || !m_Editor.GetIsolationWidget().IsCreated())
        return;
    CMIDICCSettings inputSettings;
    CMIDICCSettings outputSettings;
    CopyMIDICCSettingValues(inputSettings, midi->GetInputCCSettings());
    CopyMIDICCSettingValues(outputSettings, midi->GetOutputCCSettings());
    Core::TIValue<bool>* inputFlag = m_Editor.GetConnections().GetUseGlobalInputCCSettings();
    Core::TIValue<bool>* outputFlag = m_Editor.GetConnections().GetUseGlobalOutputCCSettings();
    Core::TValue<bool> inputUseGlobal(ReadUseGlobalFlag(inputFlag));
    Core::TValue<bool> outputUseGlobal(ReadUseGlobalFlag(outputFlag));
    Core::TValue<bool> useGlobalSkin(skin.GetChoice().useGlobal);
    DataModel::CCaptureText skinText(skin.GetChoice().path.GetString());
    CConstParamsView inputParams(m_Editor.GetConnections().GetInputParams());
    CConstParamsView outputParams(m_Editor.GetConnections().GetOutputParams());

    // The inner block destroys the dialog before its values are applied, so its window is gone
    // before a skin load changes the window it was opened on.
    bool accepted = false;
    {
        // The null stands for the refresh rate, which is a global value only. ShowGlobalSettings
        // does the reverse: it passes the rate and leaves out the three "use global" switches.
        CPluginSettingsDialog dialog(*m_Editor.GetCCMessageProxy(), skinText, inputParams, inputSettings, outputParams,
                                     outputSettings, nullptr, &useGlobalSkin, &inputUseGlobal, &outputUseGlobal);
        const DSP::IConstFilterProductInfo* info = m_Editor.GetConnections().GetProductInfo();
        GUI::IWidget& parent = m_Editor.GetSkinWindow().IsCreated() ? static_cast<GUI::IWidget&>(m_Editor.GetSkinWindow()) : m_Editor.GetIsolationWidget();
        accepted = RunPluginSettingsDialog(dialog, parent, info && info->GetName() ? info->GetName() : "",
                                           "Current Preset Settings", m_PresetSettingsDialogState);
    }
    if (!accepted)
        return;

    IAudioPluginDefaultSettings* settings = m_Editor.GetConnections().GetDefaultSettings();
    // Input and output are decided separately. With its own settings a direction takes the
    // dialog's values; with the global ones it takes the saved defaults, and without a defaults
    // object the live settings stay as they are.
    if (!inputUseGlobal.GetValue())
        CopyMIDICCSettings(inputSettings, midi->GetInputCCSettings());
    else if (settings)
        settings->GetInputCCSettings(midi->GetInputCCSettings());
    if (!outputUseGlobal.GetValue())
        CopyMIDICCSettings(outputSettings, midi->GetOutputCCSettings());
    else if (settings)
        settings->GetOutputCCSettings(midi->GetOutputCCSettings());
    // The flags are optional connections, so each is written only if it exists.
    if (inputFlag)
        inputFlag->SetValue(inputUseGlobal.GetValue());
    if (outputFlag)
        outputFlag->SetValue(outputUseGlobal.GetValue());

    if (useGlobalSkin.GetValue())
    {
        skin.GetChoice().useGlobal = true;
        Core::CCharString global;
        // A reload is worth it only if a global skin exists, differs from the path in use and has
        // a window to appear in. Otherwise just the switch to the global skin is stored.
        if (skin.GetGlobalSkinFile(global) && global != skin.GetChoice().path && m_Editor.GetSkinWindow().IsCreated())
        {
            skin.GetChoice().path = global;
            skin.GetChoice().unconfirmed = false;
            skin.LoadSkin();
        }
    }
    else if (skin.GetChoice().path != skinText.GetValue() && m_Editor.GetSkinWindow().IsCreated())
        // The user's own choice: it may lie anywhere, and a failure keeps the skin shown before.
        skin.LoadChosenSkin(skinText.GetValue());
    else
        skin.GetChoice().useGlobal = false;

    // Runs after each Ok, even when no value differs. The flag comes first, since it is part of
    // the state the snapshot saves.
    m_Editor.GetChangeTracker().SetChangedSincePresetLoaded(true);
    m_Editor.GetChangeTracker().SaveUndoSnapshot();
    m_Editor.NotifyStateChanged();
}

// Edits the defaults shared through the settings object. It needs that object in addition to what
// the preset dialog requires, because there is nowhere else to store the values.
void CEditorMainMenu::ShowGlobalSettings()
{
    CEditorSkinLoader& skin = m_Editor.GetSkinLoader();
    IAudioPluginDefaultSettings* settings = m_Editor.GetConnections().GetDefaultSettings();
    if (!settings || !m_Editor.GetConnections().GetMIDIController() || !m_Editor.GetCCMessageProxy() || !m_Editor.GetIsolationWidget().IsCreated())
        return;
    // Sized by the number of parameters, so that there is an entry for each before the defaults
    // are read into it.
    CMIDICCSettings inputSettings(SettingsParamCount(m_Editor.GetConnections().GetInputParams()));
    CMIDICCSettings outputSettings(SettingsParamCount(m_Editor.GetConnections().GetOutputParams()));
    settings->GetInputCCSettings(inputSettings);
    settings->GetOutputCCSettings(outputSettings);
    Core::TValue<double> refreshRate(settings->GetOutputRefreshRate());
    Core::CCharString global;
    skin.GetGlobalSkinFile(global);
    DataModel::CCaptureText skinText(global.GetString());
    CConstParamsView inputParams(m_Editor.GetConnections().GetInputParams());
    CConstParamsView outputParams(m_Editor.GetConnections().GetOutputParams());

    bool accepted = false;
    {
        CPluginSettingsDialog dialog(*m_Editor.GetCCMessageProxy(), skinText, inputParams, inputSettings, outputParams,
                                     outputSettings, &refreshRate, nullptr, nullptr, nullptr);
        const DSP::IConstFilterProductInfo* info = m_Editor.GetConnections().GetProductInfo();
        GUI::IWidget& parent = m_Editor.GetSkinWindow().IsCreated() ? static_cast<GUI::IWidget&>(m_Editor.GetSkinWindow()) : m_Editor.GetIsolationWidget();
        accepted = RunPluginSettingsDialog(dialog, parent, info && info->GetName() ? info->GetName() : "",
                                           "Global Settings", m_GlobalSettingsDialogState);
    }
    if (!accepted)
        return;

    // The new values go into the settings object before the save. If saving fails the user is told
    // and the error is logged, but the values stay in the object and the skin below is still
    // changed.
    settings->SetInputCCSettings(inputSettings);
    settings->SetOutputCCSettings(outputSettings);
    settings->SetSkinFile(skinText.GetValue());
    settings->SetOutputRefreshRate(refreshRate.GetValue());
    if (!settings->Save())
    {
        GUI::ShowErrorMessageBox(m_Editor.GetMessageParent(), kGlobalSettingsSaveFailedText, kGlobalSettingsSaveFailedTitle);
        m_Editor.GetMessageLog().AddMessage(Core::IMessageLog::kError, kGlobalSettingsSaveFailedText, 0);
    }
    // Only an editor that follows the global skin reloads, and only if the path really changed; a
    // preset with its own skin keeps it.
    if (skin.GetChoice().useGlobal && skin.GetChoice().path != skinText.GetValue() && m_Editor.GetSkinWindow().IsCreated())
    {
        skin.GetChoice().path = skinText.GetValue();
        // The user has just named this skin in the dialog, so LoadSkin need not ask for agreement.
        skin.GetChoice().unconfirmed = false;
        skin.LoadSkin();
        // Marked and recorded only in this branch: new defaults alone don't change the preset,
        // while another skin on screen does.
        m_Editor.GetChangeTracker().SetChangedSincePresetLoaded(true);
        m_Editor.GetChangeTracker().SaveUndoSnapshot();
    }
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
