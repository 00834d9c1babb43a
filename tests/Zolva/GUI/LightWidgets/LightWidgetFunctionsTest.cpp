/*
 * Checks the free functions that relate a light widget to its ancestors, to the screen and to a
 * native widget laid over it. Positions are summed up the parent chain to the root, and the host
 * then supplies the step to the screen or to the native view. Clipping works without a host,
 * whereas screen positions and creation need one, so those tests run first without a host and then
 * with one.
 */
#include "Zolva/GUI/LightWidgets/LightWidgetFunctions.h"
#include "Zolva/GUI/Widgets/WidgetFunctions.h"

#include "Zolva/GUI/Support/TestLightWidget.h"

namespace {

using namespace WidgetTest;

class LightWidgetFunctionsTest : public CWidgetFixture
{
};

TEST_F(LightWidgetFunctionsTest, TheVisibleRectangleIsClippedByEveryAncestor)
{
    struct SCase
    {
        C2DPoint m_Child;
        C2DRectangle m_Expected;
    };
    // Root at (100, 50) of 60 x 40; parent at (10, 10) of 30 x 20 inside it; child of 10 x 10 in the parent.
    const SCase cases[] = {
        {C2DPoint(5, 5), C2DRectangle(115, 65, 10, 10)},    // inside everything
        {C2DPoint(25, 15), C2DRectangle(135, 75, 5, 5)},    // cut by the parent's right and bottom edges
        {C2DPoint(-30, 0), C2DRectangle(110, 60, 0, 10)},   // scrolled out to the left
        {C2DPoint(0, 40), C2DRectangle(110, 100, 10, 0)},   // scrolled out below
        {C2DPoint(-5, -5), C2DRectangle(110, 60, 5, 5)},    // cut at the top left
    };
    // Locals are destroyed in reverse order, so the child goes before the parents it points to.
    CTestLightWidget root(C2DSize(60, 40)), parent(C2DSize(30, 20)), child(C2DSize(10, 10));
    root.SetPosition(C2DPoint(100, 50));
    parent.SetPosition(C2DPoint(10, 10));
    parent.SetParent(&root, false);
    child.SetParent(&parent, false);
    for (const SCase& c : cases)
    {
        child.SetPosition(c.m_Child);
        const C2DRectangle visible = Zolva::GUI::GetVisibleRectangle(child);
        // Position and size are compared separately, so an empty result must also lie in the right
        // place.
        EXPECT_EQ(c.m_Expected.GetPosition(), visible.GetPosition()) << c.m_Child.GetX() << "," << c.m_Child.GetY();
        EXPECT_EQ(c.m_Expected.GetSize(), visible.GetSize()) << c.m_Child.GetX() << "," << c.m_Child.GetY();
    }
    // A root is its own rectangle.
    EXPECT_EQ(C2DRectangle(100, 50, 60, 40).GetSize(), Zolva::GUI::GetVisibleRectangle(root).GetSize());
}

TEST_F(LightWidgetFunctionsTest, ScreenPositionsGoThroughTheHostAndAreZeroWithoutOne)
{
    CTestLightWidget root(C2DSize(60, 40)), child(C2DSize(10, 10));
    root.SetPosition(C2DPoint(20, 10));
    child.SetPosition(C2DPoint(5, 6));
    child.SetParent(&root, false);

    C2DPoint point(1, 2);
    Zolva::GUI::ClientToScreen(child, point);
    EXPECT_EQ(C2DPoint(1, 2), point);
    EXPECT_EQ(C2DPoint(0, 0), Zolva::GUI::GetScreenPosition(child));

    root.SetHost(&m_Root, nullptr);
    // 20 + 5 and 10 + 6, the child's origin in the host. The host converts it, so the test does
    // not depend on where the window stands.
    C2DPoint expected(25, 16);
    Zolva::GUI::ClientToScreen(m_Root, expected);
    EXPECT_EQ(expected, Zolva::GUI::GetScreenPosition(child));
    C2DPoint inside(1, 2);
    Zolva::GUI::ClientToScreen(child, inside);
    C2DPoint expectedInside(26, 18);
    Zolva::GUI::ClientToScreen(m_Root, expectedInside);
    EXPECT_EQ(expectedInside, inside);
}

TEST_F(LightWidgetFunctionsTest, AWidgetCreatedOverALightWidgetLiesOverItInTheHost)
{
    CTestLightWidget root(C2DSize(60, 40)), child(C2DSize(10, 10));
    root.SetPosition(C2DPoint(20, 10));
    child.SetPosition(C2DPoint(5, 6));
    child.SetParent(&root, false);
    CTestWidget widget;
    widget.SetPosition(C2DPoint(1, 1));
    widget.SetSize(C2DSize(8, 8));
    // Without a host there is no native parent, so the call answers false and leaves the widget
    // uncreated.
    EXPECT_FALSE(Zolva::GUI::CreateOverLightWidget(widget, child));
    EXPECT_FALSE(widget.IsCreated());

    root.SetHost(&m_Root, nullptr);
    ASSERT_TRUE(Zolva::GUI::CreateOverLightWidget(widget, child));
    EXPECT_EQ(static_cast<id>(m_Root.GetNativeHandle()), ObjCSend(widget.GetNativeHandle(), "superview"));
    // The position was relative to the child and is rewritten for the host: 20 + 5 + 1 = 26 and 10
    // + 6 + 1 = 17.
    EXPECT_EQ(C2DPoint(26, 17), widget.GetPosition());
}

} // namespace
