#pragma once

#include "Zolva/Core/Containers/Folder.h"
#include "Zolva/Core/Core/Strings/CCharString.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

// One skin file of the editor's skin menu: the text the menu shows (the file name without its extension, or the
// name of a folder that holds only this skin) and the file's full path, which the menu item hands to the editor.
// Copying assigns both texts.
struct SkinFile
{
    Core::CCharString name;
    Core::CCharString path;
};

// A skin folder as the skin menu shows it: its skin files and its sub-folders, in the order they were added, each
// node owning its whole subtree by value. Assignment is a deep copy. The menus built from a tree keep pointers into
// it (the files' paths), so the tree outlives them.
typedef Containers::Folder<SkinFile, SkinFile> SkinFolder;

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
