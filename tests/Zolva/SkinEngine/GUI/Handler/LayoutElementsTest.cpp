// The layout elements of a skin file and the placement options of every element's cell.

#include "Zolva/SkinEngine/GUI/Handler/Creators/CLayoutElementCreator.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinWidgetAttach.h"
#include "Zolva/Core/Core/Geometry/C2DPoint.h"
#include "Zolva/Graphics/Layout/CGroupLayoutCell.h"
#include "Zolva/Graphics/Layout/CLayoutOptions.h"
#include "Zolva/Graphics/Layout/CTableLayoutCell.h"
#include "Zolva/SkinEngine/GUI/Handler/ElementPropertiesTestSupport.h"

namespace SkinUITest {
namespace {

using Zolva::Layout::CGroupLayoutCell;
using Zolva::Layout::CTableLayoutCell;
using Zolva::Layout::IGroupLayoutCell;

// PROBE records the open cell it is placed in.
class LayoutElements : public ElementPropertiesFixture
{
protected:
    // PROBE lets a test reach a nested cell that has no id and is not a root cell. The handler
    // runs when the element begins and takes the innermost open container, or null when none is
    // open, so the probe sees the cell while its element is still being read.
    void AddTestHandlers() override
    {
        m_Parser.AddElementHandler("PROBE", new CFunctionBegin([this](const IConstNamedAttributes&) {
                                       std::vector<IGroupLayoutCell*>& open = m_Handler.GetContainerStack();
                                       m_Probes.push_back(open.empty() ? nullptr : open.back());
                                       return true;
                                   }));
    }

    // Gives null both for an index past the end and for a cell of another type, so a test can
    // assert on the result before using it.
    template <class T>
    T* Root(std::size_t index)
    {
        const std::vector<Zolva::Layout::ILayoutCell*>& cells = m_Skin.GetRootCells();
        return index < cells.size() ? dynamic_cast<T*>(cells[index]) : nullptr;
    }

    // Goes through a real file, so the whole parser runs. The result is false if an element fails,
    // even when the elements after it were still built.
    bool ParseSkin(const std::string& body) { return Parse(Write("skin.xml", "<SKIN>" + body + "</SKIN>")); }

    // Filled in document order, one entry for each PROBE.
    std::vector<IGroupLayoutCell*> m_Probes;
};

TEST_F(LayoutElements, GroupElementsTakeTheirLayoutTypes)
{
    // The layout type is matched exactly: Row with a capital falls back to vertical, the same as a
    // CELL without the attribute, while row is horizontal.
    ASSERT_TRUE(ParseSkin("<CELL/><CELL layout_type=\"column\"/><CELL layout_type=\"Row\"/>"
                          "<CELL layout_type=\"row\"/><CELL layout_type=\"layer_stack\"/>"
                          "<COLUMN/><ROW/><LAYER_STACK/>"));
    const Zolva::Layout::ELayoutType types[] = {
        Zolva::Layout::LayoutVertical,   Zolva::Layout::LayoutVertical, Zolva::Layout::LayoutVertical,
        Zolva::Layout::LayoutHorizontal, Zolva::Layout::LayoutStack,    Zolva::Layout::LayoutVertical,
        Zolva::Layout::LayoutHorizontal, Zolva::Layout::LayoutStack};
    ASSERT_EQ(8u, m_Skin.GetRootCells().size());
    for (std::size_t i = 0; i < 8; ++i)
    {
        SCOPED_TRACE(i);
        ASSERT_NE(nullptr, Root<CGroupLayoutCell>(i));
        EXPECT_EQ(types[i], Root<CGroupLayoutCell>(i)->GetLayoutType());
    }
    // Each begin pushes onto these stacks and the matching end has to pop again. A leftover entry
    // would make later elements nest in, or take their style from, an element already closed.
    EXPECT_TRUE(m_Handler.GetContainerStack().empty());
    EXPECT_TRUE(m_Handler.GetFontStack().empty());
    EXPECT_TRUE(m_Handler.GetTextColorStack().empty());
}

TEST_F(LayoutElements, AGivenDimensionIsFixedAndTheOtherFollowsTheContent)
{
    // margin sets both directions and v_margin then replaces the vertical one, which gives 2 and
    // 3. Only the text true turns reflow on; yes does not.
    ASSERT_TRUE(ParseSkin("<COLUMN width=\"120\" margin=\"2\" v_margin=\"3\" spacing=\"5\">"
                          "<CELL width=\"30\" height=\"40\"><PROBE/></CELL><CELL width=\"30\" height=\"10\"/>"
                          "</COLUMN><ROW reflow=\"true\"/><ROW reflow=\"yes\"/>"));
    CGroupLayoutCell* column = Root<CGroupLayoutCell>(0);
    ASSERT_NE(nullptr, column);
    EXPECT_FALSE(column->IsAutoWidth());
    EXPECT_TRUE(column->IsAutoHeight());
    EXPECT_EQ(2, column->GetHMargin());
    EXPECT_EQ(3, column->GetVMargin());
    EXPECT_EQ(5, column->GetSpacing());
    EXPECT_FALSE(column->IsReflow());
    EXPECT_TRUE(Root<CGroupLayoutCell>(1)->IsReflow());
    EXPECT_FALSE(Root<CGroupLayoutCell>(2)->IsReflow());
    column->Relayout(Zolva::Core::C2DPoint(0, 0));
    EXPECT_EQ(120, column->GetSize().GetWidth());
    // The height adds the margin, the first cell, the spacing, the second cell and the margin
    // again, 61 in all. The width stays 120 although the children are only 30 wide.
    EXPECT_EQ(3 + 40 + 5 + 10 + 3, column->GetSize().GetHeight());
    ASSERT_EQ(1u, m_Probes.size());
    EXPECT_EQ(column, m_Probes[0]->GetParent()) << "a child's cell nests in its group";
}

TEST_F(LayoutElements, APercentSizeOfAGroupIsRelativeOnly)
{
    ASSERT_TRUE(ParseSkin("<ROW width=\"200\" height=\"50\"><COLUMN width=\"50%\"><PROBE/></COLUMN></ROW>"));
    CGroupLayoutCell* row = Root<CGroupLayoutCell>(0);
    ASSERT_NE(nullptr, row);
    ASSERT_EQ(1u, m_Probes.size());
    CGroupLayoutCell* column = dynamic_cast<CGroupLayoutCell*>(m_Probes[0]);
    ASSERT_NE(nullptr, column);
    // If the number in front of the percent sign were also taken as pixels, the column would be
    // locked at 50 and the ratio would have no effect.
    EXPECT_TRUE(column->IsAutoWidth()) << "no fixed width of 50 pixels";
    // The ratio is resolved when the parent is laid out: 50% of the row's 200 pixels is 100.
    row->Relayout(Zolva::Core::C2DPoint(0, 0));
    EXPECT_EQ(100, column->GetSize().GetWidth());
}

TEST_F(LayoutElements, LayoutOptionsComeFromTheElementsAttributes)
{
    Zolva::Layout::CLayoutOptions options;
    EXPECT_TRUE(m_Handler.GetWidgetAttach().ApplyLayoutOptions(&options, Attributes({{"h_align", "CENTER"},
                                                                   {"v_align", "bottom"},
                                                                   {"h_position", "abc"},
                                                                   {"width", "50%"},
                                                                   {"height", "40"}})));
    EXPECT_EQ(Zolva::Core::Align::HAlignCenter, options.GetHAlign());
    EXPECT_EQ(Zolva::Core::Align::VAlignBottom, options.GetVAlign());
    // The presence of the attribute marks the position as set, not its content. abc therefore
    // counts as a given position of 0, while a missing v_position stays unset.
    EXPECT_TRUE(options.IsHPositionSet());
    EXPECT_EQ(0, options.GetHPosition());
    EXPECT_FALSE(options.IsVPositionSet());
    EXPECT_FLOAT_EQ(0.5f, options.GetWidthRatio());
    EXPECT_FLOAT_EQ(-1.0f, options.GetHeightRatio()) << "a size without percent sign is not relative";
    EXPECT_FLOAT_EQ(0.0f, options.GetFlex());

    // The same options object is used again, so the alignments of the first call have to be
    // overwritten.
    EXPECT_TRUE(m_Handler.GetWidgetAttach().ApplyLayoutOptions(&options, Attributes({{"h_align", "left"},
                                                                   {"v_align", "top"},
                                                                   {"v_position", "12"},
                                                                   {"flex", "2.5"}})));
    EXPECT_EQ(Zolva::Core::Align::HAlignLeft, options.GetHAlign());
    EXPECT_EQ(Zolva::Core::Align::VAlignTop, options.GetVAlign());
    EXPECT_EQ(12, options.GetVPosition());
    EXPECT_FLOAT_EQ(2.5f, options.GetFlex());
    // An element without options is accepted: there is nothing to apply and the call still
    // succeeds.
    EXPECT_TRUE(m_Handler.GetWidgetAttach().ApplyLayoutOptions(nullptr, Attributes({{"h_align", "left"}})));
}

TEST_F(LayoutElements, ARefusedOptionsPropertyFailsTheElementButItStillNests)
{
    Require("g.h_align");
    // With the name already taken, publishing the column's h_align fails and so does the parse.
    // The column must be opened all the same, or PROBE and the end of the element would meet the
    // wrong container.
    Take("g.h_align");
    EXPECT_FALSE(ParseSkin("<ROW><COLUMN id=\"g\"><PROBE/></COLUMN></ROW>"));
    ASSERT_EQ(1u, m_Probes.size());
    ASSERT_NE(nullptr, m_Probes[0]);
    EXPECT_EQ(Root<CGroupLayoutCell>(0), m_Probes[0]->GetParent());
}

TEST_F(LayoutElements, TableSpacingsDefaultToTheSpacing)
{
    // spacing fills both directions and a specific attribute replaces its own. Zero is a valid
    // spacing and is kept, while -1 counts as not given and leaves the 3.
    ASSERT_TRUE(ParseSkin("<TABLE spacing=\"4\" v_spacing=\"0\"/><TABLE spacing=\"3\" h_spacing=\"-1\"/>"));
    ASSERT_NE(nullptr, Root<CTableLayoutCell>(0));
    EXPECT_EQ(4, Root<CTableLayoutCell>(0)->GetHSpacing());
    EXPECT_EQ(0, Root<CTableLayoutCell>(0)->GetVSpacing());
    EXPECT_EQ(3, Root<CTableLayoutCell>(1)->GetHSpacing());
    EXPECT_EQ(3, Root<CTableLayoutCell>(1)->GetVSpacing());
    EXPECT_TRUE(m_Handler.GetTableStack().empty());
}

TEST_F(LayoutElements, ElementsAfterARowsEndLandInThatRow)
{
    // The middle CELL stands between two rows. It joins the row that has just ended, so that row
    // has two cells and the table two columns, and it becomes neither a row nor a root cell of its
    // own.
    ASSERT_TRUE(ParseSkin("<TABLE><TABLE_ROW><CELL width=\"10\" height=\"10\"/></TABLE_ROW>"
                          "<CELL width=\"10\" height=\"10\"/>"
                          "<TABLE_ROW><CELL width=\"10\" height=\"10\"/></TABLE_ROW></TABLE>"));
    CTableLayoutCell* table = Root<CTableLayoutCell>(0);
    ASSERT_NE(nullptr, table);
    EXPECT_EQ(2, table->GetRowCount());
    EXPECT_EQ(2, table->GetColumnCount());
    EXPECT_EQ(1u, m_Skin.GetRootCells().size());
}

TEST_F(LayoutElements, TableRowHeightsArePixelsOrPercentages)
{
    struct SCase
    {
        const char* m_Height;
        int m_Pixels;
    };
    // 12.5 is cut to 12, and 25% of the table's 200 pixels is 50. A percent sign alone or a text
    // without a number gives no height, so the row takes the 10 pixels of its cell.
    const SCase cases[] = {{"30", 30}, {"12.5", 12}, {"25%", 50}, {"%", 10}, {"abc", 10}};
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.m_Height);
        // Root cells pile up from one parse to the next, so without clearing, Root(0) would still
        // be the table of the first case.
        m_Skin.Clear();
        // The flexible second row takes up the height that is left, 170 pixels in the first case,
        // so the row under test is not stretched to fill the table.
        ASSERT_TRUE(ParseSkin(std::string("<TABLE height=\"200\"><TABLE_ROW height=\"") + c.m_Height +
                              "\"><CELL width=\"10\" height=\"10\"/></TABLE_ROW>"
                              "<TABLE_ROW flex=\"1\"><CELL width=\"10\" height=\"10\"/></TABLE_ROW></TABLE>"));
        CTableLayoutCell* table = Root<CTableLayoutCell>(0);
        ASSERT_NE(nullptr, table);
        table->Relayout(Zolva::Core::C2DPoint(0, 0));
        EXPECT_EQ(c.m_Pixels, table->GetRowHeight(0));
    }
}

TEST_F(LayoutElements, ATableRowOutsideATableFailsWithItsError)
{
    // The failed row makes the parse return false but does not stop it: the CELL that follows
    // still becomes a root cell.
    EXPECT_FALSE(ParseSkin("<TABLE_ROW/><CELL/>"));
    EXPECT_TRUE(LogHolds("Cannot TABLE_ROW element outside a TABLE element."));
    EXPECT_TRUE(m_Handler.GetFontStack().empty()) << "its end closes its style scope";
    EXPECT_EQ(1u, m_Skin.GetRootCells().size());
}

TEST_F(LayoutElements, ACellBeforeTheFirstTableRowBelongsToTheSkinAndKeepsItsChildren)
{
    // Before the first TABLE_ROW the table has no row to put the cell in, so the cell becomes a
    // second root next to the table. Its own children still nest in it, which is why there are two
    // roots and not three.
    ASSERT_TRUE(ParseSkin("<TABLE><CELL><PROBE/><CELL/></CELL><TABLE_ROW/></TABLE>"));
    ASSERT_EQ(2u, m_Skin.GetRootCells().size());
    CTableLayoutCell* table = Root<CTableLayoutCell>(0);
    CGroupLayoutCell* orphan = Root<CGroupLayoutCell>(1);
    ASSERT_NE(nullptr, table);
    ASSERT_NE(nullptr, orphan);
    EXPECT_FALSE(orphan->HasParent());
    EXPECT_EQ(0, table->GetColumnCount());
    ASSERT_EQ(1u, m_Probes.size());
    EXPECT_EQ(orphan, m_Probes[0]);
}

TEST_F(LayoutElements, ARowOfTheEnclosingTableIsRecordedByTheSkinData)
{
    // The table is built outside the parser and already has one row, like a table that encloses
    // the skin instead of coming from it. The handler state hands it over as the current table.
    CTableLayoutCell table(0, 0, 0, 0, 0, 0);
    table.AddRow(CTableLayoutCell::SRowOptions());
    Zolva::AppEngine::CSkinUIElementsHandler::CHandlerState state;
    state.m_pTable = &table;
    m_Handler.SetHandlerState(state);
    // The row's begin and end are called directly, in the order the parser would use for a
    // TABLE_ROW element.
    EXPECT_TRUE(Zolva::AppEngine::CLayoutElementCreator(m_Handler).BeginTableRow(Attributes({{"height", "25%"}})));
    EXPECT_TRUE(Zolva::AppEngine::CLayoutElementCreator(m_Handler).EndTableRow());
    EXPECT_EQ(2, table.GetRowCount());
    // The skin has to remember a row it adds to a table it did not create, because clearing the
    // skin will not remove that table.
    ASSERT_EQ(1u, m_Skin.GetTableRows().size());
    EXPECT_EQ(table.GetRowInsertionRow(), m_Skin.GetTableRows()[0]);
    // Clearing takes out the recorded row and leaves the table's own, so the count goes from 2
    // back to 1. The table is still alive at this point, as the removal needs it to be.
    m_Skin.Clear();
    EXPECT_EQ(1, table.GetRowCount());
}

} // namespace
} // namespace SkinUITest
