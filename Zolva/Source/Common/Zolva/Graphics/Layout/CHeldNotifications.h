#pragma once

#include <utility>
#include <vector>

namespace Zolva {
namespace Layout {

class ILayoutCell;

// Holds back the size and position events of the cells of an arrangement: Hold switches a cell's notifications
// off, and Release (or the destructor) switches them on again for the cells whose own setting was on, so each
// cell notifies its net change once, after it has its final size and place.
class CHeldNotifications
{
public:
    CHeldNotifications() {}
    ~CHeldNotifications() { Release(); }

    CHeldNotifications(const CHeldNotifications&) = delete;
    CHeldNotifications& operator=(const CHeldNotifications&) = delete;

    void Hold(ILayoutCell* cell);
    void Release();

private:
    std::vector<std::pair<ILayoutCell*, bool>> m_Cells;
};

} // namespace Layout
} // namespace Zolva
