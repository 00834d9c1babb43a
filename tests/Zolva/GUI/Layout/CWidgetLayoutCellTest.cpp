#include "Zolva/GUI/Layout/CWidgetLayoutCell.h"
#include "Zolva/GUI/Mac/NativeViewOperations.h"
#include "Zolva/Graphics/Layout/CLayoutOptions.h"

#include "Zolva/GUI/Support/WidgetFixture.h"

namespace {

using namespace WidgetTest;
using Zolva::GUI::CWidgetLayoutCell;
using Zolva::Layout::CGroupLayoutCell;
using Zolva::Layout::CLayoutOptions;
using Zolva::Layout::IGroupLayoutCell;
using Zolva::Layout::LayoutHorizontal;
using Zolva::Layout::LayoutVertical;

const int kOwned = IGroupLayoutCell::kOwned;

class CWidgetLayoutCellTest : public CWidgetFixture
{
protected:
    // A created widget of the size in the parent.
    void Make(CTestWidget& widget, Zolva::GUI::IWidget& parent, const C2DSize& size, bool visible = true)
    {
        widget.SetSize(size);
        widget.SetVisible(visible);
        ASSERT_TRUE(widget.CreateOn(parent));
        // A widget created hidden stays hidden and says so.
        ASSERT_EQ(visible, widget.IsVisible());
        ASSERT_EQ(!visible, Hidden(widget));
    }
    static bool Hidden(CTestWidget& widget) { return ObjCSend<BOOL>(widget.GetNativeHandle(), "isHidden"); }

    CLayoutOptions m_Options;
};

TEST_F(CWidgetLayoutCellTest, CellsPlaceAndSizeTheirWidgetsAndNestedCellsWorkInTheWidgetsCoordinates)
{
    CTestWidget outer, inner, second;
    Make(outer, m_Root, C2DSize(60, 30));
    Make(inner, outer, C2DSize(20, 10));
    Make(second, m_Root, C2DSize(40, 15));

    CGroupLayoutCell top(0, 0, 5, 5, 2, LayoutVertical);
    CWidgetLayoutCell* outerCell = new CWidgetLayoutCell(outer, 4, 3, 0, LayoutHorizontal);
    outerCell->AddCell(new CWidgetLayoutCell(inner, 0, 0, 0, LayoutHorizontal), m_Options, kOwned);
    top.AddCell(outerCell, m_Options, kOwned);
    top.AddCell(new CWidgetLayoutCell(second, 0, 0, 0, LayoutHorizontal), m_Options, kOwned);
    top.Relayout(C2DPoint(10, 20));

    // The widgets' own sizes are the cells' fixed sizes; the content does not grow them.
    EXPECT_EQ(C2DSize(60, 30), outerCell->GetSize());
    EXPECT_EQ(C2DPoint(15, 25), outer.GetPosition());
    EXPECT_EQ(C2DSize(60, 30), outer.GetSize());
    // Centred in the column: 10 + 5 + (60 - 40) / 2.
    EXPECT_EQ(C2DPoint(25, 57), second.GetPosition());
    // Inside the outer widget, from its own origin: the outer cell's margins, centred vertically.
    EXPECT_EQ(C2DPoint(4, 10), inner.GetPosition());
    EXPECT_EQ(C2DPoint(4, 10), Zolva::GUI::Private::GetViewPosition(inner.GetNativeHandle()));
    // The cell keeps the layout position it was given.
    EXPECT_EQ(C2DPoint(15, 25), outerCell->GetLayoutPosition());

    // An offset moves the widget (and its cell's content stays in the widget's coordinates).
    outerCell->SetOffset(C2DVector(1, 2));
    EXPECT_EQ(C2DPoint(16, 27), outer.GetPosition());
    EXPECT_EQ(C2DPoint(4, 10), inner.GetPosition());
}

TEST_F(CWidgetLayoutCellTest, AWidgetHiddenAtTheStartKeepsItsPlaceUntilShownAndHiddenAncestorsHideIt)
{
    CTestWidget first, second;
    Make(first, m_Root, C2DSize(30, 10), false);
    Make(second, m_Root, C2DSize(30, 10));
    CGroupLayoutCell top(0, 0, 0, 0, 0, LayoutVertical);
    CGroupLayoutCell* group = new CGroupLayoutCell(0, 0, 0, 0, 0, LayoutVertical);
    CWidgetLayoutCell* firstCell = new CWidgetLayoutCell(first, 0, 0, 0, LayoutHorizontal);
    CWidgetLayoutCell* secondCell = new CWidgetLayoutCell(second, 0, 0, 0, LayoutHorizontal);
    EXPECT_FALSE(firstCell->IsWidgetVisible());
    EXPECT_TRUE(secondCell->IsWidgetVisible());
    group->AddCell(firstCell, m_Options, kOwned);
    group->AddCell(secondCell, m_Options, kOwned);
    top.AddCell(group, m_Options, kOwned);

    for (int pass = 0; pass < 2; ++pass)
    {
        top.Relayout(C2DPoint(0, 0));
        EXPECT_TRUE(Hidden(first));
        EXPECT_FALSE(Hidden(second));
        EXPECT_EQ(C2DPoint(0, 10), second.GetPosition());
    }

    firstCell->SetWidgetVisible(true);
    EXPECT_FALSE(Hidden(first));
    EXPECT_TRUE(firstCell->IsWidgetVisible());
    firstCell->SetWidgetVisible(false);
    EXPECT_TRUE(Hidden(first));
    EXPECT_EQ(C2DPoint(0, 10), second.GetPosition());
    firstCell->SetWidgetVisible(true);

    // A hidden ancestor hides both at the next arrangement; their shown flags stay set.
    group->SetVisible(false);
    EXPECT_FALSE(Hidden(second));
    top.Relayout(C2DPoint(0, 0));
    EXPECT_TRUE(Hidden(first));
    EXPECT_TRUE(Hidden(second));
    EXPECT_TRUE(secondCell->IsWidgetVisible());
    // Showing the widget of a cell in a hidden subtree leaves it hidden.
    secondCell->SetWidgetVisible(true);
    EXPECT_TRUE(Hidden(second));
    group->SetVisible(true);
    top.Relayout(C2DPoint(0, 0));
    EXPECT_FALSE(Hidden(first));
    EXPECT_FALSE(Hidden(second));
}

TEST_F(CWidgetLayoutCellTest, ANegativeCellSizeGivesTheWidgetSizeZero)
{
    CTestWidget widget;
    Make(widget, m_Root, C2DSize(30, 10));
    CWidgetLayoutCell cell(widget, 0, 0, 0, LayoutHorizontal);
    cell.Relayout(C2DPoint(3, 4));
    cell.SetSize(C2DSize(-5, 7));
    cell.Arrange(C2DPoint(3, 4), C2DPoint(0, 0));
    EXPECT_EQ(C2DSize(0, 7), widget.GetSize());
    cell.SetSize(C2DSize(12, -1));
    cell.Arrange(C2DPoint(3, 4), C2DPoint(0, 0));
    EXPECT_EQ(C2DSize(12, 0), widget.GetSize());
}

TEST_F(CWidgetLayoutCellTest, TheWidgetSizeAtTheFirstUpdateBecomesTheFixedSizeUnlessOneWasSet)
{
    CTestWidget widget, other;
    Make(widget, m_Root, C2DSize(30, 10));
    Make(other, m_Root, C2DSize(30, 10));
    CWidgetLayoutCell cell(widget, 0, 0, 0, LayoutHorizontal);
    CWidgetLayoutCell preset(other, 0, 0, 0, LayoutHorizontal);

    // Resized before the first layout: that size is taken.
    widget.SetSize(C2DSize(40, 12));
    EXPECT_FALSE(cell.IsFixedSizeSet());
    cell.Relayout(C2DPoint(0, 0));
    EXPECT_TRUE(cell.IsFixedSizeSet());
    EXPECT_EQ(C2DSize(40, 12), cell.GetFixedSize());
    EXPECT_EQ(C2DSize(40, 12), cell.GetSize());

    // Later resizes of the widget are undone by the next layout.
    widget.SetSize(C2DSize(70, 70));
    cell.Invalidate();
    cell.Relayout(C2DPoint(0, 0));
    EXPECT_EQ(C2DSize(40, 12), cell.GetSize());
    EXPECT_EQ(C2DSize(40, 12), widget.GetSize());

    // A fixed size set before the first layout stays in force.
    preset.SetFixedSize(C2DSize(8, 9));
    preset.Relayout(C2DPoint(0, 0));
    EXPECT_EQ(C2DSize(8, 9), other.GetSize());
}

TEST_F(CWidgetLayoutCellTest, AFollowingCellTakesTheSizesItsWidgetGivesItselfButNotThoseTheLayoutGivesIt)
{
    CTestWidget text, after;
    Make(text, m_Root, C2DSize(25, 12));
    Make(after, m_Root, C2DSize(10, 10));
    CGroupLayoutCell row(0, 0, 0, 0, 0, LayoutHorizontal);
    CWidgetLayoutCell* textCell = new CWidgetLayoutCell(text, 0, 0, 0, LayoutHorizontal);
    textCell->SetFollowWidgetSize(true);
    row.AddCell(textCell, m_Options, kOwned);
    row.AddCell(new CWidgetLayoutCell(after, 0, 0, 0, LayoutHorizontal), m_Options, kOwned);
    row.SetAutoUpdate(true);
    EXPECT_EQ(25, after.GetPosition().GetX());

    for (const C2DSize& size : {C2DSize(49, 12), C2DSize(20, 12)})
    {
        SCOPED_TRACE(size.GetWidth());
        text.SetSize(size);
        EXPECT_EQ(size, textCell->GetFixedSize());
        EXPECT_EQ(size.GetWidth(), after.GetPosition().GetX());
        row.Relayout(C2DPoint(0, 0));
        EXPECT_EQ(size, text.GetSize());
    }

    // A minimum width of the cell: the layout widens the widget, the cell keeps the widget's own size.
    textCell->SetMinSize(C2DSize(40, -1));
    EXPECT_EQ(C2DSize(40, 12), text.GetSize());
    EXPECT_EQ(C2DSize(20, 12), textCell->GetFixedSize());
    EXPECT_EQ(40, after.GetPosition().GetX());
}

TEST_F(CWidgetLayoutCellTest, AParentWidgetShiftsTheLayoutPositionsOfCreatedWidgetsOnly)
{
    CTestWidget container, widget, uncreated;
    Make(container, m_Root, C2DSize(100, 50));
    container.SetPosition(C2DPoint(20, 10));
    Make(widget, m_Root, C2DSize(10, 10));
    uncreated.SetSize(C2DSize(10, 10));

    CWidgetLayoutCell cell(widget, 0, 0, 0, LayoutHorizontal);
    cell.SetParentWidget(&container);
    cell.Relayout(C2DPoint(5, 6));
    EXPECT_EQ(C2DPoint(25, 16), widget.GetPosition());

    CWidgetLayoutCell pending(uncreated, 0, 0, 0, LayoutHorizontal);
    pending.SetParentWidget(&container);
    pending.Relayout(C2DPoint(5, 6));
    EXPECT_EQ(C2DPoint(5, 6), uncreated.GetPosition());
}

TEST_F(CWidgetLayoutCellTest, AutomaticSizingFitsTheContentAndKeepsTheFixedSizeInTheOtherDimension)
{
    CTestWidget outer, a, b;
    Make(outer, m_Root, C2DSize(10, 10));
    Make(a, outer, C2DSize(20, 8));
    Make(b, outer, C2DSize(30, 6));
    CWidgetLayoutCell cell(outer, 2, 1, 4, LayoutHorizontal);
    cell.AddCell(new CWidgetLayoutCell(a, 0, 0, 0, LayoutHorizontal), m_Options, kOwned);
    cell.AddCell(new CWidgetLayoutCell(b, 0, 0, 0, LayoutHorizontal), m_Options, kOwned);
    cell.SetAutoWidth(true);
    cell.Relayout(C2DPoint(0, 0));
    // 2 + 20 + 4 + 30 + 2 wide; the height stays the widget's own.
    EXPECT_EQ(C2DSize(58, 10), outer.GetSize());
    EXPECT_EQ(C2DPoint(26, 2), b.GetPosition());
    // Laying out again without a change does not grow it.
    cell.Relayout(C2DPoint(0, 0));
    cell.Invalidate();
    cell.Relayout(C2DPoint(0, 0));
    EXPECT_EQ(C2DSize(58, 10), outer.GetSize());
}

} // namespace
