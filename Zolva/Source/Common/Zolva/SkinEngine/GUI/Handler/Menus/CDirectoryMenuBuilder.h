#pragma once

#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Events/IDisconnect.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureString.h"

#include <set>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace Zolva {
namespace DataModel {
namespace Objects {
class CCaptureParam;
} // namespace Objects
} // namespace DataModel
namespace GUI {
class IMenu;
} // namespace GUI

namespace AppEngine {

// The file menu of a FILE_SELECT_MENU element: lists the files of its folders into a menu (each sub-folder as a
// sub-menu, first, then the files, in the platform's listing order), one item per file whose action selects it.
// Selecting writes the file's stored path and name into the model strings it was given and its index into the
// selection parameter; a change of that parameter from elsewhere selects the same way and then notifies the menu's
// item-selected event.
//
// The walk never loops: a folder already on the path being listed (the same device and inode, symbolic links
// followed) becomes an empty sub-menu, and no folder deeper than kMaxDepth levels below a listed folder is opened.
// Stored paths are relative to the root folder when they lie below it (at a "/" boundary), else whole.
//
// The menu is not owned; the strings and the parameter are not owned either (the skin model's). Owned by the skin
// model, which disconnects it at unload. GUI thread only: the listing reads the disk synchronously.
class CDirectoryMenuBuilder : public Core::IDisconnect
{
public:
    typedef DataModel::Objects::ICaptureString WritableString;
    // The deepest folder level that is listed, a listed folder being level 0.
    static const int kMaxDepth = 32;

    // Runs Refresh once, with no folder yet.
    explicit CDirectoryMenuBuilder(GUI::IMenu& menu);
    // Stops listening to the selection parameter.
    ~CDirectoryMenuBuilder() override;
    CDirectoryMenuBuilder(const CDirectoryMenuBuilder&) = delete;
    CDirectoryMenuBuilder& operator=(const CDirectoryMenuBuilder&) = delete;

    // A folder to list, normalized ("\" to "/", runs of "/" to one, a trailing "/" dropped).
    void AddFolder(const char* folder);
    // An accepted extension with its dot (".xml"); none accepts every file.
    void AddFileType(const char* extension) { m_FileTypes.insert(extension); }
    void ClearFileTypes() { m_FileTypes.clear(); }
    // The folder the stored paths are made relative to, normalized as the folders; empty keeps them whole.
    void SetRootFolder(const char* root);

    // Empties the menu (sub-menus included) and the file list, lists every folder in order (file indices go on
    // from one folder to the next) and sets the selection parameter's maximum to the number of files minus 1.
    void Refresh();
    // Lists one folder into the menu: its sub-folders as sub-menus (recursively), then its files. A folder that
    // cannot be opened lists nothing.
    void ScanFolder(const char* folder, GUI::IMenu& menu);
    // Writes the file's stored path and name, each inside one capture, then its index into the selection
    // parameter without hearing it back. Nothing for an index outside the file list.
    void SelectFile(int index);
    // The selection parameter changed: selects the file of its value (truncated) when there is one, then
    // notifies the menu's item-selected event.
    void OnSelectionChanged();
    // The strings that receive the chosen file's path and name (null: none).
    void SetFilePathString(WritableString* string) { m_pPathString = string; }
    void SetFileNameString(WritableString* string) { m_pNameString = string; }
    // The parameter that holds the chosen index: the builder listens to it from now on (null: none).
    void SetSelectionParam(DataModel::Objects::CCaptureParam* param);
    // Forgets the strings, stops listening to the selection parameter and forgets it.
    void Disconnect() override;

    int GetFileCount() const { return int(m_Files.size()); }
    // The stored path and the name of a listed file.
    const std::pair<std::string, std::string>& GetFile(int index) const { return m_Files[index]; }
    Core::ICommand& GetSelectionCommand() { return m_SelectionCommand; }

private:
    // The identity of a folder on the path being listed.
    typedef std::pair<dev_t, ino_t> FolderId;

    void AddFileItem(const char* path, GUI::IMenu& menu);

    std::vector<std::string> m_Folders;
    std::set<std::string> m_FileTypes;
    std::string m_RootFolder;
    Core::TCommand<CDirectoryMenuBuilder> m_SelectionCommand;
    GUI::IMenu* m_pMenu;
    std::vector<std::pair<std::string, std::string>> m_Files;
    WritableString* m_pPathString;
    WritableString* m_pNameString;
    DataModel::Objects::CCaptureParam* m_pSelection;
    std::vector<FolderId> m_OpenFolders;
};

} // namespace AppEngine
} // namespace Zolva
