/*
 * Fills a menu with the files of a list of folders, one sub-menu per directory, and writes the
 * chosen file to the attached parameters. A refresh walks the folders and gives each accepted file
 * an index into one flat list; the menu actions and the selection parameter both refer to files by
 * that index. A click goes straight to the selection step, while a change of the selection
 * parameter from elsewhere arrives through its event and ends in the same step. Changed folders,
 * file types or root show only after the next refresh.
 */
#include "Zolva/SkinEngine/GUI/Handler/Menus/CDirectoryMenuBuilder.h"

#include "Zolva/Core/Core/Commands/TArgCommand.h"
#include "Zolva/Core/Core/Commands/TArgCommandWrapper.h"
#include "Zolva/Core/Core/Events/INotify.h"
#include "Zolva/Core/System/CDirectoryWalker.h"
#include "Zolva/Core/System/CFilePath.h"
#include "Zolva/DataModel/Objects/Actions/CAction.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/GUI/Menus/CMenu.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <sys/stat.h>

namespace Zolva {
namespace AppEngine {

namespace {

// "\" to "/", runs of "/" to one, trailing "/" dropped (the root "/" stays).
std::string NormalizedMenuFolder(const char* folder)
{
    // For example, "Presets\\Bass//" becomes "Presets/Bass", and a null folder becomes an empty
    // path.
    System::CFilePath path(folder ? folder : "");
    path.Normalize();
    if (path.GetLength() > 1)
        path.RemoveTrailingSeparators();
    return path.GetString();
}

// The folder's device and inode, symbolic links followed; false when it is not a folder that exists.
bool GetMenuFolderId(const char* path, std::pair<dev_t, ino_t>& id)
{
    struct stat info;
    if (stat(path, &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    id = std::make_pair(info.st_dev, info.st_ino);
    return true;
}

std::string TakeFilePathText(char* text)
{
    // Takes ownership of the array and frees it with delete[]; null gives an empty string.
    std::unique_ptr<char[]> owned(text);
    return owned ? std::string(owned.get()) : std::string();
}

} // namespace

CDirectoryMenuBuilder::CDirectoryMenuBuilder(GUI::IMenu& menu)
    : m_SelectionCommand(this, &CDirectoryMenuBuilder::OnSelectionChanged), m_pMenu(&menu),
      m_pPathString(nullptr), m_pNameString(nullptr), m_pSelection(nullptr)
{
    // No folder has been added yet, so this only empties the menu.
    Refresh();
}

CDirectoryMenuBuilder::~CDirectoryMenuBuilder()
{
    // The parameter must still exist here unless it was detached before, by Disconnect or by
    // setting null.
    if (m_pSelection)
        m_pSelection->GetValueChangedEvent().RemoveListener(&m_SelectionCommand);
}

void CDirectoryMenuBuilder::AddFolder(const char* folder)
{
    m_Folders.push_back(NormalizedMenuFolder(folder));
}

void CDirectoryMenuBuilder::SetRootFolder(const char* root)
{
    m_RootFolder = root && *root ? NormalizedMenuFolder(root) : std::string();
}

void CDirectoryMenuBuilder::SetSelectionParam(DataModel::Objects::CCaptureParam* param)
{
    // The old parameter is released first, so the command listens to one parameter at a time; null
    // only detaches.
    if (m_pSelection)
        m_pSelection->GetValueChangedEvent().RemoveListener(&m_SelectionCommand);
    m_pSelection = param;
    if (m_pSelection)
        m_pSelection->GetValueChangedEvent().AddListener(m_SelectionCommand);
}

void CDirectoryMenuBuilder::Refresh()
{
    // Menu and file list are cleared together because the actions hold indexes into the list. With
    // 5 files the selection's maximum becomes 4, with none it becomes -1.
    m_pMenu->RemoveAllItems(true);
    m_Files.clear();
    for (const std::string& folder : m_Folders)
        ScanFolder(folder.c_str(), *m_pMenu);
    // The parameter keeps its value in range: a value the new maximum moves selects that file (OnSelectionChanged).
    if (m_pSelection)
        m_pSelection->GetParamInfo().SetMax(double(m_Files.size()) - 1.0);
}

void CDirectoryMenuBuilder::ScanFolder(const char* folder, GUI::IMenu& menu)
{
    FolderId id;
    if (!GetMenuFolderId(folder, id))
        return;
    // A folder already on the path (a link back up) or too deep stays an empty sub-menu.
    if (int(m_OpenFolders.size()) > kMaxDepth ||
        std::find(m_OpenFolders.begin(), m_OpenFolders.end(), id) != m_OpenFolders.end())
        return;
    // Holds the folders from the top one down to the current one, and so serves both as depth
    // counter and as loop check.
    m_OpenFolders.push_back(id);

    // Two passes put sub-menus before the folder's own files, and the numbering follows: if
    // sub-folder "a" holds two files and the folder itself one, those in "a" get 0 and 1 and the
    // folder's own gets 2.
    System::CDirectoryWalker walker(folder);
    for (walker.First(); !walker.IsEnd(); walker.Next())
    {
        const char* name = walker.GetName();
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        System::CFilePath path(folder);
        path.AppendComponent(name);
        if (!System::CFilePath::IsDirectory(path.GetString()))
            continue;
        GUI::CMenu* subMenu = new GUI::CMenu(name);
        menu.AddSubMenu(*subMenu, true);
        ScanFolder(path.GetString(), *subMenu);
    }
    for (walker.First(); !walker.IsEnd(); walker.Next())
    {
        System::CFilePath path(folder);
        path.AppendComponent(walker.GetName());
        if (!System::CFilePath::IsDirectory(path.GetString()))
            AddFileItem(path.GetString(), menu);
    }
    // Removed again so that the same folder can still be listed when another branch reaches it.
    m_OpenFolders.pop_back();
}

void CDirectoryMenuBuilder::AddFileItem(const char* fullPath, GUI::IMenu& menu)
{
    const System::CFilePath path(fullPath);
    // An empty set of types accepts every file.
    if (!m_FileTypes.empty() && m_FileTypes.count(TakeFilePathText(path.GetExtension())) == 0)
        return;
    const std::string name = TakeFilePathText(path.GetFileNameWithoutExtension());
    if (name.empty())
        return;
    // Taken after the filters, so skipped files leave no gaps and the index equals the position of
    // the entry appended below.
    const int index = int(m_Files.size());
    std::string stored(fullPath);
    if (!m_RootFolder.empty())
    {
        System::CFilePath relative(fullPath);
        // A file that cannot be made relative to the root keeps its full path.
        if (relative.MakeRelativeTo(m_RootFolder.c_str()))
            stored = relative.GetString();
    }
    m_Files.emplace_back(stored, name);

    typedef Core::TArgCommandWrapper<Core::TArgCommand<CDirectoryMenuBuilder, int>> CSelectFileCommand;
    DataModel::Objects::CAction* action =
        new DataModel::Objects::CAction(new CSelectFileCommand(this, &CDirectoryMenuBuilder::SelectFile, index), true);
    action->GetInfo().SetName(name.c_str());
    menu.AddActionItem(*action, true, nullptr);
}

void CDirectoryMenuBuilder::SelectFile(int index)
{
    if (index < 0 || index >= int(m_Files.size()))
        return;
    const std::pair<std::string, std::string>& file = m_Files[index];
    // The path is written before the name, each as a capture of its own; a parameter that is not
    // attached is skipped.
    for (const auto& target : {std::make_pair(m_pPathString, &file.first), std::make_pair(m_pNameString, &file.second)})
    {
        if (!target.first)
            continue;
        target.first->BeginCapture();
        target.first->SetValue(target.second->c_str());
        target.first->EndCapture();
    }
    // The local copy keeps the parameter reachable while the member is null; during that time
    // OnSelectionChanged returns at its first test, which stops the write from selecting the file
    // a second time.
    if (DataModel::Objects::CCaptureParam* selection = m_pSelection)
    {
        selection->BeginCapture();
        // Not heard back: the change is this selection.
        m_pSelection = nullptr;
        selection->SetValue(index);
        m_pSelection = selection;
        selection->EndCapture();
    }
}

void CDirectoryMenuBuilder::OnSelectionChanged()
{
    if (!m_pSelection)
        return;
    // The fraction is cut off, so 2.7 selects file 2.
    const int index = int(m_pSelection->GetValue());
    if (index < 0 || index >= int(m_Files.size()))
        return;
    // The parameters are written before the menu's event goes out, so its listeners find the new
    // path and name already in place.
    SelectFile(index);
    if (Core::INotify* selected = dynamic_cast<Core::INotify*>(&m_pMenu->GetItemSelectedEvent()))
        selected->Notify();
}

void CDirectoryMenuBuilder::Disconnect()
{
    // Afterwards the menu keeps its items, but choosing one writes to no parameter.
    m_pPathString = nullptr;
    m_pNameString = nullptr;
    SetSelectionParam(nullptr);
}

} // namespace AppEngine
} // namespace Zolva
