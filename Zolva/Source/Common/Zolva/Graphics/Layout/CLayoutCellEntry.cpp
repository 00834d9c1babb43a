/*
 * Builds the parent's record of a child from its own copy of the options, and treats kOwned alone
 * as ownership.
 */
#include "Zolva/Graphics/Layout/CLayoutCellEntry.h"

#include "Zolva/Graphics/Layout/IGroupLayoutCell.h"

namespace Zolva {
namespace Layout {

CLayoutCellEntry::CLayoutCellEntry(ILayoutCell* cell, const ILayoutOptions& options, int ownership)
    : m_pCell(cell), m_Options(options), m_Ownership(ownership)
{
}

bool CLayoutCellEntry::IsOwned() const
{
    return m_Ownership == IGroupLayoutCell::kOwned;
}

} // namespace Layout
} // namespace Zolva
