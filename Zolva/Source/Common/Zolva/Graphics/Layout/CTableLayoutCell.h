#pragma once

#include "Zolva/Core/Core/Vectors/TDynamicVector.h"
#include "Zolva/Graphics/Layout/CBaseGroupLayoutCell.h"
#include "Zolva/Graphics/Layout/ITableLayoutRow.h"

#include <list>
#include <memory>
#include <vector>

namespace Zolva {
namespace Layout {

// A cell that lays its children out in rows: the n-th visible cell of every row belongs to column n; all cells
// of a column share its width and all cells of a row share its height, and each cell is aligned inside that box
// by its options (explicit positions are not used). Rows are fixed (height ≥ 0), relative (a fraction of the
// table's inner height) or automatic (their tallest cell), and take a share of the spare height by their flex;
// cells take a share of the spare width by theirs.
//
// Cells are added to the current row (the row just before the row insertion point); AddCell without a current
// row adds nothing. The table owns its rows, and the cells added with ownership IGroupLayoutCell::kOwned; cells
// that leave it have their parent cleared first. Removing a cell or a row lowers the counts, so a removal leaves
// no empty column or row gap behind. A cell's position is relative to the table's content box horizontally and
// to its row's top vertically.
//
// During an arrangement the cells' size and position events are held back and notified once each at its end; a
// listener may change the tree, but must not delete a cell of the table being arranged.
class CTableLayoutCell : public CBaseGroupLayoutCell
{
public:
    class CRow;

    // How a row is sized: a height ≥ 0 makes it fixed, else a height ratio ≥ 0 makes it relative, else it is
    // automatic. Flex is its share of the spare height.
    struct SRowOptions
    {
        SRowOptions(float heightRatio = -1.0f, int height = -1, float flex = 0.0f)
            : m_HeightRatio(heightRatio), m_Height(height), m_Flex(flex)
        {
        }

        float m_HeightRatio;
        int m_Height;
        float m_Flex;
    };

    CTableLayoutCell(int width, int height, int hMargin, int vMargin, int hSpacing, int vSpacing);
    CTableLayoutCell(const Core::C2DSize& fixedSize, int hMargin, int vMargin, int hSpacing, int vSpacing);
    // Switches auto update off, then deletes every row and the owned cells.
    ~CTableLayoutCell() override;

    // Deletes every row (and with it every owned cell).
    void RemoveAllCells() override;
    void Arrange(const Core::C2DPoint& layoutPosition, const Core::C2DPoint& position) override;
    // Applied to the table, then to every cell of every row.
    void SetAutoUpdate(bool on) override;
    bool EnableNotifications(bool on) override;
    void ComputeContentSize(bool update) override;

    // Removes and deletes the row; afterwards rows are added at the end and the last row is current. A row that
    // is not in the table changes nothing.
    virtual void RemoveRow(ITableLayoutRow* row);
    // The next AddRow inserts just after this row, which becomes current; null = at the front (no current row).
    virtual void SetRowInsertionPoint(ITableLayoutRow* row);
    // The current row, or null.
    virtual ITableLayoutRow* GetRowInsertionRow() const;
    // Adds the cell to the current row at its insertion point; null without a current row (see IGroupLayoutCell
    // for the other refusals).
    ILayoutOptions* AddCell(ILayoutCell* cell, const ILayoutOptions& options, int ownership) override;
    // Removes the first entry of the cell in any row.
    void RemoveCell(ILayoutCell* cell, bool deleteOwned) override;
    // A cell of the table: its row becomes current and cells go just after it; a cell that is not in the table:
    // the last row becomes current and cells go to its end; null: the front of the current row.
    void SetInsertionPoint(ILayoutCell* cell) override;
    ILayoutCell* GetInsertionCell() const override;

    // Inserts a row at the row insertion point; it becomes the current row. Returns the row (owned by the table).
    ITableLayoutRow* AddRow(const SRowOptions& options);
    void SetHSpacing(int spacing);
    int GetHSpacing() const { return m_HSpacing; }
    void SetVSpacing(int spacing);
    int GetVSpacing() const { return m_VSpacing; }
    int GetColumnCount() const { return m_ColumnCount; }
    int GetRowCount() const { return m_RowCount; }
    // The computed width of a column and height of a row (0 outside the computed range).
    int GetColumnWidth(int column) const;
    int GetRowHeight(int row) const;

private:
    typedef std::list<std::unique_ptr<CRow>> Rows;

    CRow* GetCurrentRow() const;
    // The row becomes the current one with its cell insertion point at its end.
    void MakeCurrent(Rows::iterator insertionPoint);
    void UpdateColumnCount();
    // Calls function(row, row index, entry, column index) for every visible cell, row by row.
    template <class F>
    void ForEachVisibleCell(F function);
    // The steps of Arrange, in order, on the table's size. Relative rows take their share of the inner height and
    // cells their width and height ratios; columnFlex receives the largest flex of each column. Answers the
    // total flex of the rows.
    float ApplyRatios(const Core::C2DSize& size, std::vector<float>& columnFlex);
    // The rows share the height the content leaves (or takes) by their flex; whether a row changed.
    bool ShareSpareHeight(const Core::C2DSize& size, const Core::C2DSize& content, float rowFlexTotal);
    // The cells share the spare width by the flex of their columns, the carry restarting with every row; whether
    // a cell changed size.
    bool ShareSpareWidth(const Core::C2DSize& size, const Core::C2DSize& content,
                         const std::vector<float>& columnFlex);
    // Places the rows one below the other, the content aligned in the table.
    void PlaceRows(const Core::C2DSize& size, const Core::C2DPoint& origin);
    // Placement of one row's visible cells in their column boxes.
    void PlaceRow(CRow& row, int rowIndex, int x, int y, const Core::C2DPoint& origin);

    int m_HSpacing;
    int m_VSpacing;
    int m_ColumnCount;
    int m_RowCount;
    Core::TDynamicVector<int> m_ColumnWidths;
    Core::TDynamicVector<int> m_RowHeights;
    Rows m_Rows;
    Rows::iterator m_RowInsertionPoint;
};

} // namespace Layout
} // namespace Zolva
