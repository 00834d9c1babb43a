/*
 * Builds the NSMenu class at run time: an ordered list of retained items with a title and a link
 * to the menu above. Insertion and removal go through two functions that also tell the item which
 * menu holds it, by way of SetItemMenu; the item passes that on to its submenu, which comes back
 * here through SetSupermenu. The links upward are not retained, so they are cleared when an item
 * leaves or the menu is deallocated. RegisterNSMenu must run before a menu is created.
 */
#include "AppKit/NSApplication.h"
#include "AppKit/NSMenu.h"
#include "StandIn.h"

#include <algorithm>
#include <vector>

namespace CocoaStandIn {

namespace {

struct SMenu
{
    id m_Title = nil;            // retained
    std::vector<id> m_Items;     // retained
    // The menu whose item has this one as its submenu, or nil. It is written through SetSupermenu,
    // and retaining it would make a cycle, as the upper menu retains the item and the item its
    // submenu.
    id m_Supermenu = nil;        // not retained
    bool m_AutoenablesItems = true;
};

Class s_Class = Nil;
std::ptrdiff_t s_StateOffset = 0;

SMenu*& Menu(id self)
{
    return StateOf<SMenu>(self, s_StateOffset);
}

// Creates the state that the other methods dereference without a check, so a menu has to be
// initialised before use. A nil title counts as empty text.
id InitWithTitle(id self, SEL, id title)
{
    Menu(self) = new SMenu;
    Menu(self)->m_Title = NewString(title ? ObjCSend<const char*>(title, "UTF8String") : "");
    return self;
}

id Init(id self, SEL)
{
    return InitWithTitle(self, nullptr, nil);
}

id Title(id self, SEL)
{
    return Menu(self)->m_Title;
}

void SetTitle(id self, SEL, id title)
{
    // The copy is made before the old title is released, so passing the menu's own title back in
    // works.
    const id copy = NewString(title ? ObjCSend<const char*>(title, "UTF8String") : "");
    ObjCSend<void>(Menu(self)->m_Title, "release");
    Menu(self)->m_Title = copy;
}

BOOL AutoenablesItems(id self, SEL)
{
    return Menu(self)->m_AutoenablesItems ? YES : NO;
}

void SetAutoenablesItems(id self, SEL, BOOL autoenables)
{
    Menu(self)->m_AutoenablesItems = autoenables != NO;
}

NSInteger NumberOfItems(id self, SEL)
{
    return static_cast<NSInteger>(Menu(self)->m_Items.size());
}

id ItemAtIndex(id self, SEL, NSInteger index)
{
    const std::vector<id>& items = Menu(self)->m_Items;
    // The sign is tested before the cast, since a negative index would turn into a huge unsigned
    // one.
    return index >= 0 && static_cast<std::size_t>(index) < items.size() ? items[static_cast<std::size_t>(index)] : nil;
}

NSInteger IndexOfItem(id self, SEL, id item)
{
    const std::vector<id>& items = Menu(self)->m_Items;
    // Items are compared by pointer, so an equal title does not make a match.
    const auto found = std::find(items.begin(), items.end(), item);
    return found == items.end() ? -1 : static_cast<NSInteger>(found - items.begin());
}

// Each rejected case is reported and leaves the menu unchanged. AddItem comes through here too and
// so gets the same checks.
void InsertItemAtIndex(id self, SEL, id item, NSInteger index)
{
    std::vector<id>& items = Menu(self)->m_Items;
    if (!IsMenuItem(item))
    {
        Report("-[NSMenu insertItem:atIndex:] without a menu item");
        return;
    }
    // An item keeps a single menu pointer, so it has to be removed from its old menu before it can
    // go into another.
    if (ObjCSend(item, "menu"))
    {
        Report("-[NSMenu insertItem:atIndex:]: the item is in a menu already");
        return;
    }
    // An index equal to the count is allowed and appends. With three items, 0 to 3 are accepted
    // and 4 is reported.
    if (index < 0 || static_cast<std::size_t>(index) > items.size())
    {
        Report("-[NSMenu insertItem:atIndex:]: index %ld beyond the count %zu", static_cast<long>(index), items.size());
        return;
    }
    items.insert(items.begin() + index, ObjCSend(item, "retain"));
    SetItemMenu(item, self);
}

void AddItem(id self, SEL, id item)
{
    InsertItemAtIndex(self, nullptr, item, static_cast<NSInteger>(Menu(self)->m_Items.size()));
}

// Unlike insertion, the index has to name an existing item: with three items, 0 to 2.
void RemoveItemAtIndex(id self, SEL, NSInteger index)
{
    std::vector<id>& items = Menu(self)->m_Items;
    if (index < 0 || static_cast<std::size_t>(index) >= items.size())
    {
        Report("-[NSMenu removeItemAtIndex:]: index %ld beyond the count %zu", static_cast<long>(index), items.size());
        return;
    }
    const id item = items[static_cast<std::size_t>(index)];
    items.erase(items.begin() + index);
    // The menu's reference is given up last, because the release may destroy the item and
    // SetItemMenu still needs it.
    SetItemMenu(item, nil);
    ObjCSend<void>(item, "release");
}

// An item that is not in this menu is ignored without a message.
void RemoveItem(id self, SEL, id item)
{
    const NSInteger index = IndexOfItem(self, nullptr, item);
    if (index >= 0)
        RemoveItemAtIndex(self, nullptr, index);
}

void RemoveAllItems(id self, SEL)
{
    // Removing through RemoveItemAtIndex clears the menu link of each item. Index 0 stays valid as
    // the rest move down.
    while (!Menu(self)->m_Items.empty())
        RemoveItemAtIndex(self, nullptr, 0);
}

id Supermenu(id self, SEL)
{
    return Menu(self)->m_Supermenu;
}

void PerformActionForItemAtIndex(id self, SEL, NSInteger index)
{
    const id item = ItemAtIndex(self, nullptr, index);
    if (!item)
    {
        Report("-[NSMenu performActionForItemAtIndex:]: no item %ld", static_cast<long>(index));
        return;
    }
    // The application object does the dispatch; the item itself is passed as the sender.
    ObjCSend<BOOL, SEL, id, id>(NSApp, "sendAction:to:from:", ObjCSend<SEL>(item, "action"), ObjCSend(item, "target"),
                                item);
}

void Dealloc(id self, SEL)
{
    // The pointer is null when the object was allocated but never initialised.
    if (SMenu* menu = Menu(self))
    {
        for (id item : menu->m_Items)
        {
            // An item retained elsewhere outlives the menu, and its unretained menu pointer would
            // otherwise dangle.
            SetItemMenu(item, nil);
            ObjCSend<void>(item, "release");
        }
        ObjCSend<void>(menu->m_Title, "release");
        delete menu;
        Menu(self) = nullptr;
    }
    DeallocObject(self);
}

} // namespace

// Called by the menu items when a submenu is attached, detached or moves along with its item. An
// object that is nil or not a menu is ignored.
void SetSupermenu(id menu, id supermenu)
{
    if (menu && ObjCSend<BOOL, Class>(menu, "isKindOfClass:", s_Class))
        Menu(menu)->m_Supermenu = supermenu;
}

void RegisterNSMenu()
{
    const Class cls = objc_allocateClassPair(objc_getClass("NSObject"), "NSMenu", 0);
    if (!cls)
    {
        Report("the class NSMenu could not be created");
        return;
    }
    AddIvar<void*>(cls, "_menuState", "^v");
    class_addMethod(cls, sel_registerName("initWithTitle:"), ObjCMethod(InitWithTitle), "@@:@");
    class_addMethod(cls, sel_registerName("init"), ObjCMethod(Init), "@@:");
    class_addMethod(cls, sel_registerName("title"), ObjCMethod(Title), "@@:");
    class_addMethod(cls, sel_registerName("setTitle:"), ObjCMethod(SetTitle), "v@:@");
    class_addMethod(cls, sel_registerName("autoenablesItems"), ObjCMethod(AutoenablesItems), "C@:");
    class_addMethod(cls, sel_registerName("setAutoenablesItems:"), ObjCMethod(SetAutoenablesItems), "v@:C");
    class_addMethod(cls, sel_registerName("numberOfItems"), ObjCMethod(NumberOfItems), "q@:");
    class_addMethod(cls, sel_registerName("itemAtIndex:"), ObjCMethod(ItemAtIndex), "@@:q");
    class_addMethod(cls, sel_registerName("indexOfItem:"), ObjCMethod(IndexOfItem), "q@:@");
    class_addMethod(cls, sel_registerName("addItem:"), ObjCMethod(AddItem), "v@:@");
    class_addMethod(cls, sel_registerName("insertItem:atIndex:"), ObjCMethod(InsertItemAtIndex), "v@:@q");
    class_addMethod(cls, sel_registerName("removeItemAtIndex:"), ObjCMethod(RemoveItemAtIndex), "v@:q");
    class_addMethod(cls, sel_registerName("removeItem:"), ObjCMethod(RemoveItem), "v@:@");
    class_addMethod(cls, sel_registerName("removeAllItems"), ObjCMethod(RemoveAllItems), "v@:");
    class_addMethod(cls, sel_registerName("supermenu"), ObjCMethod(Supermenu), "@@:");
    class_addMethod(cls, sel_registerName("performActionForItemAtIndex:"), ObjCMethod(PerformActionForItemAtIndex),
                    "v@:q");
    class_addMethod(cls, sel_registerName("dealloc"), ObjCMethod(Dealloc), "v@:");
    objc_registerClassPair(cls);
    s_Class = cls;
    // The offset is final only once the class is registered; the state accessor relies on it.
    s_StateOffset = IvarOffset(cls, "_menuState");
}

} // namespace CocoaStandIn
