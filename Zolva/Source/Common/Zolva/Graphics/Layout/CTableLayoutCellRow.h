#pragma once

#include "Zolva/Graphics/Layout/CLayoutCellList.h"
#include "Zolva/Graphics/Layout/CTableLayoutCell.h"

namespace Zolva {
namespace Layout {

// One row of a table: its cells (entries as in a group), how it is sized, and its table. Deleting the row
// deletes its owned cells and releases the others.
class CTableLayoutCell::CRow : public virtual ITableLayoutRow
{
public:
    CRow(CTableLayoutCell& table, const SRowOptions& options);
    ~CRow() override;

    CRow(const CRow&) = delete;
    CRow& operator=(const CRow&) = delete;

    void Remove() override;

    bool IsFixed() const { return m_Height >= 0; }
    bool IsRelative() const { return m_Height < 0 && m_HeightRatio >= 0.0f; }
    bool IsAutomatic() const { return m_Height < 0 && m_HeightRatio < 0.0f; }
    float GetHeightRatio() const { return m_HeightRatio; }
    int GetHeight() const { return m_Height; }
    float GetFlex() const { return m_Flex; }
    int GetCellCount() const { return m_CellCount; }
    void SetCellCount(int count) { m_CellCount = count; }
    CLayoutCellList& GetCells() { return m_Cells; }
    const CLayoutCellList& GetCells() const { return m_Cells; }

private:
    CLayoutCellList m_Cells;
    float m_HeightRatio;
    int m_Height;
    float m_Flex;
    int m_CellCount;
    CTableLayoutCell& m_Table;
};

} // namespace Layout
} // namespace Zolva
