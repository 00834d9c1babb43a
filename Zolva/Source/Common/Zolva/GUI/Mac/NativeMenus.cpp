/*
 * Builds native menus and shows them through runtime messages. Strings and items created here are
 * released as soon as the native object has taken them, so the menu becomes the owner of its
 * items, while the caller owns the menu until ReleaseMenu. Checking and enabling address an item
 * by its index. Showing a menu borrows a temporary pop-up button cell, which does the positioning
 * and the tracking.
 */
#include "Zolva/GUI/Mac/NativeMenus.h"

#include "Zolva/GUI/Mac/ActionTargets.h"
#include "Zolva/GUI/Mac/AutoreleasePool.h"
#include "Zolva/GUI/Mac/NSConversions.h"
#include "Zolva/GUI/Mac/NativeViewOperations.h"

#include <AppKit/NSButton.h>
#include <AppKit/NSMenu.h>
#include <AppKit/NSMenuItem.h>
#include <AppKit/NSPopUpButton.h>
#include <AppKit/NSView.h>
#include <CocoaStandIn/MessageSend.h>

namespace Zolva {
namespace GUI {
namespace Private {

NSMenu* CreateMenu(const char* title)
{
    CAutoreleasePoolScope pool;
    const id text = MakeNSString(title);
    NSMenu* menu =
        static_cast<NSMenu*>(ObjCSend<id, id>(ObjCSend(objc_getClass("NSMenu"), "alloc"), "initWithTitle:", text));
    ObjCSend<void>(text, "release");
    // With automatic enabling on, AppKit would decide each item's state itself and override
    // SetMenuItemEnabled.
    ObjCSend<void, BOOL>(menu, "setAutoenablesItems:", NO);
    return menu;
}

void ReleaseMenu(NSMenu* menu)
{
    ObjCSend<void>(menu, "release");
}

const char* GetMenuTitle(NSMenu* menu)
{
    // A message to nil answers null, so a null menu also gives "". The characters belong to the
    // native string; a caller that keeps the title must copy it.
    const char* title = ObjCSend<const char*>(ObjCSend(menu, "title"), "UTF8String");
    return title ? title : "";
}

id AppendMenuItem(NSMenu* menu, const char* title, const char* keyEquivalent, bool withAction, id target)
{
    CAutoreleasePoolScope pool;
    const id text = MakeNSString(title);
    const id key = MakeNSString(keyEquivalent);
    // An item without an action gets a null selector and no target, which suits one that only
    // opens a sub-menu.
    const id item = ObjCSend<id, id, SEL, id>(ObjCSend(objc_getClass("NSMenuItem"), "alloc"),
                                              "initWithTitle:action:keyEquivalent:", text,
                                              withAction ? GetMenuItemSelector() : nullptr, key);
    ObjCSend<void>(text, "release");
    ObjCSend<void>(key, "release");
    if (withAction)
        ObjCSend<void, id>(item, "setTarget:", target);
    ObjCSend<void, id>(menu, "addItem:", item);
    // This drops the reference from alloc and leaves the menu's own. The returned item is
    // therefore borrowed: it stays valid while the menu holds it and must not be released by the
    // caller.
    ObjCSend<void>(item, "release");
    return item;
}

void AppendMenuSeparator(NSMenu* menu)
{
    CAutoreleasePoolScope pool;
    // separatorItem answers an autoreleased object, so there is no release here, unlike in
    // AppendMenuItem.
    ObjCSend<void, id>(menu, "addItem:", ObjCSend(objc_getClass("NSMenuItem"), "separatorItem"));
}

void SetMenuItemSubmenu(id item, NSMenu* submenu)
{
    ObjCSend<void, id>(item, "setSubmenu:", submenu);
}

void RemoveAllMenuItems(NSMenu* menu)
{
    // Each removal shifts the rest down, so index 0 is always the next item. A null menu counts 0
    // items and ends the loop at once.
    while (ObjCSend<NSInteger>(menu, "numberOfItems") > 0)
        ObjCSend<void, NSInteger>(menu, "removeItemAtIndex:", 0);
}

void SetMenuItemChecked(NSMenu* menu, int index, bool checked)
{
    if (const id item = ObjCSend<id, NSInteger>(menu, "itemAtIndex:", index))
        ObjCSend<void, NSInteger>(item, "setState:", checked ? NSOnState : NSOffState);
}

void SetMenuItemEnabled(NSMenu* menu, int index, bool enabled)
{
    if (const id item = ObjCSend<id, NSInteger>(menu, "itemAtIndex:", index))
        ObjCSend<void, BOOL>(item, "setEnabled:", enabled ? YES : NO);
}

void PopUpMenu(NSMenu* menu, NSView* view, const Core::C2DPoint& screenPosition)
{
    CAutoreleasePoolScope pool;
    // ScreenToView converts in place, so it works on a copy of the constant argument.
    Core::C2DPoint local(screenPosition);
    ScreenToView(view, local);
    NSRect rectangle = NSMakeRect(local.GetX(), local.GetY(), 10, 10);
    // The local y runs down from the top, while an unflipped view measures up to the rectangle's
    // lower edge. With bounds 200 high and a local y of 30, the origin becomes 200 - 30 - 10 =
    // 160, which puts the top edge at 170, 30 below the view's top.
    if (view && !ObjCSend<BOOL>(view, "isFlipped"))
    {
        const NSRect bounds = ObjCSend<NSRect>(view, "bounds");
        rectangle.origin.y = bounds.size.height - local.GetY() - rectangle.size.height;
    }
    const id title = MakeNSString("");
    const id cell = ObjCSend<id, id, BOOL>(ObjCSend(objc_getClass("NSPopUpButtonCell"), "alloc"),
                                           "initTextCell:pullsDown:", title, NO);
    ObjCSend<void>(title, "release");
    // Otherwise the cell would put its own check mark on the selected item and disturb the marks
    // set with SetMenuItemChecked.
    ObjCSend<void, BOOL>(cell, "setAltersStateOfSelectedItem:", NO);
    ObjCSend<void, BOOL>(cell, "setAutoenablesItems:", NO);
    // The menu must be in place before the selection below, which is made among its items. A
    // pop-up cell opens with the selected item over its frame, hence index 0.
    ObjCSend<void, id>(cell, "setMenu:", menu);
    // The menu keeps automatic enabling off; the cell's setting above is the menu's own.
    ObjCSend<void, NSInteger>(cell, "selectItemAtIndex:", 0);
    // Tracking runs inside this call, so the cell can be released right after it.
    ObjCSend<void, NSRect, id>(cell, "performClickWithFrame:inView:", rectangle, view);
    ObjCSend<void>(cell, "release");
}

} // namespace Private
} // namespace GUI
} // namespace Zolva
