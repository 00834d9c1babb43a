/*
 * Builds the NSMenuItem class at run time: a title, a key equivalent, an action with its target, a
 * few flags and an optional submenu. An item knows its menu through an unretained pointer that
 * NSMenu sets with SetItemMenu, and it keeps the supermenu of its submenu equal to that pointer,
 * whichever of the two is set first. RegisterNSMenuItem must run before an item is created, since
 * the accessors depend on the class and offset it stores.
 */
#include "AppKit/NSButton.h"
#include "AppKit/NSMenuItem.h"
#include "StandIn.h"

namespace CocoaStandIn {

namespace {

struct SItem
{
    id m_Title = nil;         // retained
    id m_KeyEquivalent = nil; // retained
    SEL m_Action = nullptr;
    // The owner of the target has to keep it alive or clear it here; the item does not.
    id m_Target = nil;  // not retained
    id m_Submenu = nil; // retained
    // Set by the menu on insertion, and cleared on removal and when the menu is deallocated.
    // Retaining it would form a cycle, as the menu retains its items.
    id m_Menu = nil;    // not retained
    NSInteger m_State = NSOffState;
    NSInteger m_Tag = 0;
    bool m_Enabled = true;
    bool m_Separator = false;
};

Class s_Class = Nil;
std::ptrdiff_t s_StateOffset = 0;

SItem*& Item(id self)
{
    return StateOf<SItem>(self, s_StateOffset);
}

// Replaces a retained string with a copy of the text; nil becomes empty text. The copy is taken
// before the release, since text may be the very object in the slot.
void SetText(id& slot, id text)
{
    const id copy = NewString(text ? ObjCSend<const char*>(text, "UTF8String") : "");
    ObjCSend<void>(slot, "release");
    slot = copy;
}

id InitWithTitle(id self, SEL, id title, SEL action, id keyEquivalent)
{
    Item(self) = new SItem;
    // Both slots start as nil in the new state, so the release inside SetText does nothing the
    // first time.
    SetText(Item(self)->m_Title, title);
    SetText(Item(self)->m_KeyEquivalent, keyEquivalent);
    Item(self)->m_Action = action;
    return self;
}

// Goes through the full initialiser, so title and key equivalent hold string objects here as well.
id Init(id self, SEL)
{
    return InitWithTitle(self, nullptr, nil, nullptr, nil);
}

// The receiver is the class the message was sent to, so a subclass gets an item of its own type.
// The result is autoreleased, and disabled from the start.
id SeparatorItem(id cls, SEL)
{
    const id item = ObjCSend(ObjCSend(cls, "alloc"), "init");
    Item(item)->m_Separator = true;
    Item(item)->m_Enabled = false;
    return ObjCSend(item, "autorelease");
}

id Title(id self, SEL)
{
    return Item(self)->m_Title;
}

void SetTitle(id self, SEL, id title)
{
    SetText(Item(self)->m_Title, title);
}

id KeyEquivalent(id self, SEL)
{
    return Item(self)->m_KeyEquivalent;
}

void SetKeyEquivalent(id self, SEL, id key)
{
    SetText(Item(self)->m_KeyEquivalent, key);
}

SEL Action(id self, SEL)
{
    return Item(self)->m_Action;
}

void SetAction(id self, SEL, SEL action)
{
    Item(self)->m_Action = action;
}

id Target(id self, SEL)
{
    return Item(self)->m_Target;
}

void SetTarget(id self, SEL, id target)
{
    Item(self)->m_Target = target;
}

id Submenu(id self, SEL)
{
    return Item(self)->m_Submenu;
}

void SetSubmenu(id self, SEL, id submenu)
{
    SItem* item = Item(self);
    // Setting the same submenu again changes nothing, so its supermenu link is not cleared and set
    // anew.
    if (submenu == item->m_Submenu)
        return;
    // The old submenu may live on elsewhere, so its link upward is cleared while the item still
    // holds a reference to it.
    if (item->m_Submenu)
        SetSupermenu(item->m_Submenu, nil);
    ObjCSend(submenu, "retain");
    ObjCSend<void>(item->m_Submenu, "release");
    item->m_Submenu = submenu;
    // The supermenu is nil while the item is in no menu; SetItemMenu fills it in on insertion.
    if (submenu)
        SetSupermenu(submenu, item->m_Menu);
}

BOOL HasSubmenu(id self, SEL)
{
    return Item(self)->m_Submenu ? YES : NO;
}

NSInteger State(id self, SEL)
{
    return Item(self)->m_State;
}

void SetState(id self, SEL, NSInteger state)
{
    // Values other than off and mixed are stored as on, so 7 reads back as NSOnState.
    Item(self)->m_State = state == NSMixedState ? NSMixedState : (state == NSOffState ? NSOffState : NSOnState);
}

BOOL IsEnabled(id self, SEL)
{
    return Item(self)->m_Enabled ? YES : NO;
}

// A nonzero value is reduced to true, so the getter returns exactly YES or NO.
void SetEnabled(id self, SEL, BOOL enabled)
{
    Item(self)->m_Enabled = enabled != NO;
}

BOOL IsSeparatorItem(id self, SEL)
{
    return Item(self)->m_Separator ? YES : NO;
}

id Menu(id self, SEL)
{
    return Item(self)->m_Menu;
}

NSInteger Tag(id self, SEL)
{
    return Item(self)->m_Tag;
}

void SetTag(id self, SEL, NSInteger tag)
{
    Item(self)->m_Tag = tag;
}

void Dealloc(id self, SEL)
{
    if (SItem* item = Item(self))
    {
        // The submenu can outlive the item if it is retained elsewhere, so it must not keep
        // pointing at a supermenu it no longer belongs to.
        if (item->m_Submenu)
            SetSupermenu(item->m_Submenu, nil);
        ObjCSend<void>(item->m_Submenu, "release");
        ObjCSend<void>(item->m_Title, "release");
        ObjCSend<void>(item->m_KeyEquivalent, "release");
        delete item;
        Item(self) = nullptr;
    }
    DeallocObject(self);
}

} // namespace

// Lets NSMenu check an object before it enters the item list; nil and objects of other classes
// give false, while subclasses pass.
bool IsMenuItem(id object)
{
    return object && ObjCSend<BOOL, Class>(object, "isKindOfClass:", s_Class);
}

// Called by NSMenu with itself on insertion and with nil on removal. The retain count of the menu
// is left alone.
void SetItemMenu(id item, id menu)
{
    if (!IsMenuItem(item))
        return;
    Item(item)->m_Menu = menu;
    // The submenu hangs below whichever menu holds the item, so its link changes together with the
    // item's. Moving an item from menu A to menu B sets the link to nil, then to B.
    if (Item(item)->m_Submenu)
        SetSupermenu(Item(item)->m_Submenu, menu);
}

void RegisterNSMenuItem()
{
    const Class cls = objc_allocateClassPair(objc_getClass("NSObject"), "NSMenuItem", 0);
    if (!cls)
    {
        Report("the class NSMenuItem could not be created");
        return;
    }
    // Has to come before objc_registerClassPair, after which a class takes no more instance
    // variables.
    AddIvar<void*>(cls, "_menuItemState", "^v");
    const Class meta = object_getClass(reinterpret_cast<id>(cls));
    class_addMethod(meta, sel_registerName("separatorItem"), ObjCMethod(SeparatorItem), "@@:");
    // The encoding names the arguments after self and the selector: title (@), action (:) and key
    // equivalent (@).
    class_addMethod(cls, sel_registerName("initWithTitle:action:keyEquivalent:"), ObjCMethod(InitWithTitle),
                    "@@:@:@");
    class_addMethod(cls, sel_registerName("init"), ObjCMethod(Init), "@@:");
    class_addMethod(cls, sel_registerName("title"), ObjCMethod(Title), "@@:");
    class_addMethod(cls, sel_registerName("setTitle:"), ObjCMethod(SetTitle), "v@:@");
    class_addMethod(cls, sel_registerName("keyEquivalent"), ObjCMethod(KeyEquivalent), "@@:");
    class_addMethod(cls, sel_registerName("setKeyEquivalent:"), ObjCMethod(SetKeyEquivalent), "v@:@");
    class_addMethod(cls, sel_registerName("action"), ObjCMethod(Action), ":@:");
    class_addMethod(cls, sel_registerName("setAction:"), ObjCMethod(SetAction), "v@::");
    class_addMethod(cls, sel_registerName("target"), ObjCMethod(Target), "@@:");
    class_addMethod(cls, sel_registerName("setTarget:"), ObjCMethod(SetTarget), "v@:@");
    class_addMethod(cls, sel_registerName("submenu"), ObjCMethod(Submenu), "@@:");
    class_addMethod(cls, sel_registerName("setSubmenu:"), ObjCMethod(SetSubmenu), "v@:@");
    class_addMethod(cls, sel_registerName("hasSubmenu"), ObjCMethod(HasSubmenu), "C@:");
    class_addMethod(cls, sel_registerName("state"), ObjCMethod(State), "q@:");
    class_addMethod(cls, sel_registerName("setState:"), ObjCMethod(SetState), "v@:q");
    class_addMethod(cls, sel_registerName("isEnabled"), ObjCMethod(IsEnabled), "C@:");
    class_addMethod(cls, sel_registerName("setEnabled:"), ObjCMethod(SetEnabled), "v@:C");
    class_addMethod(cls, sel_registerName("isSeparatorItem"), ObjCMethod(IsSeparatorItem), "C@:");
    class_addMethod(cls, sel_registerName("menu"), ObjCMethod(Menu), "@@:");
    class_addMethod(cls, sel_registerName("tag"), ObjCMethod(Tag), "q@:");
    class_addMethod(cls, sel_registerName("setTag:"), ObjCMethod(SetTag), "v@:q");
    class_addMethod(cls, sel_registerName("dealloc"), ObjCMethod(Dealloc), "v@:");
    objc_registerClassPair(cls);
    s_Class = cls;
    s_StateOffset = IvarOffset(cls, "_menuItemState");
}

} // namespace CocoaStandIn
