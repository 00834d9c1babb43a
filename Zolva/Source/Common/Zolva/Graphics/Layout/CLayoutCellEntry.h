#pragma once

#include "Zolva/Graphics/Layout/CLayoutOptions.h"

namespace Zolva {
namespace Layout {

class ILayoutCell;

// One child of a group or of a table row: the child (never null), the parent's own copy of its options, and
// whether the parent owns (and so deletes) it. Lives in the parent's list; its address does not change while it
// is there, so the child and the parent's listener may point to its options.
class CLayoutCellEntry
{
public:
    CLayoutCellEntry(ILayoutCell* cell, const ILayoutOptions& options, int ownership);

    CLayoutCellEntry(const CLayoutCellEntry&) = delete;
    CLayoutCellEntry& operator=(const CLayoutCellEntry&) = delete;

    ILayoutCell* GetCell() const { return m_pCell; }
    CLayoutOptions& GetOptions() { return m_Options; }
    const CLayoutOptions& GetOptions() const { return m_Options; }
    int GetOwnership() const { return m_Ownership; }
    bool IsOwned() const;

private:
    ILayoutCell* m_pCell;
    CLayoutOptions m_Options;
    int m_Ownership;
};

} // namespace Layout
} // namespace Zolva
