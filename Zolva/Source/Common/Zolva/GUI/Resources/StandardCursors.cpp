#include "Zolva/GUI/Resources/StandardCursors.h"

#include "Zolva/GUI/Cursors/CCursor.h"
#include "Zolva/GUI/Mac/SystemServices.h"

namespace Zolva {
namespace GUI {

namespace {

// Cursor files are not a resource of this platform.
NSCursor* LoadCursorFile(const char*)
{
    return nullptr;
}

CCursor* WrapCursor(NSCursor* cursor)
{
    return cursor ? new CCursor(cursor) : nullptr;
}

} // namespace

CCursor* CreateStandardCursor(int id)
{
    return WrapCursor(GetStandardCursor(id));
}

CCursor* CreateCursorFromFile(const char* path)
{
    return WrapCursor(LoadCursorFile(path));
}

} // namespace GUI
} // namespace Zolva
