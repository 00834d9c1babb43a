/*
 * Switches cells' notifications off, remembering each previous setting, and later restores just
 * those that were on.
 */
#include "Zolva/Graphics/Layout/CHeldNotifications.h"

#include "Zolva/Graphics/Layout/ILayoutCell.h"

namespace Zolva {
namespace Layout {

void CHeldNotifications::Hold(ILayoutCell* cell)
{
    m_Cells.emplace_back(cell, cell->EnableNotifications(false));
}

void CHeldNotifications::Release()
{
    std::vector<std::pair<ILayoutCell*, bool>> cells;
    // Emptied before any event fires, so a nested Release has nothing to restore twice.
    cells.swap(m_Cells);
    for (const auto& cell : cells)
        if (cell.second)
            cell.first->EnableNotifications(true);
}

} // namespace Layout
} // namespace Zolva
