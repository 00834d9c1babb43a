/*
 * Holds the settings that group cells have in common and the layout steps they share. A changed
 * setting invalidates the cell; UpdateSize then lets the subclass measure the children and turns
 * the result into the cell's own size. A subclass begins an arrangement with StartArrangement and
 * gives ArrangeCells a function that picks each visible child's place. Arranging reads the
 * children's sizes as they stand, so measuring has to come first.
 */
#include "Zolva/Graphics/Layout/CBaseGroupLayoutCell.h"

#include "Zolva/Graphics/Layout/CLayoutCellList.h"

#include <algorithm>

namespace Zolva {
namespace Layout {

// Both dimensions start out automatic, so UpdateSize makes no use of fixedSize until a flag is
// switched off.
CBaseGroupLayoutCell::CBaseGroupLayoutCell(const Core::C2DSize& fixedSize, int hMargin, int vMargin)
    : m_InvalidateCommand(this, &CBaseGroupLayoutCell::Invalidate), m_HMargin(hMargin), m_VMargin(vMargin),
      m_FixedSize(fixedSize), m_HAlign(Core::Align::HAlignLeft), m_VAlign(Core::Align::VAlignTop), m_AutoWidth(true),
      m_AutoHeight(true)
{
}

CBaseGroupLayoutCell::~CBaseGroupLayoutCell() {}

void CBaseGroupLayoutCell::SetAlign(const Alignment& align)
{
    // Both halves are compared and stored ahead of a single Invalidate; two separate setters would
    // invalidate twice when both differ.
    if (align.first == m_HAlign && align.second == m_VAlign)
        return;
    m_HAlign = align.first;
    m_VAlign = align.second;
    Invalidate();
}

void CBaseGroupLayoutCell::SetHAlign(Core::Align::EHAlign align)
{
    ChangeSetting(m_HAlign, align);
}

Core::Align::EHAlign CBaseGroupLayoutCell::GetHAlign() const
{
    return m_HAlign;
}

void CBaseGroupLayoutCell::SetVAlign(Core::Align::EVAlign align)
{
    ChangeSetting(m_VAlign, align);
}

Core::Align::EVAlign CBaseGroupLayoutCell::GetVAlign() const
{
    return m_VAlign;
}

void CBaseGroupLayoutCell::SetAutoWidth(bool on)
{
    ChangeSetting(m_AutoWidth, on);
}

void CBaseGroupLayoutCell::SetAutoSize(bool on)
{
    if (on == m_AutoWidth && on == m_AutoHeight)
        return;
    m_AutoWidth = on;
    m_AutoHeight = on;
    Invalidate();
}

void CBaseGroupLayoutCell::SetAutoHeight(bool on)
{
    ChangeSetting(m_AutoHeight, on);
}

void CBaseGroupLayoutCell::SetFixedSize(const Core::C2DSize& size)
{
    ChangeSetting(m_FixedSize, size);
}

void CBaseGroupLayoutCell::SetHMargin(int margin)
{
    ChangeSetting(m_HMargin, margin);
}

int CBaseGroupLayoutCell::GetHMargin() const
{
    return m_HMargin;
}

void CBaseGroupLayoutCell::SetVMargin(int margin)
{
    ChangeSetting(m_VMargin, margin);
}

int CBaseGroupLayoutCell::GetVMargin() const
{
    return m_VMargin;
}

void CBaseGroupLayoutCell::UpdateSize()
{
    if (!IsDirty())
        return;
    ComputeContentSize(true);
    // The dimensions are chosen separately: with content 120 x 40, fixed size 200 x 60 and only
    // the width automatic, SetSize gets 120 x 60.
    SetSize(Core::C2DSize(m_AutoWidth ? m_ContentSize.GetWidth() : m_FixedSize.GetWidth(),
                          m_AutoHeight ? m_ContentSize.GetHeight() : m_FixedSize.GetHeight()));
    ClearDirty();
}

Core::C2DSize CBaseGroupLayoutCell::GetCellSize(CLayoutCellEntry& entry, bool update)
{
    ILayoutCell* cell = entry.GetCell();
    // Once ratios and flex have set the real sizes, measuring must take them as they are; updating
    // here would replace them.
    if (!update)
        return cell->GetSize();
    cell->UpdateSize();
    Core::C2DSize size = cell->GetSize();
    // A negative ratio means none is set. A child at ratio 0.5 that is 300 wide with a minimum of
    // 40 counts as 40, so its last share does not keep the parent wide.
    if (entry.GetOptions().GetWidthRatio() >= 0.0f)
        size.SetWidth(std::max(0, cell->GetMinSize().GetWidth()));
    if (entry.GetOptions().GetHeightRatio() >= 0.0f)
        size.SetHeight(std::max(0, cell->GetMinSize().GetHeight()));
    return size;
}

Core::C2DPoint CBaseGroupLayoutCell::StartArrangement(const Core::C2DPoint& layoutPosition,
                                                      const Core::C2DPoint& position)
{
    // The arguments may be this cell's own fields (an arrangement in place).
    const Core::C2DPoint newLayoutPosition = layoutPosition;
    const Core::C2DPoint newPosition = position;
    SetLayoutPosition(newLayoutPosition);
    SetPosition(newPosition);
    Core::C2DPoint origin = newLayoutPosition;
    origin += GetOffset();
    return origin;
}

void CBaseGroupLayoutCell::ArrangeCells(CLayoutCellList& cells, const Placement& place)
{
    for (CLayoutCellEntry& entry : cells.GetEntries())
    {
        ILayoutCell* cell = entry.GetCell();
        if (!cell->IsVisible())
        {
            cell->Arrange(Core::C2DPoint(0, 0), Core::C2DPoint(0, 0));
            continue;
        }
        // Places are asked for in list order and for visible cells only, so place may carry a
        // running position from call to call.
        const std::pair<Core::C2DPoint, Core::C2DPoint> at = place(entry, cell->GetSize());
        cell->Arrange(at.first, at.second);
    }
}

} // namespace Layout
} // namespace Zolva
