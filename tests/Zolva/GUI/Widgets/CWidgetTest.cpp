/*
 * Checks that a framework widget and the Cocoa view behind it stay in agreement, from creation
 * through drawing, hit testing, input, focus and timers to the end of the view. Most tests create
 * a widget under the fixture's root and drive it from one side, by its own setters or by native
 * calls and posted events. They then read the result from the other side. Counters are locals
 * declared after the widget and so die before it, which is why each one is taken off its event
 * again. The last test uses a light-widget tree, where creation depends on the tree having a host.
 */
#include "Zolva/GUI/Mac/NativeHandleFacade.h"
#include "Zolva/GUI/Mac/NativeLinks.h"
#include "Zolva/GUI/Mac/NativeViewOperations.h"
#include "Zolva/GUI/Widgets/CWidgetEventsTarget.h"
#include "Zolva/GUI/Widgets/WidgetFunctions.h"

#include "Zolva/GUI/Support/LightWidgetFixture.h"

#include <CoreFoundation/CFRunLoop.h>

namespace {

using namespace WidgetTest;

class CWidgetTest : public CWidgetFixture
{
};

TEST_F(CWidgetTest, SettingsMadeBeforeCreationAreTheCreatedViews)
{
    // Until CreateOn runs there is no view, so the setters can only store their values in the
    // widget. The getters have to answer from that store.
    CTestWidget widget;
    EXPECT_FALSE(widget.IsCreated());
    widget.SetPosition(C2DPoint(10, 20));
    widget.SetSize(C2DSize(30, 40));
    widget.SetVisible(false);
    // 0.5 has an exact value in both float and CGFloat, so the equality check on alphaValue
    // further down needs no tolerance.
    widget.SetOpacity(0.5f);
    widget.SetEnabled(false);
    EXPECT_EQ(C2DPoint(10, 20), widget.GetPosition());
    EXPECT_EQ(C2DSize(30, 40), widget.GetClientSize());
    // Creation has to copy every stored setting to the new view. The checks below read the view by
    // Objective-C messages, not through the widget, so a setting that was only remembered would
    // show.
    ASSERT_TRUE(widget.CreateOn(m_Root));
    NSView* view = widget.GetNativeHandle();
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(static_cast<id>(m_Root.GetNativeHandle()), ObjCSend(view, "superview"));
    EXPECT_EQ(C2DPoint(10, 20), Zolva::GUI::Private::GetViewPosition(view));
    EXPECT_EQ(C2DSize(30, 40), Zolva::GUI::Private::GetViewSize(view));
    EXPECT_TRUE(ObjCSend<BOOL>(view, "isHidden"));
    EXPECT_EQ(0.5, ObjCSend<CGFloat>(view, "alphaValue"));
    // The link also works backwards: the native view leads to its widget, which the facade
    // functions depend on.
    EXPECT_EQ(&widget, Zolva::GUI::Private::WidgetFromNativeView(view));
    // The parent view holds the only reference.
    EXPECT_EQ(1u, ObjCSend<NSUInteger>(view, "retainCount"));
    EXPECT_EQ(static_cast<NSWindow*>(m_Window), widget.GetNativeWindow());
    widget.Destroy();
    EXPECT_FALSE(widget.IsCreated());
    // Destroying keeps the last values; the widget can be created again.
    EXPECT_EQ(C2DSize(30, 40), widget.GetSize());
    // Destroy leaves the widget reusable, so a second CreateOn on the same root must succeed.
    EXPECT_TRUE(widget.CreateOn(m_Root));
}

TEST_F(CWidgetTest, OpacityIsClampedAndSettersNotifyOnlyOnChange)
{
    CTestWidget widget;
    ASSERT_TRUE(widget.CreateOn(m_Root));
    CCounter opacity, visibility, enabled;
    widget.GetOpacityChangedEvent().AddListener(opacity);
    widget.GetVisibilityChangedEvent().AddListener(visibility);
    widget.GetEnabledChangedEvent().AddListener(enabled);
    // One step of the opacity sequence: the value set, the value expected after clamping to 0..1,
    // and the total number of notifications so far.
    struct SCase
    {
        float m_Set, m_Stored;
        int m_Notifications;
    };
    // The counts add up over the cases. 1.7 clamps to 1.0, which the widget has already, so the
    // count stays 0. -0.2 clamps to 0.0, a change, so it is 1. Setting 0.0 again changes nothing,
    // and 0.25 makes it 2.
    for (const SCase& c : {SCase{1.7f, 1.0f, 0}, SCase{-0.2f, 0.0f, 1}, SCase{0.0f, 0.0f, 1}, SCase{0.25f, 0.25f, 2}})
    {
        widget.SetOpacity(c.m_Set);
        EXPECT_EQ(c.m_Stored, widget.GetOpacity());
        EXPECT_EQ(c.m_Stored, ObjCSend<CGFloat>(widget.GetNativeHandle(), "alphaValue"));
        EXPECT_EQ(c.m_Notifications, opacity.m_Count) << c.m_Set;
    }
    widget.SetVisible(true);
    widget.SetEnabled(true);
    // A new widget is already visible and enabled, so setting both to true must stay silent. The
    // sum is 0 only if neither event fired.
    EXPECT_EQ(0, visibility.m_Count + enabled.m_Count);
    widget.SetVisible(false);
    EXPECT_EQ(1, visibility.m_Count);
    EXPECT_FALSE(widget.IsShown());
    // Taking the focus from a widget that does not have it must be harmless.
    widget.SetFocus(false);
    EXPECT_FALSE(widget.HasFocus());
    widget.GetOpacityChangedEvent().RemoveListener(&opacity);
    widget.GetVisibilityChangedEvent().RemoveListener(&visibility);
    widget.GetEnabledChangedEvent().RemoveListener(&enabled);
}

TEST_F(CWidgetTest, ManyInvalidationsBeforeTheRunLoopRunsGiveOneDisplay)
{
    CFillDrawer drawer(CRGBColor(0, 255, 0));
    CTestWidget widget;
    widget.m_pDrawer = &drawer;
    widget.SetSize(C2DSize(20, 20));
    ASSERT_TRUE(widget.CreateOn(m_Root));
    // Creation leaves a display pending. It is carried out here, before the draw counter is reset,
    // so that only the invalidations below can add to the count.
    ObjCSend<void>(m_Window, "displayIfNeeded");
    drawer.m_Draws = 0;
    // Even with this switched on, an invalidation must not draw at once: the count is still 0
    // right after the three calls.
    widget.SetDisplayOnInvalidate(true);
    widget.Invalidate();
    widget.InvalidateRect(C2DRectangle(0, 0, 5, 5));
    widget.Invalidate();
    EXPECT_EQ(0, drawer.m_Draws);
    // The run loop gets 0.05 seconds to handle the pending display. The three invalidations, two
    // whole and one partial, have to end up as a single draw.
    CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.05, false);
    EXPECT_EQ(1, drawer.m_Draws);
    // Pixels read as alpha, red, green, blue, so 0xFF00FF00 is opaque green, the drawer's colour.
    EXPECT_EQ(0xFF00FF00u, CocoaStandInGetWindowPixel(m_Window, 5, 5));
}

TEST_F(CWidgetTest, AnEventsTargetRefusingCreationLeavesNoView)
{
    // Vetoes creation by answering false from OnCreate; everything else stays as the base target
    // does it.
    struct SRefusing : Zolva::GUI::CWidgetEventsTarget
    {
        using CWidgetEventsTarget::CWidgetEventsTarget;
        bool OnCreate(const Zolva::GUI::IEvent&) override { return false; }
    };
    CTestWidget widget;
    // The qualified call bypasses virtual dispatch and gets the target of CCustomWidget itself.
    // The refusing target is built on that one and only then installed in the widget.
    SRefusing refusing(widget.CCustomWidget::GetWidgetEventsTarget());
    widget.m_pEvents = &refusing;
    EXPECT_FALSE(widget.CreateOn(m_Root));
    EXPECT_EQ(nullptr, widget.GetNativeHandle());
    CTestWidget orphan;
    CTestWidget parentWithoutView;
    // A parent that was never created has no view to hold the child, so creation fails here too.
    EXPECT_FALSE(orphan.CreateOn(parentWithoutView));
}

// An unflipped view counts y from its bottom edge. The child, 5 from the top and 10 high in a
// container of 50, has native y 50 - 5 - 10 = 35. At height 60 it must be 60 - 5 - 10 = 45 to look
// unmoved, so the frame shifts by 10 while GetPosition stays (5, 5).
TEST_F(CWidgetTest, AGrowingUnflippedWidgetKeepsItsOwnChildrenInPlaceFromTheTop)
{
    CTestWidget container, child;
    container.SetSize(C2DSize(100, 50));
    ASSERT_TRUE(container.CreateOn(m_Root));
    child.SetPosition(C2DPoint(5, 5));
    child.SetSize(C2DSize(10, 10));
    ASSERT_TRUE(child.CreateOn(container));
    // This view belongs to no widget. It starts at the same native y of 35 as the child, so the
    // different result afterwards comes only from whose view it is: the container moves its own
    // children and leaves foreign views alone.
    const id foreign = TestViews::NewView(NSMakeRect(30, 35, 10, 10));
    ObjCSend<void, id>(container.GetNativeHandle(), "addSubview:", foreign);
    // The superview retains the view, so the reference from its creation can be given up.
    ObjCSend<void>(foreign, "release");
    CCounter sizeChanged;
    container.GetSizeEvent().AddListener(sizeChanged);
    const NSRect childBefore = TestViews::Frame(child.GetNativeHandle());
    container.SetSize(C2DSize(100, 60));
    EXPECT_EQ(1, sizeChanged.m_Count);
    EXPECT_EQ(childBefore.origin.y + 10, TestViews::Frame(child.GetNativeHandle()).origin.y);
    EXPECT_EQ(C2DPoint(5, 5), child.GetPosition());
    EXPECT_EQ(35, TestViews::Frame(foreign).origin.y);
    // The container itself kept its top-left corner.
    EXPECT_EQ(C2DPoint(0, 0), container.GetPosition());
    container.GetSizeEvent().RemoveListener(&sizeChanged);
}

TEST_F(CWidgetTest, ADrawerPaintsTheViewDirectlyOrThroughTheOffscreenBitmap)
{
    // Mode 2 paints through the offscreen bitmap and mode 0 directly. Both must give the same
    // pixels.
    for (int mode : {0, 2})
    {
        CFillDrawer drawer(CRGBColor(255, 0, 0));
        CTestWidget widget;
        widget.m_pDrawer = &drawer;
        widget.SetOffscreenMode(mode);
        widget.SetPosition(C2DPoint(50, 10));
        widget.SetSize(C2DSize(40, 30));
        ASSERT_TRUE(widget.CreateOn(m_Root));
        ObjCSend<void>(m_Window, "display");
        // Every fourth pixel is sampled. The widget covers x 50 to 89 and y 10 to 39, so in a
        // covered row x = 48 is still white, 52 and 88 are red, and 92 is white again.
        for (int y = 0; y < 100; y += 4)
            for (int x = 0; x < 200; x += 4)
            {
                const bool inside = x >= 50 && x < 90 && y >= 10 && y < 40;
                // A failed ASSERT leaves the test at the first wrong pixel, so one fault does not
                // fill the log with hundreds of lines.
                ASSERT_EQ(inside ? 0xFFFF0000u : 0xFFFFFFFFu, CocoaStandInGetWindowPixel(m_Window, x, y))
                    << "mode " << mode << " at " << x << ", " << y;
            }
        widget.Destroy();
    }
    // At size 0 x 20 the buffered widget paints nothing.
    CFillDrawer drawer(CRGBColor(255, 0, 0));
    CTestWidget empty;
    empty.m_pDrawer = &drawer;
    empty.SetOffscreenMode(2);
    empty.SetSize(C2DSize(0, 20));
    ASSERT_TRUE(empty.CreateOn(m_Root));
    ObjCSend<void>(m_Window, "display");
    // With no area to paint, no bitmap may be made, and the display above must cope without one.
    EXPECT_EQ(nullptr, empty.GetOffscreenBitmap());
    EXPECT_EQ(0xFFFFFFFFu, CocoaStandInGetWindowPixel(m_Window, 0, 0));
}

TEST_F(CWidgetTest, ClicksDoubleClicksDragsAndTheWheelReachTheMouseTarget)
{
    CRecordingTargets targets;
    CTestWidget widget;
    widget.m_pMouse = &targets;
    widget.SetSize(C2DSize(50, 50));
    ASSERT_TRUE(widget.CreateOn(m_Root));
    // The last argument is the click count. A press with count 2 reports no button down; its
    // release reports the button up and then the double click. Four events therefore give five
    // entries.
    Mouse(NSLeftMouseDown, 5, 5, 1);
    Mouse(NSLeftMouseUp, 5, 5, 1);
    Mouse(NSLeftMouseDown, 5, 5, 2);
    Mouse(NSLeftMouseUp, 5, 5, 2);
    // The parentheses around the vector are needed: braces do not keep the preprocessor from
    // splitting macro arguments at commas.
    EXPECT_EQ((std::vector<std::string>{"LeftButtonDown", "LeftButtonUp", "LeftClick", "LeftButtonUp",
                                        "LeftDoubleClick"}),
              targets.m_Log);
    targets.m_Log.clear();
    // Odd counts behave as a first click with down, up and click. Count 2 gives up and double
    // click, but count 4 gives only the up, so a fast series of clicks yields one double click.
    for (long clicks = 1; clicks <= 4; ++clicks)
    {
        Mouse(NSRightMouseDown, 5, 5, clicks);
        Mouse(NSRightMouseUp, 5, 5, clicks);
    }
    EXPECT_EQ((std::vector<std::string>{"RightButtonDown", "RightButtonUp", "RightClick", "RightButtonUp",
                                        "RightDoubleClick", "RightButtonDown", "RightButtonUp", "RightClick",
                                        "RightButtonUp"}),
              targets.m_Log);
    targets.m_Log.clear();
    Mouse(NSLeftMouseDown, 5, 5, 1);
    Mouse(NSLeftMouseDragged, 80, 80, 1); // outside: drags still go to the pressed view
    // The release lies outside the 50 x 50 widget and is still reported as a click.
    Mouse(NSLeftMouseUp, 80, 80, 1);
    // The wheel delta of 3.4 reaches the target as the whole number 3.
    CocoaStandInPostEvent(CocoaStandInScrollEvent(m_Window, Base(5, 5), 3.4, 0));
    EXPECT_EQ((std::vector<std::string>{"LeftButtonDown", "Drag", "LeftButtonUp", "LeftClick", "Wheel 3"}),
              targets.m_Log);
}

TEST_F(CWidgetTest, KeysAndModifierChangesReachAKeyboardTargetThatWantsThem)
{
    CRecordingTargets targets;
    CTestWidget widget;
    widget.m_pKeyboard = &targets;
    widget.SetSize(C2DSize(50, 50));
    ASSERT_TRUE(widget.CreateOn(m_Root));
    // With a keyboard target the view accepts the focus. The test with default targets below shows
    // the opposite case.
    widget.SetFocus(true);
    EXPECT_TRUE(widget.HasFocus());
    EXPECT_TRUE(Zolva::GUI::NativeViewHasFocus(widget.GetNativeHandle()));
    // A flags-changed event carries the whole modifier state and not the key that changed, so the
    // widget has to compare it with the state before.
    auto flags = [&](unsigned long f) {
        CocoaStandInPostEvent(CocoaStandInKeyEvent(NSFlagsChanged, m_Window, nullptr, nullptr, f));
    };
    // Traced: Shift appears, so key 5 goes down. Alternate joins it, so 6 goes down. Shift is
    // missing from the third state, so 5 goes up, and the empty state lets 6 go up.
    flags(NSShiftKeyMask);
    flags(NSShiftKeyMask | NSAlternateKeyMask);
    flags(NSAlternateKeyMask);
    flags(0);
    CocoaStandInPostEvent(CocoaStandInKeyEvent(NSKeyDown, m_Window, "\r", nullptr, 0));
    CocoaStandInPostEvent(CocoaStandInKeyEvent(NSKeyUp, m_Window, "\x1b", nullptr, 0));
    EXPECT_EQ((std::vector<std::string>{"FocusGained", "KeyDown 5", "KeyDown 6", "KeyUp 5", "KeyUp 6", "KeyDown 1",
                                        "KeyUp 4"}),
              targets.m_Log);
    // Keys it does not want go to the native default (the view passes them up the chain): nothing recorded.
    targets.m_WantsKeys = false;
    targets.m_Log.clear();
    CocoaStandInPostEvent(CocoaStandInKeyEvent(NSKeyDown, m_Window, "a", nullptr, 0));
    EXPECT_TRUE(targets.m_Log.empty());
    // Another view taking the focus: the widget loses it.
    CTestWidget other;
    other.m_pKeyboard = &targets;
    ASSERT_TRUE(other.CreateOn(m_Root));
    other.SetFocus(true);
    EXPECT_FALSE(widget.HasFocus());
    // Both widgets write to the same log, which shows the order: the old one loses the focus
    // before the new one gains it.
    EXPECT_EQ((std::vector<std::string>{"FocusLost", "FocusGained"}), targets.m_Log);
}

TEST_F(CWidgetTest, WidgetsWithDefaultTargetsAnswerFirstResponderQuestionsAsTheirBaseClass)
{
    CTestWidget widget;
    ASSERT_TRUE(widget.CreateOn(m_Root));
    EXPECT_FALSE(ObjCSend<BOOL>(widget.GetNativeHandle(), "acceptsFirstResponder")); // NSView: NO
    // The view refuses to be first responder, so asking for the focus has no effect.
    widget.SetFocus(true);
    EXPECT_FALSE(widget.HasFocus());
    EXPECT_FALSE(widget.IsFocusable());
    widget.SetFocusable(true);
    EXPECT_TRUE(widget.IsFocusable());
    // YES means that the click which activates an inactive window is also delivered to the view.
    EXPECT_TRUE((ObjCSend<BOOL, id>(widget.GetNativeHandle(), "acceptsFirstMouse:", nil)));
}

TEST_F(CWidgetTest, HoverEntersMovesAndLeavesAndACoveringViewEndsIt)
{
    CRecordingTargets targets;
    CTestWidget widget;
    widget.m_pMouse = &targets;
    widget.SetPosition(C2DPoint(10, 10));
    widget.SetSize(C2DSize(50, 50));
    ASSERT_TRUE(widget.CreateOn(m_Root));
    CCounter mouseOver;
    widget.GetMouseOverChangedEvent().AddListener(mouseOver);
    // Entering reports both an enter and a move. Positions are relative to the widget: 15 - 10 = 5
    // and 12 - 10 = 2.
    Mouse(NSMouseMoved, 15, 12);
    Mouse(NSMouseMoved, 16, 12);
    EXPECT_TRUE(widget.IsMouseOver());
    Mouse(NSMouseMoved, 100, 80);
    EXPECT_FALSE(widget.IsMouseOver());
    EXPECT_EQ((std::vector<std::string>{"Enter 5,2", "Move 5,2", "Move 6,2", "Leave"}), targets.m_Log);
    // The event fires only when the state flips: once on entering and once on leaving, not for the
    // move in between.
    EXPECT_EQ(2, mouseOver.m_Count);
    // A view covering the widget's right half: moving onto it ends the hover without a leave callback.
    Mouse(NSMouseMoved, 15, 12);
    const id cover = TestViews::NewView(NSMakeRect(40, 40, 50, 50));
    ObjCSend<void, id>(m_Content, "addSubview:", cover);
    ObjCSend<void>(cover, "release");
    // The hover was started anew before the cover was added. Clearing now leaves only what the
    // move onto the cover causes.
    targets.m_Log.clear();
    mouseOver.m_Count = 0;
    // x = 45 is inside the widget, which spans 10 to 60, and also inside the cover, which starts
    // at 40. The widget still gets a last move at 45 - 10 = 35 and 30 - 10 = 20.
    Mouse(NSMouseMoved, 45, 30);
    EXPECT_FALSE(widget.IsMouseOver());
    EXPECT_EQ(1, mouseOver.m_Count);
    EXPECT_EQ((std::vector<std::string>{"Move 35,20"}), targets.m_Log);
    widget.GetMouseOverChangedEvent().RemoveListener(&mouseOver);
}

TEST_F(CWidgetTest, HitTestingLetsClicksOnTransparentPartsThrough)
{
    CFillDrawer drawer(CRGBColor(0, 0, 255), true); // hit only in its left half
    CTestWidget widget;
    widget.m_pDrawer = &drawer;
    widget.SetPosition(C2DPoint(10, 10));
    widget.SetSize(C2DSize(40, 40));
    ASSERT_TRUE(widget.CreateOn(m_Root));
    EXPECT_TRUE(widget.IsTransparent());
    EXPECT_TRUE(widget.ContainsPoint(C2DPoint(5, 5)));
    EXPECT_FALSE(widget.ContainsPoint(C2DPoint(30, 5)));
    const id content = m_Content;
    // The window point (15, 15) is (5, 5) in the widget, in the half that takes hits. The point
    // (45, 15) is (35, 5), in the other half, so the search goes on to the root's view behind it.
    EXPECT_EQ(static_cast<id>(widget.GetNativeHandle()),
              (ObjCSend<id, NSPoint>(content, "hitTest:", Base(15, 15))));
    EXPECT_EQ(static_cast<id>(m_Root.GetNativeHandle()), (ObjCSend<id, NSPoint>(content, "hitTest:", Base(45, 15))));
    // An insensitive widget contains no point at all, not even in the half its drawer accepts.
    widget.SetMouseSensitive(false);
    EXPECT_FALSE(widget.ContainsPoint(C2DPoint(5, 5)));
}

TEST_F(CWidgetTest, TheFacadeAsksFrameworkWidgets)
{
    CTestWidget widget;
    widget.SetSize(C2DSize(20, 20));
    ASSERT_TRUE(widget.CreateOn(m_Root));
    // The facade functions get nothing but this native view. Each has to find the widget behind
    // it, so that the change goes through the widget and its events fire.
    NSView* view = widget.GetNativeHandle();
    CCounter visibility, position;
    widget.GetVisibilityChangedEvent().AddListener(visibility);
    // The counter named position listens to the size event, so the move further down is not what
    // it counts.
    widget.GetSizeEvent().AddListener(position);
    using namespace Zolva::GUI;
    NativeViewSetVisible(view, false);
    EXPECT_EQ(1, visibility.m_Count);
    EXPECT_FALSE(widget.IsVisible());
    EXPECT_FALSE(NativeViewIsShown(view));
    NativeViewSetVisible(view, true);
    NativeViewSetSize(view, C2DSize(30, 25));
    EXPECT_EQ(C2DSize(30, 25), widget.GetSize());
    EXPECT_EQ(1, position.m_Count);
    NativeViewMove(view, C2DVector(3, 4));
    EXPECT_EQ(C2DPoint(3, 4), NativeViewGetPosition(view));
    EXPECT_EQ(C2DPoint(3, 4), NativeViewGetPositionInParent(view));
    EXPECT_EQ(C2DRectangle(0, 0, 30, 25), NativeViewGetBounds(view));
    EXPECT_EQ(static_cast<NSWindow*>(m_Window), NativeViewGetWindow(view));
    EXPECT_EQ(widget.GetScreenPosition(), NativeViewGetScreenPosition(view));
    // The conversion changes the point in place. The widget's own screen position must come out as
    // its client origin.
    C2DPoint point = widget.GetScreenPosition();
    ScreenToClient(widget, point);
    EXPECT_EQ(C2DPoint(0, 0), point);
    NativeViewSetEnabled(view, false);
    EXPECT_FALSE(widget.IsEnabled());
    CCounter closed;
    widget.GetNativeClosedEvent().AddListener(closed);
    // Destroying through the native handle has to end the widget's side as well: the closed event
    // fires once and the widget no longer counts as created.
    NativeViewDestroy(view);
    EXPECT_EQ(1, closed.m_Count);
    EXPECT_FALSE(widget.IsCreated());
    widget.GetVisibilityChangedEvent().RemoveListener(&visibility);
    widget.GetSizeEvent().RemoveListener(&position);
    widget.GetNativeClosedEvent().RemoveListener(&closed);
}

TEST_F(CWidgetTest, ThreadInvokerAndTimersRunOnTheCreatingThreadUntilTheViewGoes)
{
    CTestWidget widget;
    // The owning thread is the one that creates the view, so a widget without a view has none.
    // That holds again after Destroy.
    EXPECT_FALSE(widget.IsOwnerThread());
    ASSERT_TRUE(widget.CreateOn(m_Root));
    EXPECT_TRUE(widget.IsOwnerThread());
    CCounter ticks;
    widget.GetTimerProvider().AddTimer(1, &ticks);
    // Timers fire only while the run loop runs. The check asks for more than 0 ticks, since the
    // exact number depends on timing.
    CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.03, false);
    EXPECT_GT(ticks.m_Count, 0);
    widget.Destroy();
    EXPECT_FALSE(widget.IsOwnerThread());
    const int before = ticks.m_Count;
    // The timer is still registered here, but with the view gone it must not tick however long the
    // loop runs.
    CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.03, false);
    EXPECT_EQ(before, ticks.m_Count);
    widget.GetTimerProvider().RemoveTimer(&ticks, false);
}

// The fixture's light-widget tree, with its adapter moved to (5, 5) in the root widget.
class CWidgetOnLightWidgetTest : public CLightWidgetFixture
{
protected:
    // The base SetUp has to come first, as m_pAdapter is used right after it. The offset of (5, 5)
    // makes adapter coordinates differ from those of the root, so mixing them up changes the
    // results.
    void SetUp() override
    {
        CLightWidgetFixture::SetUp();
        m_pAdapter->SetPosition(C2DPoint(5, 5));
    }
};

TEST_F(CWidgetOnLightWidgetTest, AWidgetCreatedOnALightWidgetLiesOverItInTheHostsViewOnlyOnceTheTreeIsHosted)
{
    // A tree without host: nothing is moved or created.
    CRecordedLightWidget loose(nullptr, "loose", C2DRectangle(10, 10, 100, 60));
    CRecordedLightWidget* looseKnob = new CRecordedLightWidget(nullptr, "loose knob", C2DRectangle(30, 20, 20, 20));
    loose.AddChild(looseKnob, true);
    CTestWidget widget;
    CFillDrawer green(CRGBColor(0, 255, 0));
    widget.m_pDrawer = &green;
    widget.SetPosition(C2DPoint(2, 3)); // from the light widget's top left
    widget.SetSize(C2DSize(10, 10));
    Zolva::GUI::IChildCreate& creatable = widget;
    EXPECT_FALSE(creatable.CreateOn(*looseKnob));
    EXPECT_FALSE(widget.IsCreated());
    // A successful creation rewrites the position, so a failed one has to leave it exactly as it
    // was set.
    EXPECT_EQ(C2DPoint(2, 3), widget.GetPosition());

    // In the adapter's tree: a view in the adapter's view at the knob's position in the tree.
    CRecordedLightWidget* panel = Add("panel", C2DRectangle(20, 10, 100, 60));
    // The knob lies at (20 + 30, 10 + 20) = (50, 30) in the tree. The widget's own (2, 3) is added
    // to that, which gives (52, 33).
    CRecordedLightWidget* knob = Add("knob", C2DRectangle(30, 20, 20, 20), CRGBColor(0, 0, 255), false, panel);
    ASSERT_TRUE(creatable.CreateOn(*knob));
    NSView* view = widget.GetNativeHandle();
    ASSERT_NE(nullptr, view);
    EXPECT_EQ(static_cast<id>(m_pAdapter->GetNativeHandle()), ObjCSend(view, "superview"));
    EXPECT_EQ(C2DPoint(52, 33), Zolva::GUI::Private::GetViewPosition(view));
    EXPECT_EQ(C2DPoint(52, 33), widget.GetPosition());
    // Painted over the blue knob, which shows around it (window coordinates: adapter, knob, widget).
    Display();
    // The widget fills window pixels (57, 38) to (66, 47). The green checks take its first and
    // last pixel; the blue ones take the pixels diagonally next to them, (56, 37) and (67, 48),
    // which are still on the knob.
    EXPECT_EQ(0xFF00FF00u, Pixel(5 + 50 + 2, 5 + 30 + 3));
    EXPECT_EQ(0xFF00FF00u, Pixel(5 + 50 + 11, 5 + 30 + 12));
    EXPECT_EQ(0xFF0000FFu, Pixel(5 + 50 + 1, 5 + 30 + 2));
    EXPECT_EQ(0xFF0000FFu, Pixel(5 + 50 + 12, 5 + 30 + 13));
    widget.Destroy();
}

} // namespace
