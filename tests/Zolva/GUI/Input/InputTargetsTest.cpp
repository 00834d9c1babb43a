/*
 * Follows input and widget events through chains of targets. The forwarding targets pass a
 * callback to the handler they were given, and the native targets at the end hand some of them to
 * the window procedure's default processing. A recording window procedure notes the selector name
 * of what arrives, so a test sends events in at the front and compares the names, and their order,
 * at the back.
 */
#include "Zolva/GUI/Core/IWindowProc.h"
#include "Zolva/GUI/Input/CKeyboardTarget.h"
#include "Zolva/GUI/Input/CMouseTarget.h"
#include "Zolva/GUI/Input/CNativeKeyboardTarget.h"
#include "Zolva/GUI/Input/CNativeMouseTarget.h"
#include "Zolva/GUI/Input/CNativeWidgetEventsHandler.h"
#include "Zolva/GUI/Mac/Events/CDummyEvent.h"
#include "Zolva/GUI/Mac/Events/COSXKeyEvent.h"
#include "Zolva/GUI/Mac/Events/COSXMouseEvent.h"
#include "Zolva/GUI/Mac/Events/COSXMouseWheelEvent.h"
#include "Zolva/GUI/Widgets/CWidgetEventsTarget.h"

#include <objc/runtime.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Zolva::GUI;
using namespace Zolva::GUI::Private;

// Records which native events reached default processing, by their selector.
struct SWindowProc : IWindowProc
{
    // In order of arrival; a test that sends a second batch clears it first.
    std::vector<std::string> m_Defaults;
    void DefaultWindowProc(INativeEvent& event) override
    {
        // An event without a selector, such as the CDummyEvent used for focus changes, is recorded
        // as "(none)".
        m_Defaults.push_back(event.GetSelector() ? sel_getName(event.GetSelector()) : "(none)");
    }
};

// One native event per mouse callback, named after it, so the record shows which callbacks reached the default.
struct SMouseEvents
{
    // Has to stay the first member: the other two are constructed from it, and members are
    // initialised in the order of their declaration.
    COSXNativeNSEvent m_Native;
    COSXMouseEvent m_Mouse;
    COSXMouseWheelEvent m_Wheel;
    explicit SMouseEvents(const char* name)
        : m_Native(nil, sel_registerName(name), nil), m_Mouse(m_Native, false, false, false), m_Wheel(m_Native)
    {
    }
};

void SendAll(IMouseTarget& target)
{
    // The names follow the order of the calls below; an event at the wrong index would be recorded
    // under another callback's name.
    SMouseEvents e[] = {SMouseEvents("LeftButtonDown"), SMouseEvents("LeftButtonUp"), SMouseEvents("LeftClick"),
                        SMouseEvents("LeftDoubleClick"), SMouseEvents("RightButtonDown"),
                        SMouseEvents("RightButtonUp"), SMouseEvents("RightClick"), SMouseEvents("RightDoubleClick"),
                        SMouseEvents("MouseEnter"), SMouseEvents("MouseMove"), SMouseEvents("MouseHover"),
                        SMouseEvents("MouseLeave"), SMouseEvents("MouseDrag"), SMouseEvents("MouseWheel")};
    target.OnLeftButtonDown(e[0].m_Mouse);
    target.OnLeftButtonUp(e[1].m_Mouse);
    target.OnLeftClick(e[2].m_Mouse);
    target.OnLeftDoubleClick(e[3].m_Mouse);
    target.OnRightButtonDown(e[4].m_Mouse);
    target.OnRightButtonUp(e[5].m_Mouse);
    target.OnRightClick(e[6].m_Mouse);
    target.OnRightDoubleClick(e[7].m_Mouse);
    target.OnMouseEnter(e[8].m_Mouse);
    target.OnMouseMove(e[9].m_Mouse);
    target.OnMouseHover(e[10].m_Mouse);
    target.OnMouseLeave(e[11].m_Mouse);
    target.OnMouseDrag(e[12].m_Mouse);
    target.OnMouseWheel(e[13].m_Wheel);
}

TEST(InputTargets, NativeMouseTargetPassesAllButClickEnterMoveAndLeaveToTheNativeView)
{
    SWindowProc proc;
    CNativeMouseTarget target(proc);
    SendAll(target);
    // Ten of the fourteen callbacks arrive. RightClick, MouseEnter, MouseMove and MouseLeave are
    // held back, while LeftClick and LeftDoubleClick do pass.
    EXPECT_EQ((std::vector<std::string>{"LeftButtonDown", "LeftButtonUp", "LeftClick", "LeftDoubleClick",
                                        "RightButtonDown", "RightButtonUp", "RightDoubleClick", "MouseHover",
                                        "MouseDrag", "MouseWheel"}),
              proc.m_Defaults);
}

TEST(InputTargets, ForwardingTargetsPassEverythingOnAndIgnoreItWithoutHandler)
{
    SWindowProc proc;
    CNativeMouseTarget native(proc);
    CMouseTarget forwarding(&native);
    SendAll(forwarding);
    // The same number as from the native target alone, so the forwarder in front neither drops nor
    // doubles a callback.
    EXPECT_EQ(10u, proc.m_Defaults.size());
    CMouseTarget none;
    SendAll(none); // nothing happens

    COSXNativeNSEvent key(nil, sel_registerName("keyDown:"), nil);
    COSXKeyEvent keyEvent(key);
    CDummyEvent focus;
    CKeyboardTarget noHandler;
    // Without a handler to ask, the answer is false.
    EXPECT_FALSE(noHandler.WantsKeyEvent(keyEvent));
    noHandler.OnKeyDown(keyEvent);
    CNativeKeyboardTarget nativeKeys(proc);
    CKeyboardTarget keys(&nativeKeys);
    // Removes the ten mouse entries, so that the final comparison sees only the keyboard part.
    proc.m_Defaults.clear();
    // Here the false comes from the native target. Asking leaves no record: the list below has
    // five entries for the five calls that follow.
    EXPECT_FALSE(keys.WantsKeyEvent(keyEvent));
    keys.OnKeyDown(keyEvent);
    keys.OnKeyUp(keyEvent);
    keys.OnCharacter(keyEvent);
    keys.OnFocusGained(focus);
    keys.OnFocusLost(focus);
    // One event serves all three key callbacks, so OnKeyUp and OnCharacter are recorded as
    // "keyDown:" too.
    EXPECT_EQ((std::vector<std::string>{"keyDown:", "keyDown:", "keyDown:", "(none)", "(none)"}), proc.m_Defaults);
}

TEST(InputTargets, EventsHandlerAcceptsCreationAndForwardersReturnTheHandlersAnswer)
{
    SWindowProc proc;
    CNativeWidgetEventsHandler handler(proc);
    CWidgetEventsTarget target(handler);
    // Shared by all the calls below, so a recorded name does not tell which callback passed it on;
    // the empty list and the later count of two do that.
    COSXNativeEvent moved(nil, sel_registerName("viewDidMoveToWindow"));
    EXPECT_TRUE(target.OnCreate(moved));
    target.OnSize(moved);
    target.OnMove(moved);
    target.OnEnable(moved);
    target.OnNotification(moved);
    target.OnDestroy(moved);
    EXPECT_TRUE(proc.m_Defaults.empty());
    target.OnMovedToWindow(moved);
    // Called on the handler itself, without the forwarder; this makes the second of the two
    // entries.
    handler.OnNativeEvent(moved);
    EXPECT_EQ((std::vector<std::string>{"viewDidMoveToWindow", "viewDidMoveToWindow"}), proc.m_Defaults);

    struct SRefusing : CWidgetEventsTarget
    {
        using CWidgetEventsTarget::CWidgetEventsTarget;
        bool OnCreate(const IEvent&) override { return false; }
    } refusing(handler);
    // The cast selects the constructor that takes a handler. Without it overload resolution would
    // prefer the copy constructor, which does not make refusing the handler of outer, and the
    // refusal would not be asked for.
    CWidgetEventsTarget outer(static_cast<IWidgetEventsTarget&>(refusing));
    EXPECT_FALSE(outer.OnCreate(moved));
}

} // namespace
