/*
 * Builds NSButton on top of NSControl, along with the small NSButtonCell that points back to its
 * button. Each button keeps a heap-allocated SButton behind one instance variable, created in
 * initWithFrame: and freed in dealloc; nearly every method reaches it through that pointer. A
 * click first changes the state as the button type demands and then sends the action through
 * NSControl, which passes it to the application. NSControl must be registered before NSButton, and
 * NSButtonCell before the first button is created.
 */
#include "AppKit/NSButton.h"
#include "StandIn.h"

namespace CocoaStandIn {

namespace {

struct SButton
{
    id m_Title = nil;         // retained
    id m_KeyEquivalent = nil; // retained
    NSButtonType m_Type = NSMomentaryLightButton;
    NSUInteger m_Bezel = NSRoundedBezelStyle;
    bool m_AllowsMixed = false;
    NSInteger m_State = NSOffState;
    id m_Cell = nil; // retained; its control view is the button
};

Class s_Class = Nil;
std::ptrdiff_t s_StateOffset = 0;

// Returns a reference to the pointer inside the object, so the same call serves to read, set and
// clear it. It is null until initWithFrame: has stored a state.
SButton*& Button(id self)
{
    return StateOf<SButton>(self, s_StateOffset);
}

void SetText(id& slot, id text)
{
    // The copy is made before the old string is released, so passing a button its own current
    // title works.
    const id copy = NewString(text ? ObjCSend<const char*>(text, "UTF8String") : "");
    ObjCSend<void>(slot, "release");
    slot = copy;
}

id InitWithFrame(id self, SEL selector, NSRect frame)
{
    self = ObjCSendSuper<id, NSRect>(self, objc_getClass("NSControl"), selector, frame);
    if (self)
    {
        Button(self) = new SButton;
        Button(self)->m_Title = NewString("Button");
        Button(self)->m_KeyEquivalent = NewString("");
        // The alloc reference belongs to the button and is released in Dealloc. The cell does not
        // retain the button in return, which avoids a cycle that would keep both alive.
        Button(self)->m_Cell = ObjCSend(ObjCSend(objc_getClass("NSButtonCell"), "alloc"), "init");
        ObjCSend<void, id>(Button(self)->m_Cell, "setControlView:", self);
    }
    return self;
}

void SetTitle(id self, SEL, id title)
{
    SetText(Button(self)->m_Title, title);
    ObjCSend<void, BOOL>(self, "setNeedsDisplay:", YES);
}

id Title(id self, SEL)
{
    return Button(self)->m_Title;
}

id Cell(id self, SEL)
{
    return Button(self)->m_Cell;
}

void SetKeyEquivalent(id self, SEL, id key)
{
    SetText(Button(self)->m_KeyEquivalent, key);
}

id KeyEquivalent(id self, SEL)
{
    return Button(self)->m_KeyEquivalent;
}

void SetButtonType(id self, SEL, NSButtonType type)
{
    Button(self)->m_Type = type;
}

void SetBezelStyle(id self, SEL, NSUInteger bezel)
{
    Button(self)->m_Bezel = bezel;
}

NSUInteger BezelStyle(id self, SEL)
{
    return Button(self)->m_Bezel;
}

void SetAllowsMixedState(id self, SEL, BOOL allows)
{
    Button(self)->m_AllowsMixed = allows != NO;
    // Keeps the rule that a button is mixed only while mixed is allowed: withdrawing the
    // permission turns a mixed button on.
    if (!Button(self)->m_AllowsMixed && Button(self)->m_State == NSMixedState)
        Button(self)->m_State = NSOnState;
}

BOOL AllowsMixedState(id self, SEL)
{
    return Button(self)->m_AllowsMixed ? YES : NO;
}

void SetState(id self, SEL, NSInteger state)
{
    SButton* button = Button(self);
    // Normalises the value before comparing: mixed without permission becomes on, and so does an
    // unknown value such as 5. Setting the state a button already has then returns early and asks
    // for no redraw.
    if (state == NSMixedState && !button->m_AllowsMixed)
        state = NSOnState;
    else if (state != NSMixedState && state != NSOffState)
        state = NSOnState;
    if (state == button->m_State)
        return;
    button->m_State = state;
    ObjCSend<void, BOOL>(self, "setNeedsDisplay:", YES);
}

NSInteger State(id self, SEL)
{
    return Button(self)->m_State;
}

// Radio buttons are left out on purpose of the caller's logic: a click can only turn them on.
// Types in neither group keep their state when clicked.
bool Toggles(NSButtonType type)
{
    return type == NSPushOnPushOffButton || type == NSToggleButton || type == NSSwitchButton || type == NSOnOffButton;
}

void PerformClick(id self, SEL, id)
{
    if (!ObjCSend<BOOL>(self, "isEnabled"))
        return;
    SButton* button = Button(self);
    if (Toggles(button->m_Type))
    {
        // On, off, then mixed when allowed, then on again.
        NSInteger next = NSOnState;
        // Starting from on with mixed allowed, the clicks give off, mixed, on; without it, off and
        // on alternate. A mixed button takes the preset value, on.
        if (button->m_State == NSOnState)
            next = NSOffState;
        else if (button->m_State == NSOffState && button->m_AllowsMixed)
            next = NSMixedState;
        ObjCSend<void, NSInteger>(self, "setState:", next);
    }
    else if (button->m_Type == NSRadioButton)
        ObjCSend<void, NSInteger>(self, "setState:", NSOnState);
    // Sent after the state change, so an action method that asks the sender for its state sees the
    // new one. A null action sends nothing, though the state has changed.
    ObjCSend<BOOL, SEL, id>(self, "sendAction:to:", ObjCSend<SEL>(self, "action"), ObjCSend(self, "target"));
}

void Dealloc(id self, SEL selector)
{
    // Null when the superclass initialiser failed and no state was made.
    if (SButton* button = Button(self))
    {
        ObjCSend<void>(button->m_Title, "release");
        ObjCSend<void>(button->m_KeyEquivalent, "release");
        // Someone else may still retain the cell, so its bare pointer to the dying button is
        // cleared before the button lets go of it.
        ObjCSend<void, id>(button->m_Cell, "setControlView:", nil);
        ObjCSend<void>(button->m_Cell, "release");
        delete button;
        Button(self) = nullptr;
    }
    // Must come last, since the superclass chain goes on to free the object itself.
    ObjCSendSuper<void>(self, objc_getClass("NSControl"), selector);
}

} // namespace

// Accepts whatever object it is given: nil, a non-button, a button without state, or a call before
// registration yields NSMomentaryLightButton, which is also the type of a new button.
NSUInteger ButtonTypeOf(id object)
{
    if (!object || !s_Class || !ObjCSend<BOOL, Class>(object, "isKindOfClass:", s_Class) || !Button(object))
        return NSMomentaryLightButton;
    return Button(object)->m_Type;
}

void RegisterNSButton()
{
    const Class cls = objc_allocateClassPair(objc_getClass("NSControl"), "NSButton", 0);
    if (!cls)
    {
        Report("the class NSButton could not be created");
        return;
    }
    // The runtime accepts instance variables only between allocating and registering a class, so
    // this must stay ahead of objc_registerClassPair.
    AddIvar<void*>(cls, "_buttonState", "^v");
    class_addMethod(cls, sel_registerName("initWithFrame:"), ObjCMethod(InitWithFrame),
                    "@@:" COCOA_STANDIN_RECT_ENCODING);
    class_addMethod(cls, sel_registerName("setTitle:"), ObjCMethod(SetTitle), "v@:@");
    class_addMethod(cls, sel_registerName("title"), ObjCMethod(Title), "@@:");
    class_addMethod(cls, sel_registerName("cell"), ObjCMethod(Cell), "@@:");
    class_addMethod(cls, sel_registerName("setKeyEquivalent:"), ObjCMethod(SetKeyEquivalent), "v@:@");
    class_addMethod(cls, sel_registerName("keyEquivalent"), ObjCMethod(KeyEquivalent), "@@:");
    class_addMethod(cls, sel_registerName("setButtonType:"), ObjCMethod(SetButtonType), "v@:Q");
    class_addMethod(cls, sel_registerName("setBezelStyle:"), ObjCMethod(SetBezelStyle), "v@:Q");
    class_addMethod(cls, sel_registerName("bezelStyle"), ObjCMethod(BezelStyle), "Q@:");
    class_addMethod(cls, sel_registerName("setAllowsMixedState:"), ObjCMethod(SetAllowsMixedState), "v@:C");
    class_addMethod(cls, sel_registerName("allowsMixedState"), ObjCMethod(AllowsMixedState), "C@:");
    class_addMethod(cls, sel_registerName("setState:"), ObjCMethod(SetState), "v@:q");
    class_addMethod(cls, sel_registerName("state"), ObjCMethod(State), "q@:");
    class_addMethod(cls, sel_registerName("performClick:"), ObjCMethod(PerformClick), "v@:@");
    class_addMethod(cls, sel_registerName("dealloc"), ObjCMethod(Dealloc), "v@:");
    objc_registerClassPair(cls);
    s_Class = cls;
    s_StateOffset = IvarOffset(cls, "_buttonState");
}

namespace {

std::ptrdiff_t s_CellOffset = 0;

// Stores the bare pointer without a retain; NSButton's Dealloc resets it to nil.
void SetControlView(id self, SEL, id view)
{
    *static_cast<id*>(IvarAddress(self, s_CellOffset)) = view;
}

id ControlView(id self, SEL)
{
    return *static_cast<id*>(IvarAddress(self, s_CellOffset));
}

} // namespace

void RegisterNSButtonCell()
{
    const Class cls = objc_allocateClassPair(objc_getClass("NSObject"), "NSButtonCell", 0);
    if (!cls)
    {
        Report("the class NSButtonCell could not be created");
        return;
    }
    AddIvar<id>(cls, "_controlView", "@");
    class_addMethod(cls, sel_registerName("setControlView:"), ObjCMethod(SetControlView), "v@:@");
    class_addMethod(cls, sel_registerName("controlView"), ObjCMethod(ControlView), "@@:");
    objc_registerClassPair(cls);
    s_CellOffset = IvarOffset(cls, "_controlView");
}

} // namespace CocoaStandIn
