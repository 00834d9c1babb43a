#include "Zolva/Graphics/Layout/CBaseGroupLayoutCell.h"

#include "Zolva/Graphics/Layout/CLayoutCellEntry.h"

#include <algorithm>

namespace Zolva {
namespace Layout {

CBaseGroupLayoutCell::CBaseGroupLayoutCell(const Core::C2DSize& fixedSize, int hMargin, int vMargin)
    : m_InvalidateCommand(this, &CBaseGroupLayoutCell::Invalidate), m_HMargin(hMargin), m_VMargin(vMargin),
      m_FixedSize(fixedSize), m_HAlign(Core::Align::HAlignLeft), m_VAlign(Core::Align::VAlignTop), m_AutoWidth(true),
      m_AutoHeight(true)
{
}

CBaseGroupLayoutCell::~CBaseGroupLayoutCell() {}

void CBaseGroupLayoutCell::SetAlign(const Alignment& align)
{
    if (align.first == m_HAlign && align.second == m_VAlign)
        return;
    m_HAlign = align.first;
    m_VAlign = align.second;
    Invalidate();
}

void CBaseGroupLayoutCell::SetHAlign(Core::Align::EHAlign align)
{
    if (align == m_HAlign)
        return;
    m_HAlign = align;
    Invalidate();
}

Core::Align::EHAlign CBaseGroupLayoutCell::GetHAlign() const
{
    return m_HAlign;
}

void CBaseGroupLayoutCell::SetVAlign(Core::Align::EVAlign align)
{
    if (align == m_VAlign)
        return;
    m_VAlign = align;
    Invalidate();
}

Core::Align::EVAlign CBaseGroupLayoutCell::GetVAlign() const
{
    return m_VAlign;
}

void CBaseGroupLayoutCell::SetAutoWidth(bool on)
{
    if (on == m_AutoWidth)
        return;
    m_AutoWidth = on;
    Invalidate();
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
    if (on == m_AutoHeight)
        return;
    m_AutoHeight = on;
    Invalidate();
}

void CBaseGroupLayoutCell::SetFixedSize(const Core::C2DSize& size)
{
    if (size == m_FixedSize)
        return;
    m_FixedSize = size;
    Invalidate();
}

void CBaseGroupLayoutCell::SetHMargin(int margin)
{
    if (margin == m_HMargin)
        return;
    m_HMargin = margin;
    Invalidate();
}

int CBaseGroupLayoutCell::GetHMargin() const
{
    return m_HMargin;
}

void CBaseGroupLayoutCell::SetVMargin(int margin)
{
    if (margin == m_VMargin)
        return;
    m_VMargin = margin;
    Invalidate();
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
    SetSize(Core::C2DSize(m_AutoWidth ? m_ContentSize.GetWidth() : m_FixedSize.GetWidth(),
                          m_AutoHeight ? m_ContentSize.GetHeight() : m_FixedSize.GetHeight()));
    ClearDirty();
}

Core::C2DSize CBaseGroupLayoutCell::GetCellSize(CLayoutCellEntry& entry, bool update)
{
    ILayoutCell* cell = entry.GetCell();
    if (!update)
        return cell->GetSize();
    cell->UpdateSize();
    Core::C2DSize size = cell->GetSize();
    if (entry.GetOptions().GetWidthRatio() >= 0.0f)
        size.SetWidth(std::max(0, cell->GetMinSize().GetWidth()));
    if (entry.GetOptions().GetHeightRatio() >= 0.0f)
        size.SetHeight(std::max(0, cell->GetMinSize().GetHeight()));
    return size;
}

} // namespace Layout
} // namespace Zolva
