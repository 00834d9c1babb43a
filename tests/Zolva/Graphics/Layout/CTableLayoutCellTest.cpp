#include "Zolva/Graphics/Layout/CTableLayoutCell.h"

#include "LayoutTestCells.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Zolva::Core::Align;
using Zolva::Core::C2DPoint;
using Zolva::Core::C2DSize;
using Zolva::Layout::CGroupLayoutCell;
using Zolva::Layout::CLayoutOptions;
using Zolva::Layout::CTableLayoutCell;
using Zolva::Layout::IGroupLayoutCell;
using Zolva::Layout::ILayoutOptions;
using Zolva::Layout::ITableLayoutRow;
using ZolvaTest::NewLeaf;

namespace {

const int kOwned = IGroupLayoutCell::kOwned;
typedef CTableLayoutCell::SRowOptions RowOptions;

struct SCell
{
    int width, height;
    std::function<void(ILayoutOptions&)> options;
    bool hidden;
};

SCell Cell(int width, int height, std::function<void(ILayoutOptions&)> options = {}, bool hidden = false)
{
    return SCell{width, height, std::move(options), hidden};
}

struct SRow
{
    RowOptions options;
    std::vector<SCell> cells;
};

// A table with owned leaf cells, row by row.
struct STable
{
    std::unique_ptr<CTableLayoutCell> table;
    std::vector<std::vector<CGroupLayoutCell*>> cells;
    std::vector<ITableLayoutRow*> rows;

    STable(int hMargin, int vMargin, int hSpacing, int vSpacing, const std::vector<SRow>& content)
        : table(new CTableLayoutCell(0, 0, hMargin, vMargin, hSpacing, vSpacing))
    {
        for (const SRow& row : content)
        {
            rows.push_back(table->AddRow(row.options));
            cells.emplace_back();
            for (const SCell& cell : row.cells)
            {
                CGroupLayoutCell* leaf = NewLeaf(cell.width, cell.height);
                CLayoutOptions options;
                if (cell.options)
                    cell.options(options);
                EXPECT_NE(nullptr, table->AddCell(leaf, options, kOwned));
                leaf->SetVisible(!cell.hidden);
                cells.back().push_back(leaf);
            }
        }
    }

    STable& Fixed(int width, int height)
    {
        table->SetFixedSize(C2DSize(width, height));
        table->SetAutoSize(false);
        return *this;
    }

    STable& Layout(const C2DPoint& at = C2DPoint(0, 0))
    {
        table->Relayout(at);
        return *this;
    }

    CGroupLayoutCell* At(int row, int cell) const { return cells[row][cell]; }
};

std::string Text(const C2DSize& size)
{
    return std::to_string(size.GetWidth()) + " x " + std::to_string(size.GetHeight());
}

std::function<void(ILayoutOptions&)> Flex(float flex)
{
    return [flex](ILayoutOptions& o) { o.SetFlex(flex); };
}

} // namespace

TEST(CTableLayoutCell, ColumnsAndRowsTakeTheLargestCells)
{
    const struct
    {
        int margin, hSpacing, vSpacing;
        std::vector<SRow> rows;
        std::vector<int> columns, heights;
        C2DSize content;
    } cases[] = {
        {0, 2, 1, {{{}, {Cell(10, 5), Cell(20, 5)}}, {{}, {Cell(30, 8)}}}, {30, 20}, {5, 8}, {52, 14}},
        {1, 1, 2, {{{}, {Cell(5, 3), Cell(7, 4)}}, {{}, {Cell(6, 9)}}}, {6, 7}, {4, 9}, {16, 17}},
        // A hidden first cell leaves its column to the next visible cell.
        {0, 0, 0, {{{}, {Cell(50, 50, {}, true), Cell(4, 4)}}, {{}, {Cell(6, 6), Cell(1, 1)}}},
         {6, 1}, {4, 6}, {7, 10}},
        // A fixed row keeps its height whatever its cells.
        {0, 0, 0, {{RowOptions(-1.0f, 40), {Cell(5, 60)}}, {RowOptions(-1.0f, 2), {Cell(5, 1)}}},
         {5}, {40, 2}, {5, 42}},
    };
    for (const auto& c : cases)
    {
        STable t(c.margin, c.margin, c.hSpacing, c.vSpacing, c.rows);
        t.Layout();
        const int index = static_cast<int>(&c - cases);
        EXPECT_EQ(Text(c.content), Text(t.table->GetSize())) << "case " << index;
        for (size_t j = 0; j < c.columns.size(); ++j)
            EXPECT_EQ(c.columns[j], t.table->GetColumnWidth(static_cast<int>(j)))
                << "case " << index << " column " << j;
        for (size_t i = 0; i < c.heights.size(); ++i)
            EXPECT_EQ(c.heights[i], t.table->GetRowHeight(static_cast<int>(i))) << "case " << index << " row " << i;
    }
}

// Each cell is aligned in its column box; its position is relative to the content box horizontally and to its
// row's top vertically.
TEST(CTableLayoutCell, CellsAreAlignedInTheirBoxes)
{
    auto align = [](EHAlign h, EVAlign v) { return [h, v](ILayoutOptions& o) { o.SetHAlign(h), o.SetVAlign(v); }; };
    STable t(2, 3, 4, 5,
             {{{}, {Cell(10, 10), Cell(6, 4, align(HAlignRight, VAlignBottom))}},
              {RowOptions(-1.0f, 40),
               {Cell(4, 20, align(HAlignCenter, VAlignCenter)), Cell(20, 2, align(HAlignLeft, VAlignTop))}}});
    t.Layout(C2DPoint(100, 200));
    // Columns 10 and 20, rows 10 and 40.
    EXPECT_EQ(C2DSize(2 + 10 + 4 + 20 + 2, 3 + 10 + 5 + 40 + 3), t.table->GetSize());
    const struct
    {
        int row, cell;
        C2DPoint at, position;
    } cases[] = {
        {0, 0, {102, 203}, {0, 0}},
        {0, 1, {102 + 14 + 14, 203 + 6}, {28, 6}},
        {1, 0, {105, 218 + 10}, {3, 10}},
        {1, 1, {116, 218}, {14, 0}},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.at, t.At(c.row, c.cell)->GetLayoutPosition()) << "row " << c.row << " cell " << c.cell;
        EXPECT_EQ(c.position, t.At(c.row, c.cell)->GetPosition()) << "row " << c.row << " cell " << c.cell;
    }
}

TEST(CTableLayoutCell, RowsShareTheSpareHeightWithCarry)
{
    STable t(0, 0, 0, 0,
             {{RowOptions(-1.0f, -1, 1.0f), {Cell(5, 10)}},
              {RowOptions(-1.0f, -1, 1.0f), {Cell(5, 10)}},
              {RowOptions(-1.0f, -1, 1.0f), {Cell(5, 10)}}});
    t.Fixed(5, 40).Layout();
    EXPECT_EQ(13, t.table->GetRowHeight(0));
    EXPECT_EQ(14, t.table->GetRowHeight(1));
    EXPECT_EQ(13, t.table->GetRowHeight(2));
    EXPECT_EQ(1, t.At(0, 0)->GetLayoutPosition().GetY()); // centered: (13 - 10) / 2
    EXPECT_EQ(13 + 2, t.At(1, 0)->GetLayoutPosition().GetY());
    EXPECT_EQ(27 + 1, t.At(2, 0)->GetLayoutPosition().GetY());
}

// A cell whose flex is its column's largest gets the column width plus its share of the spare width; the carry
// restarts with every row.
TEST(CTableLayoutCell, CellsShareTheSpareWidthByFlex)
{
    STable single(0, 0, 0, 0, {{{}, {Cell(10, 5, Flex(1)), Cell(10, 5)}}});
    single.table->SetFixedSize(C2DSize(30, 5));
    single.table->SetAutoSize(false);
    single.Layout();
    EXPECT_EQ(C2DSize(20, 5), single.At(0, 0)->GetSize());
    EXPECT_EQ(C2DSize(10, 5), single.At(0, 1)->GetSize());
    EXPECT_EQ(20, single.At(0, 1)->GetLayoutPosition().GetX());

    // Spare 10 over column flexes 1 and 2; the second row's smaller flex takes half the column width.
    STable two(0, 0, 0, 0,
               {{{}, {Cell(10, 5, Flex(1)), Cell(10, 5, Flex(2))}}, {{}, {Cell(10, 5), Cell(10, 5, Flex(1))}}});
    two.Fixed(30, 10).Layout();
    EXPECT_EQ(13, two.At(0, 0)->GetSize().GetWidth());
    EXPECT_EQ(17, two.At(0, 1)->GetSize().GetWidth());
    EXPECT_EQ(10, two.At(1, 0)->GetSize().GetWidth());
    EXPECT_EQ(3 + 5, two.At(1, 1)->GetSize().GetWidth());
}

TEST(CTableLayoutCell, RelativeRowsAndRatiosFollowTheTable)
{
    STable t(0, 2, 0, 0,
             {{RowOptions(0.5f),
               {Cell(10, 30, [](ILayoutOptions& o) { o.SetHeightRatio(0.5f), o.SetVAlign(VAlignTop); })}},
              {{}, {Cell(10, 4, [](ILayoutOptions& o) { o.SetWidthRatio(0.25f); })}}});
    t.Layout();
    // A relative row adds nothing to the content; a ratio dimension counts as the cell's minimum (0).
    EXPECT_EQ(C2DSize(10, 2 + 4 + 2), t.table->GetSize());
    t.Fixed(40, 44).Layout();
    EXPECT_EQ(20, t.table->GetRowHeight(0));
    EXPECT_EQ(C2DSize(10, 10), t.At(0, 0)->GetSize());
    EXPECT_EQ(C2DSize(10, 4), t.At(1, 0)->GetSize());
    // The content stays at the top (2 + 20 + 4 + 2 of 44 high; no row has flex).
    EXPECT_EQ(C2DPoint(0, 2 + 20), t.At(1, 0)->GetLayoutPosition());
}

TEST(CTableLayoutCell, WithoutRowsOrCellsNothingIsAdded)
{
    CTableLayoutCell table(0, 0, 0, 0, 0, 0);
    std::unique_ptr<CGroupLayoutCell> leaf(NewLeaf(5, 5));
    EXPECT_EQ(nullptr, table.AddCell(leaf.get(), CLayoutOptions(), 0));
    EXPECT_FALSE(leaf->HasParent());
    EXPECT_EQ(nullptr, table.GetRowInsertionRow());
    EXPECT_EQ(nullptr, table.AddCell(nullptr, CLayoutOptions(), 0));

    // Rows without cells: nothing is computed or arranged.
    table.AddRow(RowOptions());
    table.AddRow(RowOptions(-1.0f, 10));
    table.Relayout(C2DPoint(3, 4));
    EXPECT_EQ(C2DSize(0, 0), table.GetSize());
    EXPECT_EQ(0, table.GetColumnCount());
    EXPECT_EQ(2, table.GetRowCount());

    // With the rows removed again, cells are refused once more.
    table.RemoveAllCells();
    EXPECT_EQ(0, table.GetRowCount());
    EXPECT_EQ(nullptr, table.AddCell(leaf.get(), CLayoutOptions(), 0));
}

// Removing a row or a cell lowers the counts, so no row gap or empty column is left behind.
TEST(CTableLayoutCell, RemovalsLeaveNoGapOrEmptyColumn)
{
    STable rows(0, 0, 0, 3, {{{}, {Cell(4, 5)}}, {{}, {Cell(4, 8)}}});
    rows.Layout();
    EXPECT_EQ(16, rows.table->GetSize().GetHeight());
    rows.rows[1]->Remove();
    rows.Layout();
    EXPECT_EQ(1, rows.table->GetRowCount());
    EXPECT_EQ(C2DSize(4, 5), rows.table->GetSize());

    STable columns(0, 0, 2, 0, {{{}, {Cell(4, 5), Cell(6, 5)}}, {{}, {Cell(3, 5)}}});
    columns.Layout();
    EXPECT_EQ(12, columns.table->GetSize().GetWidth());
    columns.table->RemoveCell(columns.At(0, 1), true);
    EXPECT_EQ(1, columns.table->GetColumnCount());
    columns.Layout();
    EXPECT_EQ(4, columns.table->GetSize().GetWidth());

    // A row that is not in the table changes nothing.
    STable other(0, 0, 0, 0, {{{}, {Cell(1, 1)}}});
    rows.table->RemoveRow(other.rows[0]);
    EXPECT_EQ(1, rows.table->GetRowCount());
    EXPECT_EQ(1, other.table->GetRowCount());
}

TEST(CTableLayoutCell, InsertionPointsPickTheRowAndThePlace)
{
    CTableLayoutCell table(0, 0, 0, 0, 0, 0);
    auto add = [&](int width) {
        CGroupLayoutCell* leaf = NewLeaf(width, 1);
        EXPECT_NE(nullptr, table.AddCell(leaf, CLayoutOptions(), kOwned));
        return leaf;
    };
    ITableLayoutRow* first = table.AddRow(RowOptions());
    CGroupLayoutCell* a = add(1);
    ITableLayoutRow* second = table.AddRow(RowOptions());
    EXPECT_EQ(second, table.GetRowInsertionRow());
    EXPECT_EQ(nullptr, table.GetInsertionCell());
    CGroupLayoutCell* b = add(2);
    // Back to the first row, after a.
    table.SetInsertionPoint(a);
    EXPECT_EQ(first, table.GetRowInsertionRow());
    CGroupLayoutCell* c = add(4);
    // The front of the current row.
    table.SetInsertionPoint(nullptr);
    CGroupLayoutCell* d = add(8);
    // A row inserted at the front.
    table.SetRowInsertionPoint(nullptr);
    EXPECT_EQ(nullptr, table.GetRowInsertionRow());
    std::unique_ptr<CGroupLayoutCell> refused(NewLeaf(1, 1));
    EXPECT_EQ(nullptr, table.AddCell(refused.get(), CLayoutOptions(), 0));
    table.AddRow(RowOptions());
    CGroupLayoutCell* e = add(16);
    // A cell that is not in the table: the end of the last row.
    CGroupLayoutCell stranger(0, 0, 0, 0, 0, Zolva::Layout::LayoutVertical);
    table.SetInsertionPoint(&stranger);
    EXPECT_EQ(second, table.GetRowInsertionRow());
    EXPECT_EQ(b, table.GetInsertionCell());
    table.SetRowInsertionPoint(first);
    EXPECT_EQ(c, table.GetInsertionCell());
    table.Relayout(C2DPoint(0, 0));
    // Rows [e], [d, a, c], [b]; columns 16, 1 and 4 wide, each cell centered in its box.
    EXPECT_EQ(C2DPoint(0, 0), e->GetLayoutPosition());
    EXPECT_EQ(C2DPoint(4, 1), d->GetLayoutPosition());
    EXPECT_EQ(C2DPoint(16, 1), a->GetLayoutPosition());
    EXPECT_EQ(C2DPoint(17, 1), c->GetLayoutPosition());
    EXPECT_EQ(C2DPoint(7, 2), b->GetLayoutPosition());
}

// Deleting the table deletes the owned cells and releases the others; a cell deleted while in the table leaves it.
TEST(CTableLayoutCell, DestructionReleasesUnownedCells)
{
    int destroyed = 0;
    std::unique_ptr<CGroupLayoutCell> kept(NewLeaf(3, 3));
    {
        CTableLayoutCell table(0, 0, 0, 0, 1, 1);
        table.SetAutoUpdate(true);
        table.AddRow(RowOptions());
        table.AddCell(kept.get(), CLayoutOptions(), 0);
        table.AddCell(new ZolvaTest::CDestroyCountingLeaf(2, 2, destroyed), CLayoutOptions(), kOwned);
        CGroupLayoutCell* gone = NewLeaf(7, 7);
        table.AddCell(gone, CLayoutOptions(), kOwned);
        EXPECT_EQ(C2DSize(3 + 1 + 2 + 1 + 7, 7), table.GetSize());
        delete gone;
        EXPECT_EQ(C2DSize(3 + 1 + 2, 3), table.GetSize());
        EXPECT_EQ(2, table.GetColumnCount());
    }
    EXPECT_EQ(1, destroyed);
    EXPECT_FALSE(kept->HasParent());
}
