/*
 * Builds the NSPopUpButton class at run time as a subclass of NSControl. The button keeps little
 * itself: item, selection, title and pull-down messages go on to the NSPopUpButtonCell made in its
 * initializer, and removals go straight to that cell's menu. A real click and
 * CocoaStandInPickPopUpItem both end in Choose, which selects the item and sends the actions.
 * RegisterNSPopUpButton has to run before a button is created, because it sets the ivar offset
 * through which the methods find their state, and NSControl has to exist before that.
 */
#include "AppKit/NSApplication.h"
#include "AppKit/NSPopUpButton.h"
#include "CocoaStandIn/Modal.h"
#include "StandIn.h"

#include <CoreFoundation/CFBase.h>

namespace CocoaStandIn {

namespace {

// The state of one button, allocated by the initializer, reached through a pointer in an ivar and
// deleted in Dealloc.
struct SPopUp
{
    id m_Cell = nil; // retained
    CFTypeRef m_Font = nullptr; // CFRetain: the platform bridges fonts with CoreText fonts
};

// Set at registration, so that CocoaStandInPickPopUpItem can check what it was handed.
Class s_Class = Nil;
std::ptrdiff_t s_StateOffset = 0;

// Gives a reference to the stored pointer, not a copy, so the initializer and Dealloc can assign
// through it.
SPopUp*& PopUp(id self)
{
    return StateOf<SPopUp>(self, s_StateOffset);
}

id CellOf(id self)
{
    return PopUp(self)->m_Cell;
}

// The superclass initializer may return another object or nil, so state is attached only to what
// it returns.
id InitWithFramePullsDown(id self, SEL, NSRect frame, BOOL pullsDown)
{
    self = ObjCSendSuper<id, NSRect>(self, objc_getClass("NSControl"), sel_registerName("initWithFrame:"), frame);
    if (self)
    {
        PopUp(self) = new SPopUp;
        // The cell makes its own copy of the title text, so this string is released again right
        // after the call.
        const id title = NewString("");
        PopUp(self)->m_Cell = ObjCSend<id, id, BOOL>(ObjCSend(objc_getClass("NSPopUpButtonCell"), "alloc"),
                                                      "initTextCell:pullsDown:", title, pullsDown);
        ObjCSend<void>(title, "release");
    }
    return self;
}

id InitWithFrame(id self, SEL, NSRect frame)
{
    return InitWithFramePullsDown(self, nullptr, frame, NO);
}

id Cell(id self, SEL)
{
    return CellOf(self);
}

// Messages the control passes to its cell.
void SetPullsDown(id self, SEL, BOOL value)
{
    ObjCSend<void, BOOL>(CellOf(self), "setPullsDown:", value);
}
BOOL PullsDown(id self, SEL)
{
    return ObjCSend<BOOL>(CellOf(self), "pullsDown");
}
id Menu(id self, SEL)
{
    return ObjCSend(CellOf(self), "menu");
}
void SetMenu(id self, SEL, id menu)
{
    ObjCSend<void, id>(CellOf(self), "setMenu:", menu);
}
void SetAutoenablesItems(id self, SEL, BOOL value)
{
    ObjCSend<void, BOOL>(CellOf(self), "setAutoenablesItems:", value);
}
BOOL AutoenablesItems(id self, SEL)
{
    return ObjCSend<BOOL>(CellOf(self), "autoenablesItems");
}
NSInteger NumberOfItems(id self, SEL)
{
    return ObjCSend<NSInteger>(CellOf(self), "numberOfItems");
}
id ItemAtIndex(id self, SEL, NSInteger index)
{
    return ObjCSend<id, NSInteger>(CellOf(self), "itemAtIndex:", index);
}
// A negative index clears the cell's selection. The redraw is requested here because the cell does
// not know its control.
void SelectItemAtIndex(id self, SEL, NSInteger index)
{
    ObjCSend<void, NSInteger>(CellOf(self), "selectItemAtIndex:", index);
    ObjCSend<void, BOOL>(self, "setNeedsDisplay:", YES);
}
// The cell ignores an item that is not in its menu; the redraw is requested all the same.
void SelectItem(id self, SEL, id item)
{
    ObjCSend<void, id>(CellOf(self), "selectItem:", item);
    ObjCSend<void, BOOL>(self, "setNeedsDisplay:", YES);
}
NSInteger IndexOfSelectedItem(id self, SEL)
{
    return ObjCSend<NSInteger>(CellOf(self), "indexOfSelectedItem");
}
id SelectedItem(id self, SEL)
{
    return ObjCSend(CellOf(self), "selectedItem");
}
id TitleOfSelectedItem(id self, SEL)
{
    return ObjCSend(CellOf(self), "titleOfSelectedItem");
}
id Title(id self, SEL)
{
    return ObjCSend(CellOf(self), "title");
}

// The cell is not told about removals. It notices at the next question about the selection, when
// the item it holds is no longer found in the menu.
void RemoveAllItems(id self, SEL)
{
    ObjCSend<void>(Menu(self, nullptr), "removeAllItems");
}

// With items A, B and C and B selected, removing index 1 leaves the cell holding B until
// IndexOfSelectedItem next runs, which then selects A and returns 0.
void RemoveItemAtIndex(id self, SEL, NSInteger index)
{
    ObjCSend<void, NSInteger>(Menu(self, nullptr), "removeItemAtIndex:", index);
}

// The object value of a pop-up button is the index of its selected item. Nil or anything but an
// NSNumber is reported and leaves the selection as it was.
void SetObjectValue(id self, SEL, id value)
{
    if (!value || !ObjCSend<BOOL, Class>(value, "isKindOfClass:", objc_getClass("NSNumber")))
    {
        Report("-[NSPopUpButton setObjectValue:] without a number");
        return;
    }
    SelectItemAtIndex(self, nullptr, ObjCSend<NSInteger>(value, "integerValue"));
}

// Reading the value can itself select the first item, see IndexOfSelectedItem in the cell. An
// empty menu gives -1.
id ObjectValue(id self, SEL)
{
    return ObjCSend(NewNumber(IndexOfSelectedItem(self, nullptr)), "autorelease");
}

// Needed above all for a pull-down button, where selecting an item leaves the cell's title alone.
// With an empty menu the title becomes empty.
void SynchronizeTitleAndSelectedItem(id self, SEL)
{
    ObjCSend<void, id>(CellOf(self), "setTitle:", TitleOfSelectedItem(self, nullptr));
    ObjCSend<void, BOOL>(self, "setNeedsDisplay:", YES);
}

void SetFont(id self, SEL, id font)
{
    // The new font is retained before the old one is released, so setting the same font again
    // cannot free it in between.
    const CFTypeRef value = reinterpret_cast<CFTypeRef>(font);
    if (value)
        CFRetain(value);
    if (PopUp(self)->m_Font)
        CFRelease(PopUp(self)->m_Font);
    PopUp(self)->m_Font = value;
}

// The font is returned without a retain; the button's own reference lasts until the next setFont:
// or Dealloc.
id Font(id self, SEL)
{
    return reinterpret_cast<id>(const_cast<void*>(PopUp(self)->m_Font));
}

// The chosen item is selected, its action sent, then the control's action.
void Choose(id self, id item)
{
    // The item may sit in a submenu. The cell accepts only items of its own menu, so such an item
    // is not selected, but its action is still sent.
    const id owner = ObjCSend(item, "menu");
    if (owner == Menu(self, nullptr))
        SelectItem(self, nullptr, item);
    // The index has to be counted in the menu that owns the item, not in the button's menu.
    ObjCSend<void, NSInteger>(owner, "performActionForItemAtIndex:",
                              ObjCSend<NSInteger, id>(owner, "indexOfItem:", item));
    const SEL action = ObjCSend<SEL>(self, "action");
    if (action)
        ObjCSend<BOOL, SEL, id>(self, "sendAction:to:", action, ObjCSend(self, "target"));
}

// If TrackMenuInteractively returns false, TrackMenu makes the choice instead. If it returns true
// and chosen is still nil, nothing was picked and no action is sent.
void PerformClick(id self, SEL, id)
{
    if (!ObjCSend<BOOL>(self, "isEnabled"))
        return;
    id chosen = nil;
    if (!TrackMenuInteractively(Menu(self, nullptr), self, ObjCSend<NSRect>(self, "bounds"), chosen))
        chosen = TrackMenu(Menu(self, nullptr));
    if (chosen)
        Choose(self, chosen);
}

// The state is null if initialization did not get that far. The superclass call comes last because
// it ends the object, and the ivar with it.
void Dealloc(id self, SEL selector)
{
    if (SPopUp* popUp = PopUp(self))
    {
        ObjCSend<void>(popUp->m_Cell, "release");
        if (popUp->m_Font)
            CFRelease(popUp->m_Font);
        delete popUp;
        PopUp(self) = nullptr;
    }
    ObjCSendSuper<void>(self, objc_getClass("NSControl"), selector);
}

} // namespace

void RegisterNSPopUpButton()
{
    // The runtime returns Nil when the class cannot be made, for example because the name is
    // already taken.
    const Class cls = objc_allocateClassPair(objc_getClass("NSControl"), "NSPopUpButton", 0);
    if (!cls)
    {
        Report("the class NSPopUpButton could not be created");
        return;
    }
    // Instance variables can only be added between allocating and registering the class.
    AddIvar<void*>(cls, "_popUpState", "^v");
    // In the type strings the result comes first, then the receiver as @ and the selector as a
    // colon, then the arguments: v@:q returns nothing and takes an NSInteger, C@: returns a BOOL.
    class_addMethod(cls, sel_registerName("initWithFrame:"), ObjCMethod(InitWithFrame),
                    "@@:" COCOA_STANDIN_RECT_ENCODING);
    class_addMethod(cls, sel_registerName("initWithFrame:pullsDown:"), ObjCMethod(InitWithFramePullsDown),
                    "@@:" COCOA_STANDIN_RECT_ENCODING "C");
    class_addMethod(cls, sel_registerName("cell"), ObjCMethod(Cell), "@@:");
    class_addMethod(cls, sel_registerName("setPullsDown:"), ObjCMethod(SetPullsDown), "v@:C");
    class_addMethod(cls, sel_registerName("pullsDown"), ObjCMethod(PullsDown), "C@:");
    class_addMethod(cls, sel_registerName("menu"), ObjCMethod(Menu), "@@:");
    class_addMethod(cls, sel_registerName("setMenu:"), ObjCMethod(SetMenu), "v@:@");
    class_addMethod(cls, sel_registerName("setAutoenablesItems:"), ObjCMethod(SetAutoenablesItems), "v@:C");
    class_addMethod(cls, sel_registerName("autoenablesItems"), ObjCMethod(AutoenablesItems), "C@:");
    class_addMethod(cls, sel_registerName("numberOfItems"), ObjCMethod(NumberOfItems), "q@:");
    class_addMethod(cls, sel_registerName("itemAtIndex:"), ObjCMethod(ItemAtIndex), "@@:q");
    class_addMethod(cls, sel_registerName("selectItemAtIndex:"), ObjCMethod(SelectItemAtIndex), "v@:q");
    class_addMethod(cls, sel_registerName("selectItem:"), ObjCMethod(SelectItem), "v@:@");
    class_addMethod(cls, sel_registerName("indexOfSelectedItem"), ObjCMethod(IndexOfSelectedItem), "q@:");
    class_addMethod(cls, sel_registerName("selectedItem"), ObjCMethod(SelectedItem), "@@:");
    class_addMethod(cls, sel_registerName("titleOfSelectedItem"), ObjCMethod(TitleOfSelectedItem), "@@:");
    class_addMethod(cls, sel_registerName("title"), ObjCMethod(Title), "@@:");
    class_addMethod(cls, sel_registerName("removeAllItems"), ObjCMethod(RemoveAllItems), "v@:");
    class_addMethod(cls, sel_registerName("removeItemAtIndex:"), ObjCMethod(RemoveItemAtIndex), "v@:q");
    class_addMethod(cls, sel_registerName("setObjectValue:"), ObjCMethod(SetObjectValue), "v@:@");
    class_addMethod(cls, sel_registerName("objectValue"), ObjCMethod(ObjectValue), "@@:");
    class_addMethod(cls, sel_registerName("synchronizeTitleAndSelectedItem"),
                    ObjCMethod(SynchronizeTitleAndSelectedItem), "v@:");
    class_addMethod(cls, sel_registerName("setFont:"), ObjCMethod(SetFont), "v@:@");
    class_addMethod(cls, sel_registerName("font"), ObjCMethod(Font), "@@:");
    class_addMethod(cls, sel_registerName("performClick:"), ObjCMethod(PerformClick), "v@:@");
    class_addMethod(cls, sel_registerName("dealloc"), ObjCMethod(Dealloc), "v@:");
    objc_registerClassPair(cls);
    s_Class = cls;
    s_StateOffset = IvarOffset(cls, "_popUpState");
}

} // namespace CocoaStandIn

// Picks an item as a click would, but without tracking the menu. YES means that the item went
// through Choose; each refusal is reported and returns NO with nothing changed.
extern "C" BOOL CocoaStandInPickPopUpItem(id popUpButton, long index)
{
    using namespace CocoaStandIn;
    if (!popUpButton || !ObjCSend<BOOL, Class>(popUpButton, "isKindOfClass:", s_Class))
    {
        Report("CocoaStandInPickPopUpItem without a pop-up button");
        return NO;
    }
    // The same condition under which PerformClick does nothing.
    if (!ObjCSend<BOOL>(popUpButton, "isEnabled"))
    {
        Report("CocoaStandInPickPopUpItem: the pop-up button is disabled");
        return NO;
    }
    const id item = ItemAtIndex(popUpButton, nullptr, index);
    if (!CanChooseItem(item))
    {
        Report("CocoaStandInPickPopUpItem: item %ld cannot be chosen", index);
        return NO;
    }
    Choose(popUpButton, item);
    return YES;
}
