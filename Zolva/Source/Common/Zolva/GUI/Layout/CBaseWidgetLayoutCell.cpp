#include "Zolva/GUI/Layout/CBaseWidgetLayoutCell.h"

#include "Zolva/Core/Core/Events/IEventProvider.h"

#include <algorithm>

namespace Zolva {
namespace GUI {

CBaseWidgetLayoutCell::CBaseWidgetLayoutCell(const Core::C2DSize& widgetSize, bool shown, int hMargin, int vMargin,
                                             int spacing, Layout::ELayoutType type)
    : Layout::CGroupLayoutCell(widgetSize, hMargin, vMargin, spacing, type), m_FixedSizeSet(false), m_Shown(shown),
      m_PlacingWidget(false), m_pFollowedSizeEvent(nullptr),
      m_WidgetSizeCommand(this, &CBaseWidgetLayoutCell::OnWidgetSizeChanged)
{
    SetAutoSize(false);
}

CBaseWidgetLayoutCell::~CBaseWidgetLayoutCell()
{
    // Through the event kept when following began: the derived part that knows the widget is destroyed already.
    if (m_pFollowedSizeEvent)
        m_pFollowedSizeEvent->RemoveListener(&m_WidgetSizeCommand);
}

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

void CBaseWidgetLayoutCell::SetFollowWidgetSize(bool follow)
{
    if (follow == IsFollowingWidgetSize())
        return;
    if (follow)
    {
        m_pFollowedSizeEvent = &GetWidgetSizeEvent();
        m_pFollowedSizeEvent->AddListener(m_WidgetSizeCommand);
    }
    else
    {
        m_pFollowedSizeEvent->RemoveListener(&m_WidgetSizeCommand);
        m_pFollowedSizeEvent = nullptr;
    }
}

void CBaseWidgetLayoutCell::OnWidgetSizeChanged()
{
    // The group's setter ignores an unchanged size, so a change that ends where the cell is costs nothing.
    if (!m_PlacingWidget)
        SetFixedSize(GetWidgetSize());
}

void CBaseWidgetLayoutCell::ApplyWidgetVisibility()
{
    ShowWidget(m_Shown && IsVisibleInTree());
}

void CBaseWidgetLayoutCell::PlaceWidget(const Core::C2DPoint& position)
{
    const Core::C2DSize size = GetSize();
    // Saved and restored, so that a nested placement does not end the guard early.
    const bool wasPlacing = m_PlacingWidget;
    m_PlacingWidget = true;
    MoveWidget(position);
    ResizeWidget(Core::C2DSize(std::max(0, size.GetWidth()), std::max(0, size.GetHeight())));
    m_PlacingWidget = wasPlacing;
}

void CBaseWidgetLayoutCell::ArrangeChildren(const Core::C2DPoint& layoutPosition)
{
    const Core::C2DVector offset = GetOffset();
    const Core::C2DPoint position = GetPosition();
    Layout::CGroupLayoutCell::Arrange(Core::C2DPoint(-offset.GetDX(), -offset.GetDY()), position);
    SetLayoutPosition(layoutPosition);
}

} // namespace GUI
} // namespace Zolva
