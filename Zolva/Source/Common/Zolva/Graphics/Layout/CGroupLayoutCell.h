#pragma once

#include "Zolva/Graphics/Layout/CBaseGroupLayoutCell.h"
#include "Zolva/Graphics/Layout/CLayoutCellList.h"
#include "Zolva/Graphics/Layout/ELayoutType.h"

namespace Zolva {
namespace Layout {

// A group that lays its visible children out in a row (horizontal), a column (vertical) or on top of each other
// (stack): margins, spacing, per-child alignment and explicit positions, size ratios, flexible stretching (whole
// pixels, the rounding carried from child to child), internal alignment of the content, and, for rows and
// columns, wrapping into several lines (reflow). Positions given to the children are relative to the group's
// content box (its position plus offset plus margins).
//
// Owns the children added with ownership IGroupLayoutCell::kOwned and deletes them with itself; children that
// leave the group (removal, destruction of the group) have their parent cleared first.
//
// During an arrangement the children's size and position events are held back and notified once each at its
// end; a listener may change the tree (which lays it out again), but must not delete a cell of the group
// being arranged.
class CGroupLayoutCell : public CBaseGroupLayoutCell
{
public:
    CGroupLayoutCell(int width, int height, int hMargin, int vMargin, int spacing, ELayoutType type);
    CGroupLayoutCell(const Core::C2DSize& fixedSize, int hMargin, int vMargin, int spacing, ELayoutType type);
    ~CGroupLayoutCell() override;

    void RemoveAllCells() override;
    void Arrange(const Core::C2DPoint& layoutPosition, const Core::C2DPoint& position) override;
    // Passed to every child first, then applied to the group.
    void SetAutoUpdate(bool on) override;
    bool EnableNotifications(bool on) override;
    void ComputeContentSize(bool update) override;

    ILayoutOptions* AddCell(ILayoutCell* cell, const ILayoutOptions& options, int ownership) override;
    void RemoveCell(ILayoutCell* cell, bool deleteOwned) override;
    void SetInsertionPoint(ILayoutCell* cell) override;
    ILayoutCell* GetInsertionCell() const override;

    // Gap between neighbouring children along the main axis.
    void SetSpacing(int spacing);
    int GetSpacing() const { return m_Spacing; }
    void SetLayoutType(ELayoutType type);
    ELayoutType GetLayoutType() const { return m_LayoutType; }
    // Wraps the children into several lines (horizontal) or columns (vertical); no effect on a stack.
    void SetReflow(bool reflow);
    bool IsReflow() const { return m_Reflow; }

private:
    struct SAxes;

    void ComputeLineContentSize(const SAxes& axes, bool update);
    void ComputeReflowContentSize(const SAxes& axes, bool update);
    void ComputeStackContentSize(bool update);
    // Sizes by ratio; returns the flex total (the largest flex in a stack).
    float ApplyRatios();
    void ApplyFlex(float total);
    void PlaceLine(const SAxes& axes, const Core::C2DPoint& origin, const Core::C2DVector& shift);
    void PlaceReflow(const SAxes& axes, const Core::C2DPoint& origin, const Core::C2DVector& shift);
    void PlaceStack(const Core::C2DPoint& origin, const Core::C2DVector& shift);

    CLayoutCellList m_Cells;
    int m_Spacing;
    ELayoutType m_LayoutType;
    bool m_Reflow;
};

} // namespace Layout
} // namespace Zolva
