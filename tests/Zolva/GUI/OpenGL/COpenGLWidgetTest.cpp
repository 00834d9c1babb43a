/*
 * Drives an OpenGL widget in a test window through its setters and through mouse and wheel events,
 * then checks its translation, rotation, notifications and pixels. The fixture creates the widget,
 * draws it once and posts the events. CEventLog turns the notifications into one string, so a
 * single comparison covers which events came and in what order. Taking that string empties the
 * log, so a later check sees what followed. A log must be destroyed before its widget, which the
 * tests ensure by declaring it second.
 */
#include "Zolva/GUI/Mac/ClassHelpers.h"
#include "Zolva/GUI/OpenGL/COpenGLWidget.h"

#include "Zolva/GUI/Support/WidgetFixture.h"

#include <AppKit/NSOpenGL.h>
#include <OpenGL/gl.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace WidgetTest;
using Zolva::GUI::OpenGL::COpenGLWidget;

// An OpenGL widget that counts its set-ups.
class CCountingWidget : public COpenGLWidget
{
public:
    // Counts, then forwards to the base class, so the widget is still set up as usual.
    void InitializeGL() override
    {
        ++m_Initializations;
        COpenGLWidget::InitializeGL();
    }
    int m_Initializations = 0;
};

// Records which of the widget's events were notified, in order.
class CEventLog
{
public:
    explicit CEventLog(COpenGLWidget& widget)
    {
        // This array and the names below share one index, so an event and its short name must keep
        // the same place.
        Zolva::Core::IEventProvider* events[] = {
            &widget.GetXTranslationChangedEvent(), &widget.GetYTranslationChangedEvent(),
            &widget.GetZTranslationChangedEvent(), &widget.GetXRotationChangedEvent(),
            &widget.GetYRotationChangedEvent(),    &widget.GetZRotationChangedEvent(),
            &widget.GetCapture().GetBeginCaptureEvent(), &widget.GetCapture().GetEndCaptureEvent()};
        const char* names[] = {"tx", "ty", "tz", "rx", "ry", "rz", "begin", "end"};
        for (int i = 0; i < 8; ++i)
            m_Listeners.push_back(SListener{this, names[i], events[i]});
        // Registers in a second loop, once the vector is full: a push_back after registration
        // could reallocate and move the listeners away from their registered addresses.
        for (SListener& listener : m_Listeners)
            listener.m_pEvent->AddListener(listener);
    }
    // The listeners live in this log, so they have to leave the widget's events before their
    // memory goes.
    ~CEventLog()
    {
        for (SListener& listener : m_Listeners)
            listener.m_pEvent->RemoveListener(&listener);
    }
    // Joins the names with single spaces and clears the entries; without events the result is an
    // empty string.
    std::string Take()
    {
        std::string text;
        for (const std::string& entry : m_Entries)
            text += (text.empty() ? "" : " ") + entry;
        m_Entries.clear();
        return text;
    }

private:
    // One listener serves one event: Execute gets no argument that tells the source, so the name
    // is stored here, and the event pointer is kept for the removal.
    struct SListener : Zolva::Core::ICommand
    {
        SListener(CEventLog* log, const char* name, Zolva::Core::IEventProvider* event)
            : m_pLog(log), m_Name(name), m_pEvent(event)
        {
        }
        void Execute() override { m_pLog->m_Entries.push_back(m_Name); }
        CEventLog* m_pLog;
        const char* m_Name;
        Zolva::Core::IEventProvider* m_pEvent;
    };
    std::vector<SListener> m_Listeners;
    std::vector<std::string> m_Entries;
};

class COpenGLWidgetTest : public CWidgetFixture
{
protected:
    // Draws once, so the context has its view and is set up before the test goes on. A failing
    // ASSERT_TRUE leaves this helper but not the test that called it.
    void Create(COpenGLWidget& widget, const C2DSize& size = C2DSize(200, 100))
    {
        widget.SetSize(size);
        ASSERT_TRUE(widget.CreateOn(m_Root));
        ObjCSend<void>(m_Window, "displayIfNeeded");
    }
    void Wheel(int x, int y, double delta, unsigned long flags = 0)
    {
        CocoaStandInPostEvent(CocoaStandInScrollEvent(m_Window, Base(x, y), delta, flags));
    }
    // A press at the first point, drags through the others, the release at the last.
    void Drag(std::initializer_list<C2DPoint> points, unsigned long flags = 0)
    {
        // The list must not be empty. The loop below includes the first point, so the first drag
        // event lies exactly on the press and moves nothing.
        const C2DPoint first = *points.begin();
        Mouse(NSLeftMouseDown, first.GetX(), first.GetY(), 1, flags);
        for (const C2DPoint& point : points)
            Mouse(NSLeftMouseDragged, point.GetX(), point.GetY(), 1, flags);
        const C2DPoint last = *(points.end() - 1);
        Mouse(NSLeftMouseUp, last.GetX(), last.GetY(), 1, flags);
    }
};

TEST_F(COpenGLWidgetTest, TheViewGetsAContextThatTakesItAtTheFirstDrawing)
{
    CCountingWidget widget;
    // Before creation the answer is an empty string and not a null pointer, which EXPECT_STREQ
    // tells apart.
    EXPECT_STREQ("", widget.GetVendor());
    Create(widget, C2DSize(120, 90));
    ASSERT_NE(nullptr, widget.GetContext());
    EXPECT_GT(std::strlen(widget.GetVendor()), 0u);
    EXPECT_GT(std::strlen(widget.GetRenderer()), 0u);
    EXPECT_GT(std::strlen(widget.GetVersion()), 0u);
    NSView* view = widget.GetNativeHandle();
    EXPECT_EQ(&widget, Zolva::GUI::Private::GetPointerIvar(view, "m_COpenGLWidgetBaseMember"));
    EXPECT_EQ(static_cast<id>(view), ObjCSend(widget.GetContext(), "view"));
    EXPECT_EQ(nil, ObjCSend(objc_getClass("NSOpenGLContext"), "currentContext")) << "used, then cleared";

    // Set up again when the context gets the view and whenever the size changes, for the new size.
    const int initializations = widget.m_Initializations;
    // Drawing again at the same size must not set up again, while SetSize below does so at once,
    // without waiting for a drawing.
    ObjCSend<void>(m_Window, "display");
    EXPECT_EQ(initializations, widget.m_Initializations);
    widget.SetSize(C2DSize(60, 40));
    EXPECT_EQ(initializations + 1, widget.m_Initializations);
    // glGetIntegerv reads from the current context, and the widget leaves none current after
    // drawing.
    widget.MakeCurrent();
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    widget.ClearCurrent();
    EXPECT_EQ(60, viewport[2]);
    EXPECT_EQ(40, viewport[3]);
}

TEST_F(COpenGLWidgetTest, TheTestSceneShowsTheCubesFrontFace)
{
    COpenGLWidget widget;
    widget.SetTranslationZ(-6);
    Create(widget);
    // The cube's front face (red) is centred 1.5 to the right at a depth of 5: about x 136 of 200.
    const uint32_t pixel = CocoaStandInGetWindowPixel(m_Window, 136, 50);
    // At a depth of 5 the view is about 4.14 high over 100 pixels, so 1.5 units are some 36 pixels
    // to the right of the centre at 100.
    EXPECT_EQ(0xFFFF0000u, pixel) << std::hex << pixel;
    EXPECT_EQ(0xFF000000u, CocoaStandInGetWindowPixel(m_Window, 100, 50)) << "the cleared background";
}

TEST_F(COpenGLWidgetTest, TheWheelZoomsWithinItsLimits)
{
    COpenGLWidget widget;
    Create(widget);
    CEventLog log(widget);
    struct SCase
    {
        float m_From;
        double m_Delta;
        unsigned long m_Flags;
        float m_To;
        const char* m_Events;
    };
    // One wheel unit moves z by -0.3, or by -0.03 with Shift, and z stays within -10 and 0. From
    // -2, a delta of 100 would lead to -32 and stops at -10. At a limit z does not change, so the
    // gesture begins and ends without tz.
    const SCase cases[] = {
        {-2, 100, 0, -10, "begin tz end"},
        {-2, -100, 0, 0, "begin tz end"},
        {-2, 1, 0, -2.3f, "begin tz end"},
        {-2, -1, NSShiftKeyMask, -1.97f, "begin tz end"},
        {0, -3, 0, 0, "begin end"},
        {-10, 2, 0, -10, "begin end"},
    };
    for (const SCase& c : cases)
    {
        // The setter may itself notify tz, so the log is emptied before the wheel turns.
        widget.SetTranslationZ(c.m_From);
        log.Take();
        Wheel(50, 50, c.m_Delta, c.m_Flags);
        EXPECT_FLOAT_EQ(c.m_To, widget.GetTranslationZ()) << c.m_From << " by " << c.m_Delta;
        EXPECT_EQ(c.m_Events, log.Take()) << c.m_From << " by " << c.m_Delta;
    }
}

TEST_F(COpenGLWidgetTest, SettersStoreAndNotifyOnChangeOnly)
{
    COpenGLWidget widget;
    Create(widget);
    CEventLog log(widget);
    widget.SetRotationX(90);
    EXPECT_NEAR(90.0f, widget.GetRotationX(), 1e-4);
    // The repeated 90, and the zeros given to z rotation and y translation, equal the stored
    // values and must leave no entry in the log.
    widget.SetRotationX(90);
    widget.SetRotationY(-45);
    widget.SetRotationZ(0);
    EXPECT_NEAR(-45.0f, widget.GetRotationY(), 1e-4);
    widget.SetTranslationX(1.5f);
    widget.SetTranslationY(0);
    widget.SetTranslationY(-2);
    EXPECT_EQ("rx ry tx ty", log.Take());
    EXPECT_EQ(1.5f, widget.GetTranslationX());
    EXPECT_EQ(-2.0f, widget.GetTranslationY());
    // Draws what the setters above have invalidated, so that needsDisplay at the end can be put
    // down to the ratios.
    ObjCSend<void>(m_Window, "displayIfNeeded");
    widget.SetXRatio(2);
    widget.SetYRatio(1);
    widget.SetZRatio(0.5f);
    EXPECT_EQ("", log.Take()) << "ratios have no events";
    EXPECT_EQ(2.0f, widget.GetXRatio());
    EXPECT_EQ(0.5f, widget.GetZRatio());
    EXPECT_TRUE(ObjCSend<BOOL>(widget.GetNativeHandle(), "needsDisplay")) << "a ratio change repaints";
}

TEST_F(COpenGLWidgetTest, ResettingRestoresTheDefaultsAndNotifiesAllSix)
{
    COpenGLWidget widget;
    Create(widget);
    CEventLog log(widget);
    widget.ResetView();
    // Unlike the setters, a reset notifies without comparing values, in this fixed order.
    EXPECT_EQ("tx ty tz rx ry rz", log.Take()) << "even when nothing changed";
    widget.SetDefaultTranslationX(1);
    widget.SetDefaultTranslationY(2);
    widget.SetDefaultTranslationZ(-3);
    widget.SetDefaultRotationX(10);
    widget.SetDefaultRotationY(20);
    widget.SetDefaultRotationZ(30);
    EXPECT_EQ("", log.Take()) << "defaults are only stored";
    // The new default of -3 has no effect on the current view until a reset applies it.
    EXPECT_EQ(0.0f, widget.GetTranslationZ());
    // The right button resets inside a gesture.
    Mouse(NSRightMouseDown, 20, 20);
    Mouse(NSRightMouseUp, 20, 20);
    EXPECT_EQ("begin tx ty tz rx ry rz end", log.Take());
    EXPECT_EQ(1.0f, widget.GetTranslationX());
    EXPECT_EQ(2.0f, widget.GetTranslationY());
    EXPECT_EQ(-3.0f, widget.GetTranslationZ());
    EXPECT_NEAR(10.0f, widget.GetRotationX(), 1e-4);
    EXPECT_NEAR(20.0f, widget.GetRotationY(), 1e-4);
    EXPECT_NEAR(30.0f, widget.GetRotationZ(), 1e-4);
}

TEST_F(COpenGLWidgetTest, ADragTurnsTheSceneAroundTheCentre)
{
    COpenGLWidget widget;
    widget.SetTranslationZ(-5);
    Create(widget);
    CEventLog log(widget);
    // Rightwards through the centre: a turn about the vertical axis only.
    Drag({C2DPoint(80, 50), C2DPoint(120, 50)});
    // A turn notifies all three angles, even those that stay near 0. They appear once, so the drag
    // event on the press point itself notified nothing.
    EXPECT_EQ("begin rx ry rz end", log.Take());
    EXPECT_NEAR(0.0f, widget.GetRotationX(), 1e-3);
    EXPECT_GT(std::fabs(widget.GetRotationY()), 5.0f);
    EXPECT_NEAR(0.0f, widget.GetRotationZ(), 1e-3);
    // The same drag back turns it back.
    Drag({C2DPoint(120, 50), C2DPoint(80, 50)});
    // Back near 0, so the next drag starts from an unturned scene and its angles can be judged
    // alone.
    EXPECT_NEAR(0.0f, widget.GetRotationY(), 1e-3);
    // Downwards: a turn about the horizontal axis.
    Drag({C2DPoint(100, 30), C2DPoint(100, 70)});
    EXPECT_GT(std::fabs(widget.GetRotationX()), 5.0f);
    EXPECT_NEAR(0.0f, widget.GetRotationZ(), 1e-3);
}

TEST_F(COpenGLWidgetTest, DragsThatCannotTurnLeaveTheRotation)
{
    COpenGLWidget widget;
    Create(widget);
    CEventLog log(widget);
    // Points that coincide: no axis.
    Drag({C2DPoint(60, 40), C2DPoint(60, 40)});
    // The press and release still make a gesture, but no angle is notified.
    EXPECT_EQ("begin end", log.Take());
    EXPECT_EQ(0.0f, widget.GetRotationY());

    // A widget one pixel wide only follows the pointer: once wide again, the drag continues from the last point.
    widget.SetSize(C2DSize(1, 100));
    Mouse(NSLeftMouseDown, 0, 10);
    Mouse(NSLeftMouseDragged, 0, 60);
    EXPECT_EQ("begin", log.Take());
    widget.SetSize(C2DSize(200, 100));
    // Lies on the last point followed, so nothing turns. Had the widget kept the press at y 10,
    // this event would count as a drag of 50 pixels.
    Mouse(NSLeftMouseDragged, 0, 60);
    Mouse(NSLeftMouseUp, 0, 60);
    EXPECT_EQ("end", log.Take());
    EXPECT_EQ(0.0f, widget.GetRotationX());
    // Without a press, drags do nothing.
    Mouse(NSLeftMouseDragged, 150, 60);
    EXPECT_EQ("", log.Take());
}

TEST_F(COpenGLWidgetTest, AControlDragMovesTheSceneWithThePointer)
{
    COpenGLWidget widget;
    widget.SetTranslationZ(-5);
    Create(widget);
    CEventLog log(widget);
    Drag({C2DPoint(100, 50), C2DPoint(140, 30)}, NSControlKeyMask);
    // Control moves the scene instead of turning it: x and y are notified, no rotation is.
    EXPECT_EQ("begin tx ty end", log.Take());
    // At a depth of 5 the view is 2 × 5 × tan 22.5° = 4.14 high over 100 pixels.
    EXPECT_NEAR(40 * 0.0414f, widget.GetTranslationX(), 2e-2);
    // The pointer goes up from y 50 to 30 while the scene's y axis points upwards, so 20 pixels
    // give about +0.83.
    EXPECT_NEAR(20 * 0.0414f, widget.GetTranslationY(), 2e-2);
    EXPECT_EQ(0.0f, widget.GetRotationX());
    EXPECT_EQ(0.0f, widget.GetRotationY());

    // With both buttons down (the right press resets the view first) the drag moves the scene too.
    widget.SetDefaultTranslationZ(-5);
    Mouse(NSLeftMouseDown, 100, 50);
    Mouse(NSRightMouseDown, 100, 50);
    EXPECT_EQ(0.0f, widget.GetTranslationX());
    // The pointer moves 40 pixels to the left from the press, which gives about -1.66 from the
    // freshly reset 0.
    Mouse(NSLeftMouseDragged, 60, 50);
    Mouse(NSRightMouseUp, 60, 50);
    Mouse(NSLeftMouseUp, 60, 50);
    EXPECT_NEAR(-40 * 0.0414f, widget.GetTranslationX(), 2e-2);
    EXPECT_EQ(0.0f, widget.GetTranslationY());
    EXPECT_EQ(0.0f, widget.GetRotationY());
}

TEST_F(COpenGLWidgetTest, AWidgetDestroyedWithItsViewShownLeavesNothingBehind)
{
    auto* widget = new COpenGLWidget;
    Create(*widget);
    NSView* view = widget->GetNativeHandle();
    // Keeps the view alive beyond its widget, so that it can still be examined and sent messages.
    ObjCSend(view, "retain");
    delete widget;
    // The widget must clear the view's pointer back to it, or a later message to the view would
    // reach a deleted object.
    EXPECT_EQ(nullptr, Zolva::GUI::Private::GetPointerIvar(view, "m_COpenGLWidgetBaseMember"));
    ObjCSend<void>(view, "lockFocus"); // answered by the base class
    // Balances the retain above.
    ObjCSend<void>(view, "release");
}

} // namespace
