/*
 * Builds the NSEvent class at run time and offers C functions that make mouse, key and scroll
 * events. An event object holds a single pointer to a heap SEvent; the makers fill in the fields
 * that suit their kind and leave the others at their defaults. Posting an event sends it to its
 * window, after updating the shared mouse location for events other than key events.
 * RegisterNSEvent must run before an event is made, since it sets the class and the offset of that
 * pointer.
 */
#include "AppKit/NSEvent.h"
#include "CocoaStandIn/Events.h"
#include "StandIn.h"

namespace CocoaStandIn {

namespace {

struct SEvent
{
    NSEventType m_Type = 0;
    NSUInteger m_Flags = 0;
    NSPoint m_Location = {0, 0};
    // Whoever holds an event has to make sure that the window still exists when the event is
    // posted, as the pointer is then used.
    id m_Window = nil;     // not retained
    id m_Characters = nil; // retained
    id m_Unmodified = nil; // retained
    NSInteger m_ClickCount = 0;
    CGFloat m_DeltaY = 0;
};

Class s_Class = Nil;
std::ptrdiff_t s_StateOffset = 0;
NSPoint s_MouseLocation = {0, 0};

// Returns a reference to the pointer stored in the object, so that NewEvent can assign the state
// through it.
SEvent*& Event(id self)
{
    return StateOf<SEvent>(self, s_StateOffset);
}

// The result is autoreleased: a caller that keeps the event beyond the current autorelease pool
// has to retain it.
id NewEvent(NSEventType type, id window)
{
    const id event = ObjCSend(ObjCSend(s_Class, "alloc"), "init");
    Event(event) = new SEvent;
    Event(event)->m_Type = type;
    Event(event)->m_Window = window;
    return ObjCSend(event, "autorelease");
}

NSEventType Type(id self, SEL)
{
    return Event(self)->m_Type;
}

NSUInteger ModifierFlags(id self, SEL)
{
    return Event(self)->m_Flags;
}

NSPoint LocationInWindow(id self, SEL)
{
    return Event(self)->m_Location;
}

id Window(id self, SEL)
{
    return Event(self)->m_Window;
}

id Characters(id self, SEL)
{
    return Event(self)->m_Characters;
}

id CharactersIgnoringModifiers(id self, SEL)
{
    return Event(self)->m_Unmodified;
}

NSInteger ClickCount(id self, SEL)
{
    return Event(self)->m_ClickCount;
}

// Scroll events carry a vertical delta only, so the horizontal one is constant.
CGFloat DeltaX(id, SEL)
{
    return 0;
}

CGFloat DeltaY(id self, SEL)
{
    return Event(self)->m_DeltaY;
}

unsigned short KeyCode(id, SEL)
{
    return 0;
}

NSPoint MouseLocation(id, SEL)
{
    return s_MouseLocation;
}

void Dealloc(id self, SEL)
{
    // The runtime zeroes instance variables, so the pointer is null for an object that was
    // allocated without NewEvent.
    if (SEvent* event = Event(self))
    {
        // Mouse and scroll events have nil strings here; a message to nil does nothing.
        ObjCSend<void>(event->m_Characters, "release");
        ObjCSend<void>(event->m_Unmodified, "release");
        delete event;
    }
    DeallocObject(self);
}

} // namespace

bool IsEvent(id object)
{
    return object && ObjCSend<BOOL, Class>(object, "isKindOfClass:", s_Class);
}

void RegisterNSEvent()
{
    const Class cls = objc_allocateClassPair(objc_getClass("NSObject"), "NSEvent", 0);
    if (!cls)
    {
        Report("the class NSEvent could not be created");
        return;
    }
    // Instance variables can only be added between allocating and registering the class pair, so
    // this comes before objc_registerClassPair, and the offset is read after it.
    AddIvar<void*>(cls, "_event", "^v");
    // A method added to the metaclass is a class method; the ones below are added to the class and
    // work on instances.
    class_addMethod(object_getClass(reinterpret_cast<id>(cls)), sel_registerName("mouseLocation"),
                    ObjCMethod(MouseLocation), COCOA_STANDIN_POINT_ENCODING "@:");
    // The encoding lists the result, then self (@) and the selector (:). Q is an unsigned 64-bit
    // integer, so it has to match the C++ signature.
    class_addMethod(cls, sel_registerName("type"), ObjCMethod(Type), "Q@:");
    class_addMethod(cls, sel_registerName("modifierFlags"), ObjCMethod(ModifierFlags), "Q@:");
    class_addMethod(cls, sel_registerName("locationInWindow"), ObjCMethod(LocationInWindow),
                    COCOA_STANDIN_POINT_ENCODING "@:");
    class_addMethod(cls, sel_registerName("window"), ObjCMethod(Window), "@@:");
    class_addMethod(cls, sel_registerName("characters"), ObjCMethod(Characters), "@@:");
    class_addMethod(cls, sel_registerName("charactersIgnoringModifiers"), ObjCMethod(CharactersIgnoringModifiers),
                    "@@:");
    class_addMethod(cls, sel_registerName("clickCount"), ObjCMethod(ClickCount), "q@:");
    class_addMethod(cls, sel_registerName("deltaX"), ObjCMethod(DeltaX), "d@:");
    class_addMethod(cls, sel_registerName("deltaY"), ObjCMethod(DeltaY), "d@:");
    class_addMethod(cls, sel_registerName("keyCode"), ObjCMethod(KeyCode), "S@:");
    class_addMethod(cls, sel_registerName("dealloc"), ObjCMethod(Dealloc), "v@:");
    objc_registerClassPair(cls);
    s_Class = cls;
    s_StateOffset = IvarOffset(cls, "_event");
}

void SetMouseLocation(NSPoint screen)
{
    s_MouseLocation = screen;
}

} // namespace CocoaStandIn

extern "C" id CocoaStandInMouseEvent(unsigned long type, id window, NSPoint locationInWindow,
                                     unsigned long modifierFlags, long clickCount)
{
    using namespace CocoaStandIn;
    const id event = NewEvent(type, window);
    Event(event)->m_Location = locationInWindow;
    Event(event)->m_Flags = modifierFlags;
    Event(event)->m_ClickCount = clickCount;
    return event;
}

extern "C" id CocoaStandInKeyEvent(unsigned long type, id window, const char* characters,
                                   const char* charactersIgnoringModifiers, unsigned long modifierFlags)
{
    using namespace CocoaStandIn;
    const id event = NewEvent(type, window);
    Event(event)->m_Flags = modifierFlags;
    Event(event)->m_Characters = characters ? NewString(characters) : nil;
    // Without a separate text the unmodified characters repeat the modified ones, as a second
    // string object, because Dealloc releases both fields. With "A" and null, both read "A"; with
    // null twice, both are nil.
    Event(event)->m_Unmodified =
        charactersIgnoringModifiers ? NewString(charactersIgnoringModifiers) : (characters ? NewString(characters) : nil);
    return event;
}

extern "C" id CocoaStandInScrollEvent(id window, NSPoint locationInWindow, double deltaY, unsigned long modifierFlags)
{
    using namespace CocoaStandIn;
    const id event = NewEvent(NSScrollWheel, window);
    Event(event)->m_Location = locationInWindow;
    Event(event)->m_Flags = modifierFlags;
    Event(event)->m_DeltaY = deltaY;
    return event;
}

// Delivers the event synchronously: sendEvent: has returned by the time this function does.
extern "C" void CocoaStandInPostEvent(id event)
{
    using namespace CocoaStandIn;
    if (!IsEvent(event) || !Event(event)->m_Window)
    {
        Report("CocoaStandInPostEvent: not an event of a window");
        return;
    }
    const id window = Event(event)->m_Window;
    // The handler may drop the last other reference to the event or close its window, so both are
    // held until the dispatch is over.
    ObjCSend(event, "retain");
    ObjCSend(window, "retain");
    const NSEventType type = Event(event)->m_Type;
    // Key events carry no location of their own, and their default of (0, 0) would overwrite the
    // last mouse position.
    if (type != NSKeyDown && type != NSKeyUp && type != NSFlagsChanged)
        SetMouseLocation(ObjCSend<NSPoint, NSPoint>(window, "convertBaseToScreen:", Event(event)->m_Location));
    ObjCSend<void, id>(window, "sendEvent:", event);
    ObjCSend<void>(window, "release");
    ObjCSend<void>(event, "release");
}
