/*
 * Wraps Cocoa events in native event objects and checks what the framework's events read from
 * them: key codes, characters, modifiers, positions and wheel steps. A native event carries a
 * receiver, a selector and possibly an argument. The framework events built on it refer to it
 * rather than copy it, so it has to outlive them. CallDefault goes the opposite way and sends the
 * message on to the implementation of a given class. Events that merely carry a value have an
 * empty native event, on which CallDefault does nothing.
 */
#include "Zolva/GUI/Mac/AutoreleasePool.h"
#include "Zolva/GUI/Mac/Events/CDummyEvent.h"
#include "Zolva/GUI/Mac/Events/CEvent.h"
#include "Zolva/GUI/Mac/Events/COSXEnableEvent.h"
#include "Zolva/GUI/Mac/Events/COSXKeyEvent.h"
#include "Zolva/GUI/Mac/Events/COSXModifierKeyEvent.h"
#include "Zolva/GUI/Mac/Events/COSXMouseEvent.h"
#include "Zolva/GUI/Mac/Events/COSXMouseWheelEvent.h"
#include "Zolva/GUI/Mac/Events/COSXNativeBoolReturnEvent.h"
#include "Zolva/GUI/Mac/Events/COSXNativeDrawEvent.h"
#include "Zolva/GUI/Mac/Events/COSXNativeHitTestEvent.h"
#include "Zolva/GUI/Mac/Events/COSXNativeShouldCloseEvent.h"
#include "Zolva/GUI/Mac/Events/COSXOpenEvent.h"
#include "Zolva/GUI/Mac/Events/COSXPositionEvent.h"
#include "Zolva/GUI/Mac/Events/COSXSizeEvent.h"
#include "Zolva/GUI/Support/TestViews.h"

#include <CocoaStandIn/Events.h>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Zolva::GUI;
using namespace Zolva::GUI::Private;
using Zolva::Core::C2DPoint;

const SEL kKeyDown = sel_registerName("keyDown:");

class NativeEvents : public ::testing::Test
{
protected:
    void SetUp() override { m_Window = TestViews::NewWindow(NSMakeRect(0, 0, 100, 100)); }
    void TearDown() override { ObjCSend<void>(m_Window, "close"); }

    // Characters are UTF-8. Flag changes carry none, so the table passes null for them.
    id Key(unsigned long type, const char* characters, unsigned long flags = 0)
    {
        return CocoaStandInKeyEvent(type, m_Window, characters, nullptr, flags);
    }

    // TearDown runs before members are destroyed, so the window closes while this pool is still
    // alive.
    CAutoreleasePoolScope m_Pool;
    id m_Window = nil;
};

TEST_F(NativeEvents, KeyCodesFollowTheKeyTable)
{
    struct SCase
    {
        unsigned long m_Type;
        const char* m_Characters;
        unsigned long m_Flags;
        EKeyCode m_Code;
    };
    // The arrow and function keys arrive as one private-use character, three bytes in UTF-8: EF 9C
    // 80 is U+F700. The character 7F depends on the function-key flag, giving delete with it and
    // backspace without it. Two characters at once give no key. Flag changes take the code from
    // the modifiers instead: option wins over shift, and control alone gives none.
    const SCase cases[] = {
        {NSKeyDown, "\r", 0, kKeyReturn},
        {NSKeyDown, " ", 0, kKeySpace},
        {NSKeyUp, "\t", 0, kKeyTab},
        {NSKeyDown, "\x1b", 0, kKeyEscape},
        {NSKeyDown, "\xef\x9c\x80", 0, kKeyUp},          // U+F700
        {NSKeyDown, "\xef\x9c\x82", 0, kKeyLeft},        // U+F702
        {NSKeyDown, "\xef\x9c\x84", 0, kKeyOther},       // F1, U+F704
        {NSKeyDown, "\xef\x9c\xac", 0, kKeyPageUp},      // U+F72C
        {NSKeyDown, "\xef\x9c\xb5", 0, kKeyOption},      // Menu, U+F735
        {NSKeyDown, "\xef\x9c\xb6", 0, kKeyNone},        // U+F736
        {NSKeyDown, "\x7f", NSFunctionKeyMask, kKeyDelete},
        {NSKeyDown, "\x7f", 0, kKeyBackspace},
        {NSKeyDown, "\xef\x9c\xa8", NSFunctionKeyMask, kKeyDelete}, // U+F728
        {NSKeyDown, "a", 0, kKeyOther},
        {NSKeyDown, "ab", 0, kKeyNone},
        {NSFlagsChanged, nullptr, NSShiftKeyMask, kKeyShift},
        {NSFlagsChanged, nullptr, NSShiftKeyMask | NSAlternateKeyMask, kKeyOption},
        {NSFlagsChanged, nullptr, NSControlKeyMask, kKeyNone},
        {NSLeftMouseDown, nullptr, 0, kKeyNone},
    };
    for (const SCase& c : cases)
    {
        // The mouse event takes the same path as the key events to show that an event of another
        // type yields kKeyNone and is still valid.
        const id event = c.m_Type == NSLeftMouseDown
                             ? CocoaStandInMouseEvent(NSLeftMouseDown, m_Window, NSMakePoint(0, 0), 0, 1)
                             : Key(c.m_Type, c.m_Characters, c.m_Flags);
        COSXNativeNSEvent native(m_Window, kKeyDown, event);
        COSXKeyEvent key(native);
        EXPECT_EQ(c.m_Code, key.GetKeyCode()) << (c.m_Characters ? c.m_Characters : "(flags)") << " " << c.m_Flags;
        EXPECT_TRUE(key.IsValid());
    }
}

TEST_F(NativeEvents, CharactersAndModifiers)
{
    struct SCase
    {
        const char* m_Characters;
        int m_Character;
    };
    // A single byte-sized character is answered as a signed 8-bit value: U+00E9 is 233, and 233 -
    // 256 = -23. No characters or more than one give -1.
    for (const SCase& c : {SCase{"a", 'a'}, SCase{"ab", -1}, SCase{"", -1}, SCase{"\xc3\xa9", -23}})
    {
        COSXNativeNSEvent native(m_Window, kKeyDown, Key(NSKeyDown, c.m_Characters));
        EXPECT_EQ(c.m_Character, COSXKeyEvent(native).GetCharacter()) << c.m_Characters;
    }
    COSXNativeNSEvent native(m_Window, kKeyDown, Key(NSKeyDown, "a", NSShiftKeyMask | NSControlKeyMask));
    COSXKeyEvent key(native);
    EXPECT_TRUE(key.IsModifierDown(kModifierShift));
    EXPECT_TRUE(key.IsModifierDown(kModifierControl));
    EXPECT_FALSE(key.IsModifierDown(kModifierOption));
    EXPECT_FALSE(key.IsModifierDown(7));
    // A modifier-key event answers its given code and no character, and its own empty native event.
    COSXModifierKeyEvent modifier(native, kKeyShift);
    EXPECT_EQ(kKeyShift, modifier.GetKeyCode());
    EXPECT_EQ(-1, modifier.GetCharacter());
    EXPECT_TRUE(modifier.IsModifierDown(kModifierShift));
    EXPECT_EQ(nil, modifier.GetNativeEvent().GetReceiver());
    // Without NSEvent nothing is down.
    COSXNativeNSEvent empty(m_Window, kKeyDown, m_Window);
    EXPECT_EQ(nullptr, empty.GetNSEvent());
    EXPECT_FALSE(COSXKeyEvent(empty).IsModifierDown(kModifierShift));
    EXPECT_EQ(kKeyNone, COSXKeyEvent(empty).GetKeyCode());
}

TEST_F(NativeEvents, MousePositionsAreInTheReceivingViewsFrameworkCoordinates)
{
    const id content = ObjCSend(m_Window, "contentView");
    const id view = TestViews::NewView(NSMakeRect(10, 20, 40, 30));
    ObjCSend<void, id>(content, "addSubview:", view);
    // The content view retains its subview, so view stays valid while the window holds it.
    ObjCSend<void>(view, "release");
    const SEL down = sel_registerName("mouseDown:");
    // Base (15, 45) is view (5, 25); from the top of a 30-pixel view: y = 29 - 25 = 4.
    const id event = CocoaStandInMouseEvent(NSLeftMouseDown, m_Window, NSMakePoint(15, 45), NSAlternateKeyMask, 1);
    COSXNativeNSEvent native(view, down, event);
    // The flags give the button states, with the left button first.
    COSXMouseEvent mouse(native, true, false, false);
    EXPECT_EQ(C2DPoint(5, 4), mouse.GetPosition());
    EXPECT_TRUE(mouse.IsButtonDown(kMouseButtonLeft));
    EXPECT_FALSE(mouse.IsButtonDown(kMouseButtonRight));
    EXPECT_FALSE(mouse.IsButtonDown(9));
    EXPECT_TRUE(mouse.IsAnyButtonDown());
    EXPECT_TRUE(mouse.IsModifierDown(kModifierOption));
    EXPECT_EQ(&native, &mouse.GetNativeEvent());
    // A receiver that is not a view: (0, 0).
    COSXNativeNSEvent toWindow(m_Window, down, event);
    EXPECT_EQ(C2DPoint(0, 0), COSXMouseEvent(toWindow, true, false, false).GetPosition());
    // Without NSEvent no button is down.
    COSXNativeNSEvent none(view, down, nil);
    // All three flags are true, so the missing event alone decides the answer.
    EXPECT_FALSE(COSXMouseEvent(none, true, true, true).IsAnyButtonDown());
    // The wheel: deltaY truncated.
    COSXNativeNSEvent wheel(view, sel_registerName("scrollWheel:"),
                            CocoaStandInScrollEvent(m_Window, NSMakePoint(15, 45), -2.7, NSShiftKeyMask));
    // Truncation goes towards zero: -2.7 becomes -2, where rounding down would give -3.
    EXPECT_EQ(-2, COSXMouseWheelEvent(wheel).GetDelta());
    EXPECT_TRUE(COSXMouseWheelEvent(wheel).IsModifierDown(kModifierShift));
}

// A view class whose own implementations record what default processing sent them.
std::string s_Defaults;
// The class is built once, because the runtime refuses a second class of the same name. Its
// methods are lambdas without captures, so they can report only through a global such as
// s_Defaults.
Class BaseClass()
{
    static Class s_Class = [] {
        Class cls = objc_allocateClassPair(objc_getClass("NSView"), "NativeEventsTest_Base", 0);
        class_addMethod(cls, sel_registerName("windowShouldClose:"), ObjCMethod(+[](id, SEL, id) -> BOOL {
                            s_Defaults += "shouldClose ";
                            return NO;
                        }),
                        "C@:@");
        class_addMethod(cls, sel_registerName("acceptsFirstResponder"), ObjCMethod(+[](id, SEL) -> BOOL {
                            s_Defaults += "accepts ";
                            return YES;
                        }),
                        "C@:");
        class_addMethod(cls, sel_registerName("keyDown:"), ObjCMethod(+[](id, SEL, id event) {
                            s_Defaults += event ? "keyDown " : "keyDown(nil) ";
                        }),
                        "v@:@");
        // Logs the width to show that the rectangle, passed by value, arrives with its contents.
        class_addMethod(cls, sel_registerName("drawRect:"), ObjCMethod(+[](id, SEL, NSRect rect) {
                            s_Defaults += "draw " + std::to_string(static_cast<int>(rect.size.width)) + " ";
                        }),
                        "v@:" COCOA_STANDIN_RECT_ENCODING);
        objc_registerClassPair(cls);
        return cls;
    }();
    return s_Class;
}

TEST_F(NativeEvents, CallDefaultSendsToTheGivenClassAndKeepsOrStoresResults)
{
    const id view = ObjCSend<id, NSRect>(ObjCSend(BaseClass(), "alloc"), "initWithFrame:", NSMakeRect(0, 0, 50, 50));
    // The log is shared by the whole process, so it is emptied before the first default call.
    s_Defaults.clear();
    COSXNativeShouldCloseEvent shouldClose(view, sel_registerName("windowShouldClose:"), nil);
    // The class answers NO, yet the result below stays YES: this event runs the default but keeps
    // its own result. The bool return event after it stores the answer and goes from NO to YES.
    shouldClose.CallDefault(BaseClass());
    EXPECT_EQ(YES, shouldClose.GetResult());
    COSXNativeBoolReturnEvent accepts(view, sel_registerName("acceptsFirstResponder"));
    EXPECT_EQ(NO, accepts.GetResult());
    accepts.CallDefault(BaseClass());
    EXPECT_EQ(YES, accepts.GetResult());
    COSXNativeNSEvent key(view, kKeyDown, Key(NSKeyDown, "a"));
    key.SetValid(false);
    key.CallDefault(BaseClass()); // invalidated: not passed on
    key.SetValid(true);
    key.CallDefault(BaseClass());
    // A Nil class sends nothing, so of the three calls on this event one reaches the log.
    key.CallDefault(Nil);
    COSXNativeDrawEvent draw(view, sel_registerName("drawRect:"), NSMakeRect(0, 0, 12, 3));
    draw.CallDefault(BaseClass());
    // GetArgument answers an untyped pointer, which for a draw event points to its NSRect.
    EXPECT_EQ(12, static_cast<const NSRect*>(draw.GetArgument())->size.width);
    // The base NSView answers hitTest:; NSObject does not answer drawRect: (nothing happens).
    COSXNativeHitTestEvent hit(view, sel_registerName("hitTest:"), NSMakePoint(5, 5));
    // hitTest: takes a point in the superview's coordinates. The frame starts at (0, 0) and is 50
    // x 50, so (5, 5) hits the view itself, and the event stores that answer.
    hit.CallDefault(objc_getClass("NSView"));
    EXPECT_EQ(view, hit.GetResult());
    draw.CallDefault(objc_getClass("NSObject"));
    // The order shows which calls got through: the invalidated key, the Nil class, the hit test
    // and the NSObject draw left no entry.
    EXPECT_EQ("shouldClose accepts keyDown draw 12 ", s_Defaults);
    ObjCSend<void>(view, "release");
}

TEST_F(NativeEvents, ValueEventsCarryTheirValueAndNoNativeMessage)
{
    COSXPositionEvent position(C2DPoint(3, 4));
    COSXSizeEvent size(Zolva::Core::C2DSize(5, 6));
    COSXOpenEvent open(Zolva::Core::C2DRectangle(1, 2, 3, 4));
    EXPECT_EQ(C2DPoint(3, 4), position.GetPosition());
    EXPECT_EQ(Zolva::Core::C2DSize(5, 6), size.GetSize());
    EXPECT_EQ(Zolva::Core::C2DRectangle(1, 2, 3, 4), open.GetRect());
    // The casts give the list one element type, since the three events are of different classes.
    for (const IEvent* event : {static_cast<const IEvent*>(&position), static_cast<const IEvent*>(&size),
                                static_cast<const IEvent*>(&open)})
    {
        INativeEvent& native = event->GetNativeEvent();
        EXPECT_EQ(nil, native.GetReceiver());
        EXPECT_EQ(nullptr, native.GetSelector());
        native.CallDefault(objc_getClass("NSView")); // nothing
    }
    // The event describes a setEnabled: message without sending it, so the window does not need to
    // implement the method.
    COSXNativeBoolEvent enable(m_Window, sel_registerName("setEnabled:"), YES);
    EXPECT_TRUE(COSXEnableEvent(enable).IsEnabled());
    CEvent wrapped(enable);
    // The same address comes back, so the wrapper refers to the event it was given and must not
    // outlive it.
    EXPECT_EQ(&enable, &wrapped.GetNativeEvent());
}

} // namespace
