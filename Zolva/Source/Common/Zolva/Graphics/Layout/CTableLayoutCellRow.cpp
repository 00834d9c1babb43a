/*
 * Builds a table row from its sizing options and passes its removal on to the owning table.
 */
#include "Zolva/Graphics/Layout/CTableLayoutCellRow.h"

namespace Zolva {
namespace Layout {

CTableLayoutCell::CRow::CRow(CTableLayoutCell& table, const SRowOptions& options)
    : m_Cells(table, table.GetInvalidateCommand()), m_HeightRatio(options.m_HeightRatio), m_Height(options.m_Height),
      m_Flex(options.m_Flex), m_CellCount(0), m_Table(table)
{
}

CTableLayoutCell::CRow::~CRow()
{
    m_Cells.Release();
}

void CTableLayoutCell::CRow::Remove()
{
    // The table deletes this row during the call, so no member may be used afterwards.
    m_Table.RemoveRow(this);
}

} // namespace Layout
} // namespace Zolva
