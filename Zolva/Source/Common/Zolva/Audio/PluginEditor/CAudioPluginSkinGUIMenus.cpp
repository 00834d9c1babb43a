// The main menu of the editor (also the skin window's fallback context menu): the presets menu, the skin choice
// for the current preset with the factory and user skins, undo and redo, the two settings dialogs and the
// information entries (user manual, updates page, skins page, legal information, about box).

#include "Zolva/Audio/PluginEditor/CAudioPluginSkinGUI.h"

#include "Zolva/Audio/DSP/Properties/IConstFilterProductInfo.h"
#include "Zolva/Audio/Plugin/IAudioPluginDataPath.h"
#include "Zolva/Audio/Plugin/IAudioPluginDefaultSettings.h"
#include "Zolva/Core/Core/Commands/TArgCommand.h"
#include "Zolva/Core/Core/Commands/TArgCommandWrapper.h"
#include "Zolva/Core/System/CDirectoryWalker.h"
#include "Zolva/Core/System/CFilePath.h"
#include "Zolva/Core/System/OpenWithApplication.h"
#include "Zolva/DataModel/Objects/Actions/CAction.h"
#include "Zolva/GUI/Mac/MessageBoxes.h"
#include "Zolva/GUI/Mac/SystemServices.h"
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

// Binds one skin path to an editor operation, so that a single method, SelectSkinFile, serves
// every skin item of the menu. MainMenuAction wraps operations that take no argument.
typedef Core::TArgCommand<CAudioPluginSkinGUI, const char*> SkinSelectCommand;
typedef DataModel::Objects::TActionWrapper<CAudioPluginSkinGUI> MainMenuAction;

// The dot belongs to the constant because HasSkinExtension compares it with the text from the last
// dot onwards.
const char kSkinMenuExtension[] = ".xml";
const char kChosenSkinFailedText[] = "Could not load skin file. The skin shown before is kept.";
const char kChosenSkinFailedTitle[] = "Error";
// Stands in for the product name in the about text when there is no product info or its name is
// null or empty.
const char kUnnamedProduct[] = "This Plug-in";

// The menu shows a skin file or folder by its name without extension, its first letter upper-cased.
Core::CCharString SkinDisplayName(const char* entry)
{
    Core::CCharString name(entry);
    // Only the last dot splits off the extension: "dark.blue.xml" gives "Dark.blue". A dot at the
    // very start is no extension, so ".hidden" keeps its whole name instead of becoming empty.
    const char* dot = std::strrchr(entry, '.');
    if (dot && dot != entry)
        name.AssignLeft(Core::CCharString(entry), static_cast<int>(dot - entry));
    if (name.GetLength() > 0)
    {
        char* data = name.GetData();
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which a plain char can hold for bytes of non-ASCII names.
        data[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(data[0])));
    }
    return name;
}

// Judges by the last extension and by exact case: "a.xml" passes, "a.xml.bak" and "a.XML" do not.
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
int AddMainMenuAction(GUI::IMenu& menu, CAudioPluginSkinGUI* editor, void (CAudioPluginSkinGUI::*operation)(),
                      const char* label, bool enabled)
{
    MainMenuAction* action = new MainMenuAction(editor, operation);
    action->GetInfo().SetName(label);
    action->SetEnabled(enabled);
    // The returned item index is what FillMainMenu uses to set the check mark of the global skin
    // item.
    return menu.AddActionItem(*action, true, nullptr);
}

// Puts exactly one slash between the parts when the path lacks one: "/a" and "/a/" both give
// "/a/b" for "b". An empty path gets no slash, so a relative part does not turn into an absolute
// one.
void AppendPathPart(Core::CCharString& path, const char* part)
{
    if (path.GetLength() > 0 && path.GetString()[path.GetLength() - 1] != '/')
        path.Append("/");
    path.Append(part);
}

} // namespace

// Null counts as empty. An empty web site is the signal the rest of the class tests: the page
// getters then return false, the menu leaves out its two web entries and the about text omits the
// site.
void CAudioPluginSkinGUI::SetMakerInformation(const char* companyName, const char* webSite)
{
    m_MakerName.Assign(companyName ? companyName : "");
    m_MakerWebSite.Assign(webSite ? webSite : "");
    // A trailing slash is left to the page paths.
    while (m_MakerWebSite.GetLength() > 0 && m_MakerWebSite.GetString()[m_MakerWebSite.GetLength() - 1] == '/')
        m_MakerWebSite.AssignLeft(Core::CCharString(m_MakerWebSite), m_MakerWebSite.GetLength() - 1);
}

// Returns false with the address cleared when no web site is set, so a caller never sees a stale
// address. SetMakerInformation has stripped the trailing slashes, hence the page path brings its
// own.
bool CAudioPluginSkinGUI::GetSkinsWebPage(Core::CCharString& address) const
{
    address.Clear();
    if (m_MakerWebSite.IsEmpty())
        return false;
    address = m_MakerWebSite;
    address.Append("/Skins?plugin");
    return true;
}

// Same contract as GetSkinsWebPage: false and an empty address without a web site.
bool CAudioPluginSkinGUI::GetUpdatesWebPage(Core::CCharString& address) const
{
    address.Clear();
    if (m_MakerWebSite.IsEmpty())
        return false;
    address = m_MakerWebSite;
    address.Append("/?plugin");
    return true;
}

void CAudioPluginSkinGUI::ShowMainMenu()
{
    // The trees outlive the menu, whose items point into them.
    SkinFolder factorySkins;
    SkinFolder userSkins;
    // Declared after the two trees because locals are destroyed in reverse order: the menu goes
    // first, while the paths its items use still exist.
    GUI::CPopupMenu menu;
    FillMainMenu(menu, factorySkins, userSkins);
    // The skin window is the preferred anchor. The isolation view serves when no skin window
    // exists, and with neither of them the menu is dropped without being shown.
    if (m_SkinWindow.IsCreated())
        menu.Show(m_SkinWindow, GUI::GetMouseScreenPosition());
    else if (m_IsolationWidget.IsCreated())
        menu.Show(m_IsolationWidget, GUI::GetMouseScreenPosition());
}

// Builds the whole menu anew for each opening, so enabled states, check marks and the skin lists
// reflect the current fields and folders. The caller supplies the trees and must keep them alive
// as long as the menu. Ownership follows the flag passed with each item: true for objects made
// here, false for the editor's member actions, which outlive the menu.
void CAudioPluginSkinGUI::FillMainMenu(GUI::IMenu& menu, SkinFolder& factorySkins, SkinFolder& userSkins)
{
    if (m_Connections.GetPresetsManager())
    {
        GUI::CMenu* presets = new GUI::CMenu("Presets");
        FillPresetsMenu(*presets);
        menu.AddSubMenu(*presets, true);
        menu.AddSeparator();
    }

    GUI::CMenu* skins = new GUI::CMenu("Preset Skin");
    if (const IAudioPluginDataPath* paths = m_Connections.GetDataPath())
    {
        // Factory skins are scanned flat, the user's with one level of sub-folders.
        const int found = ScanSkinFolder(paths->GetFactorySkinsFolder(), factorySkins, false) +
                          ScanSkinFolder(paths->GetUserSkinsFolder(), userSkins, true);
        if (found > 0)
        {
            // Each list brings its own separator only when it added something, so an empty folder
            // leaves no doubled line above "Use Global Skin".
            if (AddSkinFolderItems(*skins, factorySkins) > 0)
                skins->AddSeparator();
            if (AddSkinFolderItems(*skins, userSkins) > 0)
                skins->AddSeparator();
        }
    }
    // Enabled and checked are opposites here: while the global skin is in use the item is checked
    // and greyed out, otherwise it is unchecked and can be chosen.
    const int useGlobal =
        AddMainMenuAction(*skins, this, &CAudioPluginSkinGUI::UseGlobalSkin, "Use Global Skin", !m_UseGlobalSkin);
    skins->SetItemChecked(useGlobal, m_UseGlobalSkin);
    AddMainMenuAction(*skins, this, &CAudioPluginSkinGUI::LoadSkinFileDialog, "Load...", true);
    skins->AddSeparator();
    AddMainMenuAction(*skins, this, &CAudioPluginSkinGUI::SaveAsGlobalSkin, "Save As Global Skin", !m_UseGlobalSkin);
    menu.AddSubMenu(*skins, true);

    menu.AddSeparator();
    // The undo and redo actions are optional members, so each may be missing. They are added as
    // not owned because the editor keeps them in its unique_ptrs.
    if (m_pUndoAction)
        menu.AddActionItem(*m_pUndoAction, false, nullptr);
    if (m_pRedoAction)
        menu.AddActionItem(*m_pRedoAction, false, nullptr);
    menu.AddSeparator();

    AddMainMenuAction(menu, this, &CAudioPluginSkinGUI::ShowPresetSettings, "Preset Settings...", true);
    AddMainMenuAction(menu, this, &CAudioPluginSkinGUI::ShowGlobalSettings, "Global Settings...", true);
    menu.AddSeparator();

    const IAudioPluginDataPath* paths = m_Connections.GetDataPath();
    // The entry appears only if the file is there at this moment; OpenUserManual tests again,
    // since the file may vanish while the menu is open.
    if (paths && System::CFilePath::FileExists(paths->GetManualFile()))
        menu.AddActionItem(m_UserManualAction, false, nullptr);
    // Without the maker's web site there is no page to open: the two entries are left out.
    if (!m_MakerWebSite.IsEmpty())
    {
        menu.AddActionItem(m_CheckForUpdatesAction, false, nullptr);
        AddMainMenuAction(menu, this, &CAudioPluginSkinGUI::OpenSkinsWebPage, "Get More Skins", true);
    }
    menu.AddSeparator();
    if (paths && System::CFilePath::IsDirectory(paths->GetLegalFolder()))
        menu.AddActionItem(m_LegalInformationAction, false, nullptr);
    menu.AddActionItem(m_AboutAction, false, nullptr);
}

// Fills the tree with the skins of one folder and returns how many were found, those in
// sub-folders included. With subFolders, a folder holding a.xml, a sub-folder of one skin and
// another of three returns 5: the tree gets two items and one sub-folder. A null or empty path
// returns 0 and leaves the tree untouched.
int CAudioPluginSkinGUI::ScanSkinFolder(const char* folder, SkinFolder& tree, bool subFolders)
{
    if (!folder || !*folder)
        return 0;
    int count = 0;
    System::CDirectoryWalker walker(folder);
    for (walker.First(); !walker.IsEnd(); walker.Next())
    {
        const char* entry = walker.GetName();
        // Both names are directories, so without this skip a scan with sub-folders would list the
        // folder itself again and the skins of its parent.
        if (std::strcmp(entry, ".") == 0 || std::strcmp(entry, "..") == 0)
            continue;
        Core::CCharString path(folder);
        AppendPathPart(path, entry);
        const Core::CCharString name = SkinDisplayName(entry);
        if (System::CFilePath::IsDirectory(path.GetString()))
        {
            // Only the first level of sub-folders counts, and only for the user's skins.
            if (!subFolders)
                continue;
            // Scanned into a separate node first, because the number of skins decides whether it
            // becomes a sub-folder, a single item or, with none found, nothing.
            SkinFolder node(name.GetString());
            // Passing false ends the recursion after one level, so the depth of the user's folders
            // does not matter.
            const int found = ScanSkinFolder(path.GetString(), node, false);
            if (found >= 2)
                tree.AddSubFolder(name.GetString()) = node;
            else if (found == 1)
            {
                // The inner scan ran without sub-folders, so its one skin is sure to be in the
                // node's own item list and index 0 is valid. The skin takes the folder's name, as
                // a sub-menu with a single entry would only add a step.
                SkinFile file = node.GetItemVector()[0];
                file.name = name;
                tree.AddItem(file);
            }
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

// Adds sub-folders first, each as a sub-menu filled by recursion, then the tree's own files. The
// result counts the skin items at all levels, not the sub-menus, so 0 means there was nothing to
// show.
int CAudioPluginSkinGUI::AddSkinFolderItems(GUI::IMenu& menu, Containers::IFolder<SkinFile>& tree)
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
        SkinFile& file = files.GetItem(i);
        AddSkinMenuCommandItem(
            menu,
            new Core::TArgCommandWrapper<SkinSelectCommand>(this, &CAudioPluginSkinGUI::SelectSkinFile,
                                                            file.path.GetString()),
            file.name.GetString());
        ++added;
    }
    return added;
}

// ---- Skin commands ----

bool CAudioPluginSkinGUI::LoadChosenSkin(const char* path)
{
    // The two fields are kept because OpenSkin takes no arguments: the choice has to be written
    // into the fields before the load, and put back if it fails.
    const Core::CCharString previousPath = m_SkinFilePath;
    const bool previousGlobal = m_UseGlobalSkin;
    // Copied before m_SkinFilePath changes, so the text stays valid for the failure report even if
    // the caller's pointer refers to that field.
    const Core::CCharString chosen(path ? path : "");
    m_SkinFilePath = chosen;
    m_UseGlobalSkin = false;
    m_SkinPathUnconfirmed = false;
    if (OpenSkin())
        return true;

    ReportSkinFailure(kChosenSkinFailedText, kChosenSkinFailedTitle, chosen.GetString());
    m_SkinFilePath = previousPath;
    m_UseGlobalSkin = previousGlobal;
    // The skin shown before comes back; should it fail now, the whole fallback chain runs.
    if (!OpenSkin())
        LoadSkin();
    // False tells that the chosen skin was not loaded, even when the earlier one came back, so
    // SelectSkinFile records no change.
    return false;
}

// Common end of a successful skin choice. The callers read the position before the load and hand
// it in here, which keeps the window where the user had it. The snapshot comes last so that it is
// taken with the position and the changed flag already set.
void CAudioPluginSkinGUI::RecordSkinChange(const Core::C2DPoint& windowPosition)
{
    m_SkinWindow.SetPosition(windowPosition);
    SetChangedSincePresetLoaded(true);
    SaveUndoSnapshot();
}

void CAudioPluginSkinGUI::SelectSkinFile(const char* path)
{
    // Without the isolation view there is nothing to show a skin in, so the choice is ignored and
    // the fields stay as they are.
    if (!path || !*path || !m_IsolationWidget.IsCreated())
        return;
    const Core::C2DPoint position = m_SkinWindow.GetPosition();
    if (LoadChosenSkin(path))
        RecordSkinChange(position);
}

void CAudioPluginSkinGUI::LoadSkinFileDialog()
{
    if (!m_IsolationWidget.IsCreated())
        return;
    // Remembered before the dialog, because both the flag below and ChooseSkinFile can alter these
    // fields.
    const Core::CCharString previousPath = m_SkinFilePath;
    const bool previousGlobal = m_UseGlobalSkin;
    const Core::C2DPoint position = m_SkinWindow.GetPosition();
    m_UseGlobalSkin = false;
    const bool loaded = ChooseSkinFile();
    // A plain cancel leaves the path equal to the previous one, so the skin on screen is not
    // reloaded and only the flag is restored further down.
    if (!loaded && m_SkinFilePath != previousPath)
    {
        // A chosen file failed and the user then cancelled: the skin shown before comes back.
        m_SkinFilePath = previousPath;
        // Restored before OpenSkin rather than left to the assignment below, so that the reload
        // runs with the same path and flag as before the dialog.
        m_UseGlobalSkin = previousGlobal;
        if (!OpenSkin())
            LoadSkin();
    }
    m_UseGlobalSkin = loaded ? false : previousGlobal;
    if (loaded)
        RecordSkinChange(position);
}

void CAudioPluginSkinGUI::UseGlobalSkin()
{
    if (m_UseGlobalSkin)
        return;
    m_UseGlobalSkin = true;
    Core::CCharString global;
    // When no global skin file is available, or it is the file already in use, only the flag
    // changes: no reload, no changed mark and no undo snapshot.
    if (!GetGlobalSkinFile(global) || global == m_SkinFilePath)
        return;
    m_SkinFilePath = global;
    m_SkinPathUnconfirmed = false;
    // While the view is closed only the fields change; the changed mark and the snapshot below are
    // made in either case.
    if (m_IsolationWidget.IsCreated())
        LoadSkin();
    SetChangedSincePresetLoaded(true);
    SaveUndoSnapshot();
}

void CAudioPluginSkinGUI::SaveAsGlobalSkin()
{
    IAudioPluginDefaultSettings* settings = m_Connections.GetDefaultSettings();
    if (!settings)
        return;
    // Has to come before the next assignment, as the argument reads the flag that the assignment
    // overwrites. The menu offers this entry only while the flag is false, which makes the
    // argument true.
    SetChangedSincePresetLoaded(!m_UseGlobalSkin);
    m_UseGlobalSkin = true;
    Core::CCharString global;
    GetGlobalSkinFile(global);
    // The settings are written and saved only if the stored global skin differs from the current
    // one.
    if (global != m_SkinFilePath)
    {
        settings->SetSkinFile(m_SkinFilePath.GetString());
        settings->Save();
    }
}

// ---- Information ----

void CAudioPluginSkinGUI::MakeAboutText(Core::CCharString& title, Core::CCharString& text)
{
    const DSP::IConstFilterProductInfo* info = m_Connections.GetProductInfo();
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
    } skinLines[] = {{"\nSkin: ", m_SkinWindow.GetName()},
                     {"\nSkin design: ", m_SkinWindow.GetAuthor()},
                     {"\nSkin comment: ", m_SkinWindow.GetComment()}};
    for (const auto& line : skinLines)
    {
        // A skin that leaves one of these fields null or empty loses the whole line, label
        // included.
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

// Tries the skinned dialog first and falls back to a message box when the about file is missing,
// no view exists to create the dialog on, or its creation fails.
void CAudioPluginSkinGUI::ShowAbout()
{
    const IAudioPluginDataPath* paths = m_Connections.GetDataPath();
    if (paths && System::CFilePath::FileExists(paths->GetAboutFile()))
    {
        std::unique_ptr<AppEngine::CGUISkinAboutDialog> dialog(new AppEngine::CGUISkinAboutDialog(paths->GetAboutFile()));
        // Kept hidden until it has been created and centred, so that it does not appear in one
        // place and then jump to another.
        dialog->SetVisible(false);
        if (const DSP::IConstFilterProductInfo* info = m_Connections.GetProductInfo())
        {
            dialog->SetProductInfo(*info);
            const char* name = m_SkinWindow.GetName();
            const char* author = m_SkinWindow.GetAuthor();
            // The skinned dialog gets placeholder words for a missing name or author, unlike the
            // plain text, which drops those lines.
            dialog->SetSkinVariable("SKIN_NAME", name && *name ? name : "No Name");
            dialog->SetSkinVariable("SKIN_AUTHOR", author && *author ? author : "Unknown");
            dialog->SetSkinVariable("SKIN_ENGINE_VERSION", AppEngine::CSkinUIFactory::GetSkinFormatVersion());
        }
        bool created = false;
        if (m_SkinWindow.IsCreated())
            created = dialog->CreateOn(m_SkinWindow);
        else if (m_IsolationWidget.IsCreated())
            created = dialog->CreateOn(m_IsolationWidget);
        // A dialog that was not created is released by the unique_ptr at the end of this block,
        // and control goes on to the message box.
        if (created)
        {
            dialog->CenterOnScreen();
            dialog->SetVisible(true);
            dialog->ShowModal();
            return;
        }
    }
    Core::CCharString title;
    Core::CCharString text;
    MakeAboutText(title, text);
    GUI::ShowInfoMessageBox(GetMessageParent(), text.GetString(), title.GetString());
}

void CAudioPluginSkinGUI::OpenSkinsWebPage()
{
    Core::CCharString address;
    // Without a web site the first test fails and nothing is opened or logged; the warning is only
    // for a page that could not be opened.
    if (GetSkinsWebPage(address) && !System::OpenWithApplication(address.GetString(), nullptr))
        m_MessageLog.AddMessage(Core::IMessageLog::kWarning, "Could not open the skins web page.", 0);
}

void CAudioPluginSkinGUI::OpenUpdatesWebPage()
{
    Core::CCharString address;
    if (GetUpdatesWebPage(address) && !System::OpenWithApplication(address.GetString(), nullptr))
        m_MessageLog.AddMessage(Core::IMessageLog::kWarning, "Could not open the updates web page.", 0);
}

void CAudioPluginSkinGUI::OpenUserManual()
{
    const IAudioPluginDataPath* paths = m_Connections.GetDataPath();
    // A missing manual ends the call quietly, while a manual that exists but cannot be opened is
    // logged.
    if (!paths || !System::CFilePath::FileExists(paths->GetManualFile()))
        return;
    if (!System::OpenWithApplication(paths->GetManualFile(), nullptr))
        m_MessageLog.AddMessage(Core::IMessageLog::kWarning, "Could not open the user manual.", 0);
}

void CAudioPluginSkinGUI::OpenLegalInformation()
{
    const IAudioPluginDataPath* paths = m_Connections.GetDataPath();
    // The legal information is a folder, hence IsDirectory where the manual uses FileExists. The
    // same test decides whether FillMainMenu adds the entry.
    if (!paths || !System::CFilePath::IsDirectory(paths->GetLegalFolder()))
        return;
    if (!System::OpenWithApplication(paths->GetLegalFolder(), nullptr))
        m_MessageLog.AddMessage(Core::IMessageLog::kWarning, "Could not open the legal information.", 0);
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
