/*
 * Gives each widget test a native window with a root widget of the same size, and helpers that
 * make the toolkit's work visible. Mouse builds an event from a point in widget coordinates and
 * posts it; the targets of the widgets then receive callbacks, which CRecordingTargets writes down
 * as text. CTestWidget lets a test plug in such targets and a drawer, CFillDrawer counts its draws
 * and CCounter counts command runs. Tests compare these records and counts with what they expect.
 */
#pragma once

// A headless window with a root widget filling its content view, for the widget tests; test drawers and
// recording targets.

#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Geometry/C2DPoint.h"
#include "Zolva/Core/Core/Geometry/C2DRectangle.h"
#include "Zolva/Core/Core/Geometry/C2DSize.h"
#include "Zolva/Core/Core/Geometry/C2DVector.h"
#include "Zolva/Core/Core/Geometry/CRGBColor.h"
#include "Zolva/Core/Core/Events/TArgEventProvider.h"
#include "Zolva/GUI/Input/CMouseTarget.h"
#include "Zolva/GUI/Input/CKeyboardTarget.h"
#include "Zolva/GUI/Mac/AutoreleasePool.h"
#include "Zolva/GUI/Widgets/CCustomWidget.h"
#include "Zolva/GUI/Widgets/CIsolationWidget.h"
#include "Zolva/Graphics/Drawing/I2DGraphics.h"
#include "Zolva/Graphics/Surfaces/IDrawSurface.h"

#include "Zolva/GUI/Support/TestViews.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace WidgetTest {

// The geometry every widget test speaks in, brought in once for them all.
using Zolva::Core::C2DPoint;
using Zolva::Core::C2DRectangle;
using Zolva::Core::C2DSize;
using Zolva::Core::C2DVector;
using Zolva::Core::CRGBColor;

// A drawer that fills its rectangle with one colour and counts its draws.
class CFillDrawer : public Zolva::Graphics::I2DGraphics
{
public:
    explicit CFillDrawer(Zolva::Core::CRGBColor colour, bool transparent = false)
        : m_Colour(colour), m_Transparent(transparent)
    {
    }
    // Ignores the region and fills the full size from its own origin, so the count and the colour
    // do not depend on what was invalidated.
    void Draw(Zolva::Graphics::IDrawSurface& surface, const Zolva::Graphics::ISimple2DRegion*) override
    {
        ++m_Draws;
        surface.SetFillColor(m_Colour);
        surface.FillRectangle(Zolva::Core::C2DRectangle(Zolva::Core::C2DPoint(), m_Size));
    }
    // Looks at x alone: with a width of 200, 99 is a hit and 100 is not. The answer differs from a
    // plain bounds check, so a test can tell whether the drawer was asked.
    bool HitTest(const Zolva::Core::C2DPoint& point) const override { return point.GetX() < m_Size.GetWidth() / 2; }
    Zolva::Core::C2DSize GetSize() const override { return m_Size; }
    Zolva::Core::IEventProvider& GetSizeEvent() override { return m_SizeEvent; }
    // Notifies the size event when the size changes, as drawers do.
    void SetSize(const Zolva::Core::C2DSize& size) override
    {
        // Without this check, a listener that sets the same size again would cause endless
        // notifications.
        if (size == m_Size)
            return;
        m_Size = size;
        m_SizeEvent.Notify();
    }
    RedrawEvent& GetRedrawEvent() override { return m_Redraw; }
    bool IsTransparent() const override { return m_Transparent; }

    // Public, so that a test can read it or set it back to zero between steps.
    int m_Draws = 0;

private:
    Zolva::Core::CRGBColor m_Colour;
    bool m_Transparent;
    Zolva::Core::C2DSize m_Size;
    Zolva::Core::CEventProvider m_SizeEvent;
    Zolva::Core::TArgEventProvider<const Zolva::Core::C2DRectangle&> m_Redraw;
};

// A custom widget with an optional drawer and optional own targets.
class CTestWidget : public Zolva::GUI::CCustomWidget
{
public:
    Zolva::Graphics::I2DGraphics* GetGraphics() const override { return m_pDrawer; }
    Zolva::GUI::IMouseTarget& GetMouseTarget() override
    {
        // Without a target of the test's own, the default one of the base class stays in effect.
        return m_pMouse ? *m_pMouse : Zolva::GUI::CCustomWidget::GetMouseTarget();
    }
    Zolva::GUI::IKeyboardTarget& GetKeyboardTarget() override
    {
        return m_pKeyboard ? *m_pKeyboard : Zolva::GUI::CCustomWidget::GetKeyboardTarget();
    }
    Zolva::GUI::IWidgetEventsTarget& GetWidgetEventsTarget() override
    {
        return m_pEvents ? *m_pEvents : Zolva::GUI::CCustomWidget::GetWidgetEventsTarget();
    }

    // The four pointers are borrowed: the widget does not delete them, and they must stay valid
    // while it can still draw or receive events.
    Zolva::Graphics::I2DGraphics* m_pDrawer = nullptr;
    Zolva::GUI::IMouseTarget* m_pMouse = nullptr;
    Zolva::GUI::IKeyboardTarget* m_pKeyboard = nullptr;
    Zolva::GUI::IWidgetEventsTarget* m_pEvents = nullptr;
};

// Records the callbacks it gets, by name.
class CRecordingTargets : public Zolva::GUI::IMouseTarget, public Zolva::GUI::IKeyboardTarget
{
public:
    // Entries stay in the order of the callbacks; a test may clear the list between steps.
    std::vector<std::string> m_Log;
    // The answer of WantsKeyEvent; set to false, the target declines key events.
    bool m_WantsKeys = true;

    void OnLeftButtonDown(const Zolva::GUI::IMouseEvent&) override { m_Log.push_back("LeftButtonDown"); }
    void OnLeftButtonUp(const Zolva::GUI::IMouseEvent&) override { m_Log.push_back("LeftButtonUp"); }
    void OnLeftClick(const Zolva::GUI::IMouseEvent&) override { m_Log.push_back("LeftClick"); }
    void OnLeftDoubleClick(const Zolva::GUI::IMouseEvent&) override { m_Log.push_back("LeftDoubleClick"); }
    void OnRightButtonDown(const Zolva::GUI::IMouseEvent&) override { m_Log.push_back("RightButtonDown"); }
    void OnRightButtonUp(const Zolva::GUI::IMouseEvent&) override { m_Log.push_back("RightButtonUp"); }
    void OnRightClick(const Zolva::GUI::IMouseEvent&) override { m_Log.push_back("RightClick"); }
    void OnRightDoubleClick(const Zolva::GUI::IMouseEvent&) override { m_Log.push_back("RightDoubleClick"); }
    // Enter and Move also record the position, because the translation into the widget's own
    // coordinates is part of what is tested.
    void OnMouseEnter(const Zolva::GUI::IMouseEvent& e) override { m_Log.push_back("Enter " + Where(e)); }
    void OnMouseMove(const Zolva::GUI::IMouseEvent& e) override { m_Log.push_back("Move " + Where(e)); }
    void OnMouseHover(const Zolva::GUI::IMouseEvent&) override { m_Log.push_back("Hover"); }
    void OnMouseLeave(const Zolva::GUI::IEvent&) override { m_Log.push_back("Leave"); }
    void OnMouseDrag(const Zolva::GUI::IMouseEvent&) override { m_Log.push_back("Drag"); }
    void OnMouseWheel(const Zolva::GUI::IMouseWheelEvent& e) override
    {
        // Keeps the delta with its sign, so the two wheel directions give different entries.
        m_Log.push_back("Wheel " + std::to_string(e.GetDelta()));
    }
    void OnKeyDown(const Zolva::GUI::IKeyEvent& e) override { m_Log.push_back("KeyDown " + std::to_string(e.GetKeyCode())); }
    void OnKeyUp(const Zolva::GUI::IKeyEvent& e) override { m_Log.push_back("KeyUp " + std::to_string(e.GetKeyCode())); }
    void OnCharacter(const Zolva::GUI::IKeyEvent&) override { m_Log.push_back("Character"); }
    bool WantsKeyEvent(const Zolva::GUI::IKeyEvent&) override { return m_WantsKeys; }
    void OnFocusGained(const Zolva::GUI::IEvent&) override { m_Log.push_back("FocusGained"); }
    void OnFocusLost(const Zolva::GUI::IEvent&) override { m_Log.push_back("FocusLost"); }

private:
    // Writes the position as the event reports it, x and y with a comma and no space between them.
    static std::string Where(const Zolva::GUI::IMouseEvent& e)
    {
        return std::to_string(e.GetPosition().GetX()) + "," + std::to_string(e.GetPosition().GetY());
    }
};

// Counts a command's runs.
class CCounter : public Zolva::Core::ICommand
{
public:
    void Execute() override { ++m_Count; }
    int m_Count = 0;
};

// A titled window of 200 x 100 content with a root isolation widget over the whole content view.
class CWidgetFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The window lies at (100, 100) on the screen, so code that mixes up screen and window
        // coordinates gives visibly wrong positions.
        m_Window = TestViews::NewWindow(NSMakeRect(100, 100, 200, 100), NSTitledWindowMask);
        m_Content = ObjCSend(m_Window, "contentView");
        // The root is as large as the content view, so a point in one is the same point in the
        // other.
        m_Root.SetSize(Zolva::Core::C2DSize(200, 100));
        ASSERT_TRUE(m_Root.Create(static_cast<NSView*>(m_Content)));
    }
    void TearDown() override
    {
        // The root is taken out of the content view first, because the window is released when it
        // closes.
        m_Root.Destroy();
        ObjCSend<void>(m_Window, "close");
    }

    // Events of the window at a framework point of the content view.
    NSPoint Base(int x, int y) const { return NSMakePoint(x, 99 - y); }
    // Takes x and y from the top left, while Cocoa counts y from the bottom. Base therefore turns
    // the top row 0 into 99 and the bottom row 99 into 0, which fits just the content height of
    // 100. The defaults describe a single click without modifier keys.
    void Mouse(unsigned long type, int x, int y, long clicks = 1, unsigned long flags = 0)
    {
        CocoaStandInPostEvent(CocoaStandInMouseEvent(type, m_Window, Base(x, y), flags, clicks));
    }

    // Declared first, so it is constructed before the other members and destroyed after them;
    // objects autoreleased during the test live until then.
    Zolva::GUI::Private::CAutoreleasePoolScope m_Pool;
    id m_Window = nil;
    // Belongs to the window and is not retained here, so it must not be used after the close in
    // TearDown.
    id m_Content = nil;
    // Derived fixtures place their own widgets on it once SetUp has created it.
    Zolva::GUI::CIsolationWidget m_Root;
};

} // namespace WidgetTest
