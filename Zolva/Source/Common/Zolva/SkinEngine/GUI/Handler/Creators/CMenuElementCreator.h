#pragma once

#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"
#include "Zolva/SkinEngine/GUI/Handler/Creators/TSkinElementCreator.h"

namespace Zolva {
namespace AppEngine {

// The menu elements POPUP_MENU, MENU_ITEM, MENU_SEPARATOR and FILE_SELECT_MENU.
class CMenuElementCreator : public TSkinElementCreator<CMenuElementCreator>
{
public:
    using TSkinElementCreator::TSkinElementCreator;

    // The elements: name, begin, end and the attributes the pre-pass records.
    static const SElement kElements[4];

    // POPUP_MENU: a pop-up menu, which becomes the open menu, and id.Popup (display name "name") and
    // id.item_selected. Inside another: "Cannot instantiate a popup menu within another" (Error), false; its end
    // then closes nothing, so the outer menu stays open.
    bool BeginPopupMenu(const Containers::IConstNamedAttributes& attributes);
    bool EndPopupMenu();
    // MENU_ITEM: an item titled "name", running "action_id" (titled with the action's display name) or, when
    // elements are nested in it, opening their sub-menu; "checked_param_id" drives its check mark. Outside a menu:
    // "Cannot instantiate a menu item outside of a menu" (Error), false. The end closes it.
    bool BeginMenuItem(const Containers::IConstNamedAttributes& attributes);
    bool EndMenuItem();
    // MENU_SEPARATOR: a separator, refused outside a menu as MENU_ITEM is.
    bool BeginMenuSeparator(const Containers::IConstNamedAttributes& attributes);
    // FILE_SELECT_MENU: the files of "directories" (";"-separated) of the "file_types" ("*.ext;..."), paths made
    // relative to "root_path", written into "file_path_string_id" and "file_name_string_id" when chosen; a
    // sub-menu titled "name" inside a menu, else a pop-up menu of its own with id.Popup; id.Refresh,
    // id.selected_file_index and id.item_selected.
    bool BeginFileSelectMenu(const Containers::IConstNamedAttributes& attributes);
};

} // namespace AppEngine
} // namespace Zolva
