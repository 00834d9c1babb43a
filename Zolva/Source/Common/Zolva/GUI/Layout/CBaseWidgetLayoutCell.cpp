#include "Zolva/GUI/Layout/CBaseWidgetLayoutCell.h"

#include <algorithm>

namespace Zolva {
namespace GUI {

CBaseWidgetLayoutCell::CBaseWidgetLayoutCell(const Core::C2DSize& widgetSize, bool shown, int hMargin, int vMargin,
                                             int spacing, Layout::ELayoutType type)
    : Layout::CGroupLayoutCell(widgetSize, hMargin, vMargin, spacing, type), m_FixedSizeSet(false), m_Shown(shown)
{
    SetAutoSize(false);
}

CBaseWidgetLayoutCell::~CBaseWidgetLayoutCell() {}

void CBaseWidgetLayoutCell::SetWidgetVisible(bool shown)
{
    m_Shown = shown;
    ApplyWidgetVisibility();
}

bool CBaseWidgetLayoutCell::IsWidgetVisible() const
{
    return m_Shown;
}

void CBaseWidgetLayoutCell::UpdateSize()
{
    if (!m_FixedSizeSet)
        SetFixedSize(GetWidgetSize());
    const bool recompute = IsDirty();
    Layout::CGroupLayoutCell::UpdateSize();
    if (recompute)
        OnSizeRecomputed();
}

void CBaseWidgetLayoutCell::SetFixedSize(const Core::C2DSize& size)
{
    // Marked first: with auto update on, the group's setter lays the cell out again at once.
    m_FixedSizeSet = true;
    Layout::CGroupLayoutCell::SetFixedSize(size);
}

void CBaseWidgetLayoutCell::ApplyWidgetVisibility()
{
    ShowWidget(m_Shown && IsVisibleInTree());
}

void CBaseWidgetLayoutCell::ArrangeChildren(const Core::C2DPoint& layoutPosition)
{
    const Core::C2DVector offset = GetOffset();
    const Core::C2DPoint position = GetPosition();
    Layout::CGroupLayoutCell::Arrange(Core::C2DPoint(-offset.GetDX(), -offset.GetDY()), position);
    SetLayoutPosition(layoutPosition);
}

Core::C2DSize CBaseWidgetLayoutCell::GetWidgetSizeToSet() const
{
    const Core::C2DSize size = GetSize();
    return Core::C2DSize(std::max(0, size.GetWidth()), std::max(0, size.GetHeight()));
}

} // namespace GUI
} // namespace Zolva
