#include "Zolva/GUI/Layout/CLightWidgetLayoutCell.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Graphics/Layout/CLayoutOptions.h"

#include "Zolva/GUI/Support/TestLightWidget.h"

namespace {

using namespace WidgetTest;
using Zolva::Core::CEventProvider;
using Zolva::GUI::CLightWidgetLayoutCell;
using Zolva::Layout::CGroupLayoutCell;
using Zolva::Layout::CLayoutOptions;
using Zolva::Layout::IGroupLayoutCell;
using Zolva::Layout::LayoutHorizontal;
using Zolva::Layout::LayoutVertical;

const int kOwned = IGroupLayoutCell::kOwned;

// A group that counts the layout requests of its children (Invalidate) and its own arrangements.
class CCountingGroup : public CGroupLayoutCell
{
public:
    using CGroupLayoutCell::CGroupLayoutCell;
    void Invalidate() override
    {
        ++m_Requests;
        CGroupLayoutCell::Invalidate();
    }
    void Arrange(const C2DPoint& layoutPosition, const C2DPoint& position) override
    {
        ++m_Arrangements;
        CGroupLayoutCell::Arrange(layoutPosition, position);
    }
    void ResetCounts() { m_Requests = m_Arrangements = 0; }

    int m_Requests = 0;
    int m_Arrangements = 0;
};

TEST(CLightWidgetLayoutCellTest, CellsPlaceShowAndSizeTheirLightWidgetsInTheParentsCoordinates)
{
    CTestLightWidget outer(C2DSize(50, 40)), inner(C2DSize(10, 10)), hidden(C2DSize(20, 5));
    hidden.SetVisible(false);
    inner.SetParent(&outer, false);
    CLayoutOptions options;

    CGroupLayoutCell top(0, 0, 0, 0, 3, LayoutVertical);
    CLightWidgetLayoutCell* hiddenCell = new CLightWidgetLayoutCell(hidden, 0, 0, 0, LayoutHorizontal);
    CLightWidgetLayoutCell* outerCell = new CLightWidgetLayoutCell(outer, 2, 2, 0, LayoutHorizontal);
    outerCell->AddCell(new CLightWidgetLayoutCell(inner, 0, 0, 0, LayoutHorizontal), options, kOwned);
    top.AddCell(hiddenCell, options, kOwned);
    top.AddCell(outerCell, options, kOwned);
    EXPECT_FALSE(hiddenCell->IsWidgetVisible());
    top.Relayout(C2DPoint(7, 9));

    // The hidden widget keeps its place (centred in the column): the next one is below it.
    EXPECT_FALSE(hidden.IsVisible());
    EXPECT_EQ(C2DPoint(22, 9), hidden.GetPosition());
    EXPECT_EQ(C2DPoint(7, 17), outer.GetPosition());
    EXPECT_EQ(C2DPoint(2, 15), inner.GetPosition());
    EXPECT_EQ(C2DSize(50, 40), outer.GetSize());

    hiddenCell->SetWidgetVisible(true);
    EXPECT_TRUE(hidden.IsVisible());

    // The first layout took the drawer's size as the fixed size; the drawer follows the cell from then on.
    outer.SetSize(C2DSize(80, 80));
    outerCell->SetOffset(C2DVector(1, 1));
    EXPECT_EQ(C2DPoint(8, 18), outer.GetPosition());
    EXPECT_EQ(C2DSize(50, 40), outer.GetSize());
    EXPECT_EQ(C2DPoint(2, 15), inner.GetPosition());

    // A negative size gives the drawer 0 in that direction; a hidden ancestor hides the widget.
    outerCell->SetSize(C2DSize(-4, 12));
    outerCell->Arrange(outerCell->GetLayoutPosition(), outerCell->GetPosition());
    EXPECT_EQ(C2DSize(0, 12), outer.GetSize());
    outerCell->SetVisible(false);
    top.Relayout(C2DPoint(7, 9));
    EXPECT_FALSE(outer.IsVisible());
    EXPECT_FALSE(inner.IsVisible());
}

TEST(CLightWidgetLayoutCellTest, AFollowingCellTakesEverySizeItsWidgetGivesItselfWithOneLayoutPerChange)
{
    CTestLightWidget text(C2DSize(25, 12)), after(C2DSize(10, 10));
    CLayoutOptions options;
    CCountingGroup row(0, 0, 0, 0, 0, LayoutHorizontal);
    CLightWidgetLayoutCell* textCell = new CLightWidgetLayoutCell(text, 0, 0, 0, LayoutHorizontal);
    EXPECT_FALSE(textCell->IsFollowingWidgetSize());
    textCell->SetFollowWidgetSize(true);
    EXPECT_TRUE(textCell->IsFollowingWidgetSize());
    row.AddCell(textCell, options, kOwned);
    row.AddCell(new CLightWidgetLayoutCell(after, 0, 0, 0, LayoutHorizontal), options, kOwned);
    row.SetAutoUpdate(true);
    EXPECT_EQ(25, after.GetPosition().GetX());

    // The widget sizes itself (a text fitted to a longer, then a shorter value); a size it already has asks
    // for nothing.
    const struct
    {
        C2DSize m_Size;
        int m_Requests;
    } steps[] = {{C2DSize(49, 12), 1}, {C2DSize(20, 12), 1}, {C2DSize(20, 12), 0}, {C2DSize(33, 16), 1}};
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.m_Size.GetWidth());
        row.ResetCounts();
        text.SetSize(step.m_Size);
        EXPECT_EQ(step.m_Requests, row.m_Requests);
        EXPECT_EQ(step.m_Requests, row.m_Arrangements);
        EXPECT_EQ(step.m_Size, textCell->GetFixedSize());
        EXPECT_EQ(step.m_Size, text.GetSize());
        EXPECT_EQ(step.m_Size.GetWidth(), after.GetPosition().GetX());
        // Laying the tree out again keeps the widget's size.
        row.Relayout(C2DPoint(0, 0));
        EXPECT_EQ(step.m_Size, text.GetSize());
        EXPECT_EQ(step.m_Size.GetWidth(), after.GetPosition().GetX());
    }

    // Switched off, the cell keeps its size and the next layout undoes the widget's.
    textCell->SetFollowWidgetSize(false);
    text.SetSize(C2DSize(70, 16));
    EXPECT_EQ(C2DSize(33, 16), textCell->GetFixedSize());
    row.Relayout(C2DPoint(0, 0));
    EXPECT_EQ(C2DSize(33, 16), text.GetSize());
}

TEST(CLightWidgetLayoutCellTest, TheSizeTheLayoutGivesAFollowedWidgetIsNotTakenBack)
{
    // The text stretches over what its neighbour leaves of a row of 100: the layout sizes the drawer.
    CTestLightWidget text(C2DSize(25, 12)), after(C2DSize(10, 10));
    CLayoutOptions stretch;
    stretch.SetFlex(1.0f);
    CCountingGroup row(100, 12, 0, 0, 0, LayoutHorizontal);
    row.SetAutoSize(false);
    CLightWidgetLayoutCell* textCell = new CLightWidgetLayoutCell(text, 0, 0, 0, LayoutHorizontal);
    textCell->SetFollowWidgetSize(true);
    row.AddCell(textCell, stretch, kOwned);
    row.AddCell(new CLightWidgetLayoutCell(after, 0, 0, 0, LayoutHorizontal), CLayoutOptions(), kOwned);
    row.SetAutoUpdate(true);
    EXPECT_EQ(C2DSize(90, 12), text.GetSize());
    EXPECT_EQ(C2DSize(25, 12), textCell->GetFixedSize());

    // Its own change is taken, laid out once, and the layout stretches it again without taking that back.
    row.ResetCounts();
    text.SetSize(C2DSize(49, 12));
    EXPECT_EQ(C2DSize(49, 12), textCell->GetFixedSize());
    EXPECT_EQ(C2DSize(90, 12), text.GetSize());
    EXPECT_EQ(1, row.m_Arrangements);
    EXPECT_EQ(1, row.m_Requests);
    row.Relayout(C2DPoint(0, 0));
    EXPECT_EQ(C2DSize(49, 12), textCell->GetFixedSize());
    EXPECT_EQ(90, after.GetPosition().GetX());
}

TEST(CLightWidgetLayoutCellTest, AFollowingCellGoneBeforeItsWidgetLeavesNoListener)
{
    CTestLightWidget text(C2DSize(25, 12));
    {
        CLightWidgetLayoutCell cell(text, 0, 0, 0, LayoutHorizontal);
        cell.SetFollowWidgetSize(true);
        cell.Relayout(C2DPoint(0, 0));
    }
    EXPECT_FALSE(dynamic_cast<CEventProvider&>(text.GetGraphics()->GetSizeEvent()).HasListeners());
    // Would reach the deleted cell.
    text.SetSize(C2DSize(40, 12));
}

} // namespace
