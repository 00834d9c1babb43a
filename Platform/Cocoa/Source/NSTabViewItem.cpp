/*
 * Builds NSTabViewItem, which holds an identifier, a label and a view for one tab, plus a pointer
 * to the tab view that lists it. The tab view writes that pointer through `_setTabView:` when it
 * adds, removes or abandons the item. It is not retained: the tab view retains its items, and a
 * retain in the other direction would form a cycle that neither side could leave.
 */
#include "AppKit/NSTabView.h"
#include "StandIn.h"

namespace CocoaStandIn {

namespace {

struct SItem
{
    id m_Identifier = nil; // retained
    id m_Label = nil;      // retained
    id m_View = nil;       // retained
    id m_TabView = nil;    // not retained
};

std::ptrdiff_t s_StateOffset = 0;

SItem*& Item(id self)
{
    return StateOf<SItem>(self, s_StateOffset);
}

// The label starts as an empty string, so it can be read before setLabel: has been called.
id InitWithIdentifier(id self, SEL, id identifier)
{
    Item(self) = new SItem;
    Item(self)->m_Identifier = ObjCSend(identifier, "retain");
    Item(self)->m_Label = NewString("");
    return self;
}

// Goes through a message rather than a direct call, so that a subclass overriding
// initWithIdentifier: is initialized by its own method.
id Init(id self, SEL)
{
    return ObjCSend<id, id>(self, "initWithIdentifier:", nil);
}

id Identifier(id self, SEL)
{
    return Item(self)->m_Identifier;
}

// The text is rebuilt from its UTF-8 form, so later changes to a mutable string passed in do not
// reach the label. The new string is made before the old one is released, because the argument may
// be the current label itself.
void SetLabel(id self, SEL, id label)
{
    const id copy = NewString(label ? ObjCSend<const char*>(label, "UTF8String") : "");
    ObjCSend<void>(Item(self)->m_Label, "release");
    Item(self)->m_Label = copy;
}

id Label(id self, SEL)
{
    return Item(self)->m_Label;
}

// Retaining before releasing matters when the same view is set again: the other order could
// destroy it in between.
void SetView(id self, SEL, id view)
{
    ObjCSend(view, "retain");
    ObjCSend<void>(Item(self)->m_View, "release");
    Item(self)->m_View = view;
}

id View(id self, SEL)
{
    return Item(self)->m_View;
}

id TabView(id self, SEL)
{
    return Item(self)->m_TabView;
}

void SetTabView(id self, SEL, id tabView)
{
    Item(self)->m_TabView = tabView;
}

// The tab view is absent from the releases because the item never owned it.
void Dealloc(id self, SEL)
{
    if (SItem* item = Item(self))
    {
        ObjCSend<void>(item->m_Identifier, "release");
        ObjCSend<void>(item->m_Label, "release");
        ObjCSend<void>(item->m_View, "release");
        delete item;
        Item(self) = nullptr;
    }
    DeallocObject(self);
}

} // namespace

// The ivar goes in before registration and its offset is read after it; Item() works only from
// then on.
void RegisterNSTabViewItem()
{
    const Class cls = objc_allocateClassPair(objc_getClass("NSObject"), "NSTabViewItem", 0);
    if (!cls)
    {
        Report("the class NSTabViewItem could not be created");
        return;
    }
    AddIvar<void*>(cls, "_itemState", "^v");
    class_addMethod(cls, sel_registerName("initWithIdentifier:"), ObjCMethod(InitWithIdentifier), "@@:@");
    class_addMethod(cls, sel_registerName("init"), ObjCMethod(Init), "@@:");
    class_addMethod(cls, sel_registerName("identifier"), ObjCMethod(Identifier), "@@:");
    class_addMethod(cls, sel_registerName("setLabel:"), ObjCMethod(SetLabel), "v@:@");
    class_addMethod(cls, sel_registerName("label"), ObjCMethod(Label), "@@:");
    class_addMethod(cls, sel_registerName("setView:"), ObjCMethod(SetView), "v@:@");
    class_addMethod(cls, sel_registerName("view"), ObjCMethod(View), "@@:");
    class_addMethod(cls, sel_registerName("tabView"), ObjCMethod(TabView), "@@:");
    // Private: the tab view records itself as the item's holder.
    class_addMethod(cls, sel_registerName("_setTabView:"), ObjCMethod(SetTabView), "v@:@");
    class_addMethod(cls, sel_registerName("dealloc"), ObjCMethod(Dealloc), "v@:");
    objc_registerClassPair(cls);
    s_StateOffset = IvarOffset(cls, "_itemState");
}

} // namespace CocoaStandIn
