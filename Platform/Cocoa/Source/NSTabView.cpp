/*
 * Builds the NSTabView class at run time on top of NSView: a list of retained tab items, at most
 * one of them selected, with the selected item's view shown as a subview. Selecting by item and by
 * index both end in SelectIndex, which swaps the views, records the new index and then tells the
 * delegate; RemoveItem goes there too when the selected item leaves. NSView must be registered
 * before RegisterNSTabView runs, because the superclass is looked up by name. RegisterNSTabView in
 * turn must run before a tab view is created, since Tabs() needs the ivar offset it stores.
 */
#include "AppKit/NSTabView.h"
#include "StandIn.h"

#include <algorithm>
#include <vector>

namespace CocoaStandIn {

namespace {

struct STabView
{
    std::vector<id> m_Items; // retained
    // Index into m_Items, or -1 while nothing is selected. RemoveItem adjusts it so that it keeps
    // naming the same item.
    long m_Selected = -1;
    id m_Delegate = nil; // not retained
};

// Height left free for the tabs: in bounds 200 high the item's view gets 176.
const CGFloat kTabStrip = 24;

std::ptrdiff_t s_StateOffset = 0;

// Yields a reference to the pointer held in the ivar, so that InitWithFrame can store the state
// and Dealloc can clear it through the same call.
STabView*& Tabs(id self)
{
    return StateOf<STabView>(self, s_StateOffset);
}

// The superclass initializer may return nil or a different object, so the state is attached to
// what it returned and not to the self that came in.
id InitWithFrame(id self, SEL selector, NSRect frame)
{
    self = ObjCSendSuper<id, NSRect>(self, objc_getClass("NSView"), selector, frame);
    if (self)
        Tabs(self) = new STabView;
    return self;
}

NSInteger Count(id self, SEL)
{
    return static_cast<NSInteger>(Tabs(self)->m_Items.size());
}

id ItemAtIndex(id self, SEL, NSInteger index)
{
    const std::vector<id>& items = Tabs(self)->m_Items;
    if (index < 0 || static_cast<std::size_t>(index) >= items.size())
    {
        Report("-[NSTabView tabViewItemAtIndex:] index %ld out of range (%zu items)", index, items.size());
        return nil;
    }
    return items[static_cast<std::size_t>(index)];
}

// Compares object pointers and does not send isEqual:, so two items with the same identifier stay
// distinct.
NSInteger IndexOfItem(id self, SEL, id item)
{
    const std::vector<id>& items = Tabs(self)->m_Items;
    const auto found = std::find(items.begin(), items.end(), item);
    return found == items.end() ? NSNotFound : static_cast<NSInteger>(found - items.begin());
}

// A selected index needs no upper check: SelectIndex stores only indexes within the list and
// RemoveItem corrects the index whenever the list shrinks.
id SelectedItem(id self, SEL)
{
    const STabView* tabs = Tabs(self);
    return tabs->m_Selected < 0 ? nil : tabs->m_Items[static_cast<std::size_t>(tabs->m_Selected)];
}

// Sizes the view before adding it. The std::max keeps the height from going negative when the tab
// view is lower than the strip: bounds 10 high give 0, not -14.
void ShowItemView(id self, id item)
{
    const id view = ObjCSend(item, "view");
    if (!view)
        return;
    const NSRect bounds = ObjCSend<NSRect>(self, "bounds");
    ObjCSend<void, NSRect>(view, "setFrame:",
                           NSMakeRect(0, 0, bounds.size.width, std::max<CGFloat>(0, bounds.size.height - kTabStrip)));
    ObjCSend<void, id>(self, "addSubview:", view);
}

// The caller may have moved the item's view to another superview in the meantime. Only a view that
// still sits in this tab view is taken out.
void HideItemView(id self, id item)
{
    const id view = ObjCSend(item, "view");
    if (view && ObjCSend(view, "superview") == self)
        ObjCSend<void>(view, "removeFromSuperview");
}

// The old view is hidden while m_Selected still names its item, then the index changes and the new
// view appears. The delegate comes last, so selectedTabViewItem already answers with the new item
// when it is called.
void SelectIndex(id self, SEL, NSInteger index)
{
    STabView* tabs = Tabs(self);
    if (index < 0 || static_cast<std::size_t>(index) >= tabs->m_Items.size())
    {
        Report("-[NSTabView selectTabViewItemAtIndex:] index %ld out of range (%zu items)", index,
               tabs->m_Items.size());
        return;
    }
    // Selecting the current item again moves no views and sends the delegate nothing.
    if (index == tabs->m_Selected)
        return;
    if (tabs->m_Selected >= 0)
        HideItemView(self, tabs->m_Items[static_cast<std::size_t>(tabs->m_Selected)]);
    tabs->m_Selected = index;
    const id item = tabs->m_Items[static_cast<std::size_t>(index)];
    ShowItemView(self, item);
    const SEL didSelect = sel_registerName("tabView:didSelectTabViewItem:");
    // The delegate method is optional, and sending a selector that an object does not implement
    // raises an exception.
    if (tabs->m_Delegate && class_respondsToSelector(object_getClass(tabs->m_Delegate), didSelect))
        ObjCSend<void, id, id>(tabs->m_Delegate, didSelect, self, item);
}

void SelectItem(id self, SEL selector, id item)
{
    const NSInteger index = IndexOfItem(self, nullptr, item);
    if (index == NSNotFound)
    {
        Report("-[NSTabView selectTabViewItem:] with an item of another tab view");
        return;
    }
    SelectIndex(self, selector, index);
}

// An item already in the list is ignored, so it is held once and the single release in RemoveItem
// or Dealloc balances the retain here.
void AddItem(id self, SEL, id item)
{
    if (!item || IndexOfItem(self, nullptr, item) != NSNotFound)
        return;
    ObjCSend(item, "retain");
    ObjCSend<void, id>(item, "_setTabView:", self);
    Tabs(self)->m_Items.push_back(item);
}

void RemoveItem(id self, SEL, id item)
{
    STabView* tabs = Tabs(self);
    const NSInteger index = IndexOfItem(self, nullptr, item);
    if (index == NSNotFound)
        return;
    // With items A, B, C and C selected (index 2), removing A lowers the index to 1, which is
    // still C. Removing C instead clears the selection and then selects A.
    const bool wasSelected = index == tabs->m_Selected;
    if (wasSelected)
        HideItemView(self, item);
    tabs->m_Items.erase(tabs->m_Items.begin() + index);
    // Must happen before SelectIndex below: if item 0 was selected and removed, an index still at
    // 0 would make SelectIndex return early and the new first item would never be shown.
    if (wasSelected)
        tabs->m_Selected = -1;
    else if (tabs->m_Selected > index)
        --tabs->m_Selected;
    ObjCSend<void, id>(item, "_setTabView:", nil);
    // Comes after the last use of the item, since this may be the reference that kept it alive.
    ObjCSend<void>(item, "release");
    if (wasSelected && !tabs->m_Items.empty())
        SelectIndex(self, nullptr, 0);
}

// The delegate is not retained, so it has to outlive the tab view or be reset to nil before it
// goes away.
void SetDelegate(id self, SEL, id delegate)
{
    Tabs(self)->m_Delegate = delegate;
}

id Delegate(id self, SEL)
{
    return Tabs(self)->m_Delegate;
}

void Dealloc(id self, SEL selector)
{
    if (STabView* tabs = Tabs(self))
    {
        // Items may be retained elsewhere and outlive the tab view, so their pointer back to it is
        // cleared before they are released.
        for (id item : tabs->m_Items)
        {
            ObjCSend<void, id>(item, "_setTabView:", nil);
            ObjCSend<void>(item, "release");
        }
        delete tabs;
        Tabs(self) = nullptr;
    }
    ObjCSendSuper<void>(self, objc_getClass("NSView"), selector);
}

} // namespace

// Instance variables can be added only between allocating and registering the class pair, and the
// offset is read once the class is registered. Allocation yields Nil when the name is already
// taken.
void RegisterNSTabView()
{
    const Class cls = objc_allocateClassPair(objc_getClass("NSView"), "NSTabView", 0);
    if (!cls)
    {
        Report("the class NSTabView could not be created");
        return;
    }
    AddIvar<void*>(cls, "_tabViewState", "^v");
    class_addMethod(cls, sel_registerName("initWithFrame:"), ObjCMethod(InitWithFrame),
                    "@@:" COCOA_STANDIN_RECT_ENCODING);
    class_addMethod(cls, sel_registerName("numberOfTabViewItems"), ObjCMethod(Count), "q@:");
    class_addMethod(cls, sel_registerName("tabViewItemAtIndex:"), ObjCMethod(ItemAtIndex), "@@:q");
    class_addMethod(cls, sel_registerName("indexOfTabViewItem:"), ObjCMethod(IndexOfItem), "q@:@");
    class_addMethod(cls, sel_registerName("selectedTabViewItem"), ObjCMethod(SelectedItem), "@@:");
    class_addMethod(cls, sel_registerName("selectTabViewItemAtIndex:"), ObjCMethod(SelectIndex), "v@:q");
    class_addMethod(cls, sel_registerName("selectTabViewItem:"), ObjCMethod(SelectItem), "v@:@");
    class_addMethod(cls, sel_registerName("addTabViewItem:"), ObjCMethod(AddItem), "v@:@");
    class_addMethod(cls, sel_registerName("removeTabViewItem:"), ObjCMethod(RemoveItem), "v@:@");
    class_addMethod(cls, sel_registerName("setDelegate:"), ObjCMethod(SetDelegate), "v@:@");
    class_addMethod(cls, sel_registerName("delegate"), ObjCMethod(Delegate), "@@:");
    class_addMethod(cls, sel_registerName("dealloc"), ObjCMethod(Dealloc), "v@:");
    objc_registerClassPair(cls);
    s_StateOffset = IvarOffset(cls, "_tabViewState");
}

} // namespace CocoaStandIn
