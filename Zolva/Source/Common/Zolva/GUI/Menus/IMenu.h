#pragma once

#include "Zolva/Core/Core/Events/IEventProvider.h"

struct NSMenu;

namespace Zolva {
namespace DataModel {
namespace Objects {
class IConstAction;
} // namespace Objects
} // namespace DataModel

namespace GUI {

// A menu of plain items, separators, sub-menus and data-model actions. Every addition returns the new item's index
// (the number of items before it). The item-selected event is notified after every choice in the menu and in
// each of its sub-menus. GUI thread only.
class IMenu
{
public:
    // UTF-8, valid while the title is unchanged.
    virtual const char* GetTitle() const = 0;
    // An item titled with the action's name that follows the action's enabled state and runs the action when
    // chosen; an owned action is deleted with the item. Key equivalent: none for null.
    virtual int AddActionItem(DataModel::Objects::IConstAction& action, bool owned, const char* keyEquivalent) = 0;
    virtual int AddItem(const char* title, const char* keyEquivalent) = 0;
    virtual int AddSeparator() = 0;
    // An item titled with the sub-menu's title that opens it; an owned sub-menu is deleted with the item.
    virtual int AddSubMenu(IMenu& menu, bool owned) = 0;
    // Removes every item (deleting owned actions and sub-menus); deep: empties the sub-menus first.
    virtual void RemoveAllItems(bool deep) = 0;
    // Stops following the actions' enabled states and the sub-menus' choices; the items stay. Deep: the
    // sub-menus' items too.
    virtual void DisconnectItems(bool deep) = 0;
    // Nothing for an index past the end.
    virtual void SetItemChecked(int index, bool checked) = 0;
    virtual void SetItemEnabled(int index, bool enabled) = 0;
    virtual Core::IEventProvider& GetItemSelectedEvent() = 0;
    virtual NSMenu* GetNativeMenu() = 0;
    virtual ~IMenu() {}
};

} // namespace GUI
} // namespace Zolva
