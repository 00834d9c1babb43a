#include "Zolva/GUI/Layout/CLightWidgetLayoutCell.h"
#include "Zolva/Graphics/Layout/CLayoutOptions.h"

#include "Zolva/GUI/Support/TestLightWidget.h"

namespace {

using namespace WidgetTest;
using Zolva::Core::C2DPoint;
using Zolva::Core::C2DSize;
using Zolva::Core::C2DVector;
using Zolva::GUI::CLightWidgetLayoutCell;
using Zolva::Layout::CGroupLayoutCell;
using Zolva::Layout::CLayoutOptions;
using Zolva::Layout::IGroupLayoutCell;
using Zolva::Layout::LayoutHorizontal;
using Zolva::Layout::LayoutVertical;

const int kOwned = IGroupLayoutCell::kOwned;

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

} // namespace
