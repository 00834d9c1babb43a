/*
 * Lays cells out in rows whose columns share their widths across the table. Rows and cells each
 * have an insertion point; AddCell puts a child into the current row, the one just before the row
 * insertion point. ComputeContentSize measures column widths and row heights, and Arrange then
 * applies ratios, shares the spare space by flex, measures again if needed and places the rows.
 * Column indexes count visible cells only, while the row and column counts, which size the two
 * arrays, include hidden cells and empty rows.
 */
#include "Zolva/Graphics/Layout/CTableLayoutCell.h"

#include "Zolva/Graphics/Layout/CFlexCarry.h"
#include "Zolva/Graphics/Layout/CHeldNotifications.h"
#include "Zolva/Graphics/Layout/CTableLayoutCellRow.h"
#include "Zolva/Graphics/Layout/LayoutAlignment.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Zolva {
namespace Layout {

using Core::C2DPoint;
using Core::C2DSize;

CTableLayoutCell::CTableLayoutCell(int width, int height, int hMargin, int vMargin, int hSpacing, int vSpacing)
    : CTableLayoutCell(C2DSize(width, height), hMargin, vMargin, hSpacing, vSpacing)
{
}

CTableLayoutCell::CTableLayoutCell(const C2DSize& fixedSize, int hMargin, int vMargin, int hSpacing, int vSpacing)
    : CBaseGroupLayoutCell(fixedSize, hMargin, vMargin), m_HSpacing(hSpacing), m_VSpacing(vSpacing), m_ColumnCount(0),
      m_RowCount(0), m_RowInsertionPoint(m_Rows.end())
{
}

CTableLayoutCell::~CTableLayoutCell()
{
    // Switched off first, so the Invalidate at the end of RemoveAllCells only marks the table
    // dirty instead of laying out an object that is being destroyed.
    CBaseGroupLayoutCell::SetAutoUpdate(false);
    RemoveAllCells();
}

// Null when the insertion point is at the front, which includes a table without rows.
CTableLayoutCell::CRow* CTableLayoutCell::GetCurrentRow() const
{
    if (m_RowInsertionPoint == m_Rows.begin())
        return nullptr;
    return std::prev(Rows::const_iterator(m_RowInsertionPoint))->get();
}

// Moves the row insertion point and lets the row before it take new cells at its end, whatever
// cell was chosen there earlier.
void CTableLayoutCell::MakeCurrent(Rows::iterator insertionPoint)
{
    m_RowInsertionPoint = insertionPoint;
    if (CRow* row = GetCurrentRow())
        row->GetCells().ResetInsertionPoint();
}

// Needed only after a removal; additions can raise the maximum directly.
void CTableLayoutCell::UpdateColumnCount()
{
    m_ColumnCount = 0;
    for (const auto& row : m_Rows)
        m_ColumnCount = std::max(m_ColumnCount, row->GetCellCount());
}

ITableLayoutRow* CTableLayoutCell::AddRow(const SRowOptions& options)
{
    Rows::iterator row = m_Rows.insert(m_RowInsertionPoint, std::unique_ptr<CRow>(new CRow(*this, options)));
    // The new row becomes current, so the next AddCell fills it and the next AddRow follows it.
    MakeCurrent(std::next(row));
    ++m_RowCount;
    Invalidate();
    return row->get();
}

void CTableLayoutCell::RemoveRow(ITableLayoutRow* row)
{
    for (Rows::iterator at = m_Rows.begin(); at != m_Rows.end(); ++at)
    {
        if (at->get() != row)
            continue;
        // The row leaves the list before its children are released, so a layout triggered by their
        // departure no longer meets it.
        std::unique_ptr<CRow> removed = std::move(*at);
        m_Rows.erase(at);
        --m_RowCount;
        // Only a row as wide as the table can lower the column count, so other removals skip the
        // recount.
        if (removed->GetCellCount() >= m_ColumnCount)
            UpdateColumnCount();
        // The insertion point may have been at the erased row, so it is replaced before the
        // children go.
        MakeCurrent(m_Rows.end());
        removed.reset();
        Invalidate();
        return;
    }
}

void CTableLayoutCell::SetRowInsertionPoint(ITableLayoutRow* row)
{
    if (row && row == GetCurrentRow())
        return;
    // With null the next row goes to the front. Until a row is added or chosen there is no current
    // row, and AddCell returns null.
    if (!row)
    {
        MakeCurrent(m_Rows.begin());
        return;
    }
    for (Rows::iterator at = m_Rows.begin(); at != m_Rows.end(); ++at)
    {
        if (at->get() == row)
        {
            MakeCurrent(std::next(at));
            return;
        }
    }
    MakeCurrent(m_Rows.end());
}

ITableLayoutRow* CTableLayoutCell::GetRowInsertionRow() const
{
    return GetCurrentRow();
}

// Returns the row's own copy of the options, through which the caller can change the child's
// layout later, or null when nothing was added.
ILayoutOptions* CTableLayoutCell::AddCell(ILayoutCell* cell, const ILayoutOptions& options, int ownership)
{
    CRow* row = GetCurrentRow();
    if (!row || !row->GetCells().CanAdd(cell))
        return nullptr;
    CLayoutCellEntry& entry = row->GetCells().Add(cell, options, ownership);
    row->SetCellCount(row->GetCellCount() + 1);
    m_ColumnCount = std::max(m_ColumnCount, row->GetCellCount());
    Invalidate();
    return &entry.GetOptions();
}

void CTableLayoutCell::RemoveCell(ILayoutCell* cell, bool deleteOwned)
{
    for (auto& row : m_Rows)
    {
        if (!row->GetCells().Find(cell))
            continue;
        row->GetCells().Remove(cell, deleteOwned);
        // Taken before the count drops. With rows of 3 and 2 cells, removing from the first lowers
        // the column count to 2, while removing from the second leaves it at 3.
        const bool widest = row->GetCellCount() >= m_ColumnCount;
        row->SetCellCount(row->GetCellCount() - 1);
        if (widest)
            UpdateColumnCount();
        Invalidate();
        return;
    }
}

// Choosing a cell also makes its row current. Null means the front of the current row, and a cell
// found in no row means the end of the last row.
void CTableLayoutCell::SetInsertionPoint(ILayoutCell* cell)
{
    if (cell == GetInsertionCell())
        return;
    if (!cell)
    {
        if (CRow* row = GetCurrentRow())
            row->GetCells().SetInsertionPoint(nullptr);
        return;
    }
    for (Rows::iterator at = m_Rows.begin(); at != m_Rows.end(); ++at)
    {
        if ((*at)->GetCells().Find(cell))
        {
            m_RowInsertionPoint = std::next(at);
            (*at)->GetCells().SetInsertionPoint(cell);
            return;
        }
    }
    MakeCurrent(m_Rows.end());
}

ILayoutCell* CTableLayoutCell::GetInsertionCell() const
{
    const CRow* row = GetCurrentRow();
    return row ? row->GetCells().GetInsertionCell() : nullptr;
}

void CTableLayoutCell::RemoveAllCells()
{
    Rows removed;
    removed.swap(m_Rows);
    // Counts, arrays and insertion point all describe an empty table before the children are
    // destroyed, so calls that come back during their destruction see a consistent state.
    m_RowInsertionPoint = m_Rows.end();
    m_ColumnCount = 0;
    m_RowCount = 0;
    m_ColumnWidths.Clear();
    m_RowHeights.Clear();
    removed.clear();
    Invalidate();
}

void CTableLayoutCell::SetAutoUpdate(bool on)
{
    CBaseGroupLayoutCell::SetAutoUpdate(on);
    for (auto& row : m_Rows)
        row->GetCells().SetAutoUpdate(on);
}

// Returns the table's own previous setting; those of the children are not reported.
bool CTableLayoutCell::EnableNotifications(bool on)
{
    const bool previous = CBaseGroupLayoutCell::EnableNotifications(on);
    for (auto& row : m_Rows)
        row->GetCells().EnableNotifications(on);
    return previous;
}

void CTableLayoutCell::SetHSpacing(int spacing)
{
    ChangeSetting(m_HSpacing, spacing);
}

void CTableLayoutCell::SetVSpacing(int spacing)
{
    ChangeSetting(m_VSpacing, spacing);
}

// Gives 0 outside the measured range, which covers a table that has not been measured yet.
int CTableLayoutCell::GetColumnWidth(int column) const
{
    return column >= 0 && column < m_ColumnWidths.GetCount() ? m_ColumnWidths[column] : 0;
}

int CTableLayoutCell::GetRowHeight(int row) const
{
    return row >= 0 && row < m_RowHeights.GetCount() ? m_RowHeights[row] : 0;
}

// With update set, the cells are measured afresh; without it, the sizes already given by ratio or
// flex are gathered. A hidden cell takes no column, so the cells after it move one column to the
// left.
void CTableLayoutCell::ComputeContentSize(bool update)
{
    if (m_ColumnCount == 0)
        return;
    m_ColumnWidths.Resize(m_ColumnCount);
    for (int j = 0; j < m_ColumnCount; ++j)
        m_ColumnWidths[j] = 0;
    m_RowHeights.Resize(m_RowCount);

    // Without update (after the arrangement changed sizes) the row heights found so far, flex included, stay the
    // floor of the automatic rows and the height of the others.
    int i = 0;
    int height = 0;
    for (auto& row : m_Rows)
    {
        if (update && row->IsAutomatic())
            m_RowHeights[i] = 0;
        int j = 0;
        for (CLayoutCellEntry& entry : row->GetCells().GetEntries())
        {
            if (!entry.GetCell()->IsVisible())
                continue;
            const C2DSize size = GetCellSize(entry, update);
            m_ColumnWidths[j] = std::max(m_ColumnWidths[j], size.GetWidth());
            if (row->IsAutomatic())
                m_RowHeights[i] = std::max(m_RowHeights[i], size.GetHeight());
            ++j;
        }
        if (update && row->IsFixed())
            m_RowHeights[i] = row->GetHeight();
        else if (update && row->IsRelative())
            m_RowHeights[i] = 0;
        // A relative row adds nothing here, because its height is derived from the table's height,
        // which this very sum helps to determine.
        if (update)
            height += row->IsFixed() ? row->GetHeight() : row->IsAutomatic() ? m_RowHeights[i] : 0;
        else if (row->IsFixed() || row->GetHeightRatio() != 0.0f)
            height += m_RowHeights[i];
        ++i;
    }
    // Two columns of 40 and 60 with spacing 5 and margin 10 give 5 + 20 + 100 = 125.
    int width = (m_ColumnCount - 1) * m_HSpacing + 2 * GetHMargin();
    for (int j = 0; j < m_ColumnCount; ++j)
        width += m_ColumnWidths[j];
    height += (m_RowCount - 1) * m_VSpacing + 2 * GetVMargin();
    SetContentSize(C2DSize(width, height));
}

// Calls the function with the row, its index, the entry and the column. The column advances on
// visible cells only, matching ComputeContentSize, so it can index m_ColumnWidths.
template <class F>
void CTableLayoutCell::ForEachVisibleCell(F function)
{
    int i = 0;
    for (auto& row : m_Rows)
    {
        int j = 0;
        for (CLayoutCellEntry& entry : row->GetCells().GetEntries())
        {
            if (entry.GetCell()->IsVisible())
                function(*row, i, entry, j++);
        }
        ++i;
    }
}

// The order matters: ratios set the base sizes, flex shares what is left, and placing needs the
// final widths and heights.
void CTableLayoutCell::Arrange(const C2DPoint& layoutPosition, const C2DPoint& position)
{
    const C2DPoint origin = StartArrangement(layoutPosition, position);
    // Its destructor releases the events on either way out, after the cells have been placed.
    CHeldNotifications held;
    for (auto& row : m_Rows)
        for (CLayoutCellEntry& entry : row->GetCells().GetEntries())
            held.Hold(entry.GetCell());

    // Rows or cells added or removed since the last measurement leave the arrays with old lengths.
    if (m_ColumnCount != m_ColumnWidths.GetCount() || m_RowCount != m_RowHeights.GetCount())
        ComputeContentSize(true);
    // Still unequal when there are rows but no cells, as ComputeContentSize then returns before
    // resizing. Going on would index past the arrays.
    if (m_ColumnCount != m_ColumnWidths.GetCount() || m_RowCount != m_RowHeights.GetCount())
        return;
    const C2DSize size = GetSize();
    std::vector<float> columnFlex(m_ColumnCount, 0.0f);
    const float rowFlexTotal = ApplyRatios(size, columnFlex);
    // Read after ApplyRatios, which may have measured the content again.
    const C2DSize content = GetContentSize();
    const bool rowsChanged = ShareSpareHeight(size, content, rowFlexTotal);
    const bool cellsChanged = ShareSpareWidth(size, content, columnFlex);
    if (rowsChanged || cellsChanged)
        ComputeContentSize(false);
    PlaceRows(size, origin);
}

// Ratios refer to the size inside the margins, and fractions are cut off: a width of 220 with
// margin 10 leaves 200, and a ratio of 0.25 gives 50. Rows come first, since a cell's height ratio
// refers to its row's height. Also collects the largest flex of each column and returns the sum of
// the row flexes.
float CTableLayoutCell::ApplyRatios(const C2DSize& size, std::vector<float>& columnFlex)
{
    const int innerWidth = size.GetWidth() - 2 * GetHMargin();
    const int innerHeight = size.GetHeight() - 2 * GetVMargin();
    float rowFlexTotal = 0.0f;
    int i = 0;
    for (auto& row : m_Rows)
    {
        if (row->IsRelative())
            m_RowHeights[i] = static_cast<int>(row->GetHeightRatio() * innerHeight);
        rowFlexTotal += row->GetFlex();
        ++i;
    }
    bool sized = false;
    ForEachVisibleCell([&](CRow&, int rowIndex, CLayoutCellEntry& entry, int j) {
        const ILayoutOptions& options = entry.GetOptions();
        const C2DSize current = entry.GetCell()->GetSize();
        C2DSize wanted = current;
        if (options.GetWidthRatio() >= 0.0f)
            wanted.SetWidth(static_cast<int>(options.GetWidthRatio() * innerWidth));
        if (options.GetHeightRatio() >= 0.0f)
            wanted.SetHeight(static_cast<int>(options.GetHeightRatio() * m_RowHeights[rowIndex]));
        if (wanted != current)
        {
            entry.GetCell()->SetSize(wanted);
            sized = true;
        }
        columnFlex[j] = std::max(columnFlex[j], options.GetFlex());
    });
    if (sized)
        ComputeContentSize(false);
    return rowFlexTotal;
}

// A table of height 300 with content of 240 and row flexes 1 and 2 has a unit of 20, so the rows
// grow by 20 and 40. If the content is the taller one, the unit is negative and the rows shrink.
// Returns whether a height changed.
bool CTableLayoutCell::ShareSpareHeight(const C2DSize& size, const C2DSize& content, float rowFlexTotal)
{
    if (size.GetHeight() == content.GetHeight())
        return false;
    bool changed = false;
    const double unit =
        rowFlexTotal != 0.0f ? static_cast<double>(size.GetHeight() - content.GetHeight()) / rowFlexTotal : 0.0;
    CFlexCarry carry;
    int i = 0;
    for (auto& row : m_Rows)
    {
        if (row->GetFlex() != 0.0f)
        {
            const int pixels = carry.Next(row->GetFlex() * unit);
            m_RowHeights[i] += pixels;
            changed = changed || pixels != 0;
        }
        ++i;
    }
    return changed;
}

// Has no early return for equal widths, because flexible cells must still fill their columns and
// height ratios must follow the new row heights.
bool CTableLayoutCell::ShareSpareWidth(const C2DSize& size, const C2DSize& content,
                                       const std::vector<float>& columnFlex)
{
    float cellFlexTotal = 0.0f;
    for (float flex : columnFlex)
        cellFlexTotal += flex;
    const double unit =
        cellFlexTotal != 0.0f ? static_cast<double>(size.GetWidth() - content.GetWidth()) / cellFlexTotal : 0.0;
    bool changed = false;
    CFlexCarry carry;
    int carryRow = 0;
    ForEachVisibleCell([&](CRow&, int rowIndex, CLayoutCellEntry& entry, int j) {
        // Each row starts with a fresh carry, so one row's rounding does not spill into the next
        // and rows with equal flexes get equal shares.
        if (rowIndex != carryRow)
        {
            carry = CFlexCarry();
            carryRow = rowIndex;
        }
        const ILayoutOptions& options = entry.GetOptions();
        const C2DSize current = entry.GetCell()->GetSize();
        C2DSize wanted = current;
        const float flex = options.GetFlex();
        // The width is the cell's share of the spare space plus its part of the column. With a
        // unit of 50, flex 1 in a column 100 wide whose largest flex is 1 gives 50 + 100 = 150; if
        // the largest flex were 2, it would give 50 + 50.
        if (flex != 0.0f)
            wanted.SetWidth(carry.Next(unit * flex) +
                            CFlexCarry::Round(static_cast<double>(flex) * m_ColumnWidths[j] / columnFlex[j]));
        // Applied again because ShareSpareHeight may have changed the row since: at ratio 0.5, a
        // row grown from 40 to 60 now gives 30.
        if (options.GetHeightRatio() >= 0.0f)
            wanted.SetHeight(static_cast<int>(options.GetHeightRatio() * m_RowHeights[rowIndex]));
        if (wanted != current)
        {
            entry.GetCell()->SetSize(wanted);
            changed = true;
        }
    });
    return changed;
}

// Alignment moves the content as a whole, once; the rows then follow one another. From y 10, with
// heights 30 and 20 and spacing 5, they start at 10 and 45. A row with no visible cells still
// takes its height and spacing.
void CTableLayoutCell::PlaceRows(const C2DSize& size, const C2DPoint& origin)
{
    const C2DSize content = GetContentSize();
    const int x = origin.GetX() + GetHMargin() + AlignShift(GetHAlign(), size.GetWidth(), content.GetWidth());
    int y = origin.GetY() + GetVMargin() + AlignShift(GetVAlign(), size.GetHeight(), content.GetHeight());
    int i = 0;
    for (auto& row : m_Rows)
    {
        PlaceRow(*row, i, x, y, origin);
        y += m_RowHeights[i] + m_VSpacing;
        ++i;
    }
}

void CTableLayoutCell::PlaceRow(CRow& row, int rowIndex, int x, int y, const C2DPoint& origin)
{
    const int boxHeight = m_RowHeights[rowIndex];
    int j = 0;
    ArrangeCells(row.GetCells(), [&](CLayoutCellEntry& entry, const C2DSize& size) {
        const ILayoutOptions& options = entry.GetOptions();
        // The column advances with each call, so the cells must be visited in the same order as
        // when they were measured.
        const int boxWidth = m_ColumnWidths[j++];
        const C2DPoint at(AlignIn(options.GetHAlign(), x, boxWidth, size.GetWidth(), 0),
                          AlignIn(options.GetVAlign(), y, boxHeight, size.GetHeight(), 0));
        // Relative x counts from the inside of the table's left margin, but relative y from the
        // top of the row. With origin 100 and margin 10, a cell at x 155 gets 45.
        const C2DPoint relative(at.GetX() - origin.GetX() - GetHMargin(), at.GetY() - y);
        // Moves on by the column's width, not the cell's, which keeps the columns lined up. The
        // parameter is a copy, so the next row starts again at the left.
        x += boxWidth + m_HSpacing;
        return std::make_pair(at, relative);
    });
}

} // namespace Layout
} // namespace Zolva
