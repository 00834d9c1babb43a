/*
 * Drives an NSTabView from C++ by sending messages through the Objective-C runtime. The view
 * itself holds the tabs and the selection and nothing is cached here, so counts and indices are
 * asked for afresh. The delegate belongs to the caller, who passes it in again where it has to be
 * put back.
 */
#include "Zolva/GUI/Mac/NativeTabViews.h"

#include "Zolva/GUI/Mac/NSConversions.h"

#include <AppKit/NSTabView.h>
#include <CocoaStandIn/MessageSend.h>

namespace Zolva {
namespace GUI {
namespace Widgets {
namespace Private {

Class GetTabViewClass()
{
    return objc_getClass("NSTabView");
}

void SetTabViewDelegate(NSView* tabView, id delegate)
{
    ObjCSend<void, id>(tabView, "setDelegate:", delegate);
}

void ReleaseTabViewDelegate(NSView* tabView, id delegate)
{
    // The view does not retain its delegate, so it must let go before the release that may free
    // it.
    ObjCSend<void, id>(tabView, "setDelegate:", nil);
    ObjCSend<void>(delegate, "release");
}

int GetTabCount(NSView* tabView)
{
    return tabView ? static_cast<int>(ObjCSend<NSInteger>(tabView, "numberOfTabViewItems")) : 0;
}

void SelectTab(NSView* tabView, int index)
{
    if (tabView && index >= 0 && index < GetTabCount(tabView))
        ObjCSend<void, NSInteger>(tabView, "selectTabViewItemAtIndex:", index);
}

int GetSelectedTab(NSView* tabView)
{
    const id selected = tabView ? ObjCSend(tabView, "selectedTabViewItem") : nil;
    if (!selected)
        return -1;
    return static_cast<int>(ObjCSend<NSInteger, id>(tabView, "indexOfTabViewItem:", selected));
}

void AddTab(NSView* tabView, const char* label, NSView* page)
{
    if (!tabView)
        return;
    const id item = ObjCSend<id, id>(ObjCSend(objc_getClass("NSTabViewItem"), "alloc"), "initWithIdentifier:", nil);
    const id text = GUI::Private::MakeNSString(label);
    ObjCSend<void, id>(item, "setLabel:", text);
    ObjCSend<void>(text, "release");
    if (page)
    {
        // The superview may hold the last reference; this one keeps the page alive until the tab
        // item has taken it.
        ObjCSend(page, "retain");
        ObjCSend<void>(page, "removeFromSuperview");
        ObjCSend<void, id>(item, "setView:", page);
        ObjCSend<void>(page, "release");
    }
    ObjCSend<void, id>(tabView, "addTabViewItem:", item);
    ObjCSend<void>(item, "release");
    if (GetTabCount(tabView) == 1)
        ObjCSend<void, NSInteger>(tabView, "selectTabViewItemAtIndex:", 0);
}

void RemoveAllTabs(NSView* tabView, id delegate)
{
    if (!tabView)
        return;
    // Removing the selected tab makes the view select another, which the delegate would hear.
    ObjCSend<void, id>(tabView, "setDelegate:", nil);
    // Removing index 0 moves the rest down, so three tabs take three rounds.
    while (GetTabCount(tabView) > 0)
        ObjCSend<void, id>(tabView, "removeTabViewItem:", ObjCSend<id, NSInteger>(tabView, "tabViewItemAtIndex:", 0));
    ObjCSend<void, id>(tabView, "setDelegate:", delegate);
}

} // namespace Private
} // namespace Widgets
} // namespace GUI
} // namespace Zolva
