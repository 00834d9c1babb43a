/*
 * Binds the shared widget cell to a system widget and translates between layout coordinates and
 * those of the widget's parent view. UpdateSize in the base class leads to OnSizeRecomputed, which
 * adds the border to automatic sizes; Arrange then computes the place and hands it to PlaceWidget
 * before the children are laid out.
 */
#include "Zolva/GUI/Layout/CWidgetLayoutCell.h"

#include "Zolva/GUI/Core/Widgets/IWidget.h"

namespace Zolva {
namespace GUI {

CWidgetLayoutCell::CWidgetLayoutCell(IWidget& widget, int hMargin, int vMargin, int spacing, Layout::ELayoutType type)
    : CBaseWidgetLayoutCell(widget.GetSize(), widget.IsVisible(), hMargin, vMargin, spacing, type), m_Widget(widget),
      m_pParentWidget(nullptr)
{
}

CWidgetLayoutCell::~CWidgetLayoutCell() {}

// Stores the pointer without a new layout; the next Arrange uses it.
void CWidgetLayoutCell::SetParentWidget(IWidget* parentWidget)
{
    m_pParentWidget = parentWidget;
}

Core::C2DSize CWidgetLayoutCell::GetWidgetSize() const
{
    return m_Widget.GetSize();
}

Core::IEventProvider& CWidgetLayoutCell::GetWidgetSizeEvent()
{
    return m_Widget.GetSizeEvent();
}

void CWidgetLayoutCell::ShowWidget(bool show)
{
    m_Widget.SetVisible(show);
}

void CWidgetLayoutCell::MoveWidget(const Core::C2DPoint& position)
{
    m_Widget.SetPosition(position);
}

void CWidgetLayoutCell::ResizeWidget(const Core::C2DSize& size)
{
    m_Widget.SetSize(size);
}

// Runs after the group recomputed a dirty cell, so GetSize() is the bare content size; running it
// again on that result would add the border twice.
void CWidgetLayoutCell::OnSizeRecomputed()
{
    if (!IsAutoWidth() && !IsAutoHeight())
        return;
    const Core::C2DSize widget = m_Widget.GetSize();
    const Core::C2DRectangle client = m_Widget.GetClientRect();
    Core::C2DSize size = GetSize();
    // Children are laid out from the widget's origin, so the left inset is already in the content
    // width. With a widget 100 wide, a client area 90 wide at x 5 and content of 60, the result is
    // 100 - 90 + 60 - 5 = 65.
    if (IsAutoWidth())
        size.SetWidth(widget.GetWidth() - client.GetWidth() + size.GetWidth() - client.GetX());
    if (IsAutoHeight())
        size.SetHeight(size.GetHeight() + widget.GetHeight() - client.GetHeight() - client.GetY());
    SetSize(size);
}

void CWidgetLayoutCell::Arrange(const Core::C2DPoint& layoutPosition, const Core::C2DPoint& position)
{
    // The arguments may be this cell's own fields (an arrangement in place).
    const Core::C2DPoint newLayoutPosition = layoutPosition;
    SetPosition(position);
    ApplyWidgetVisibility();

    Core::C2DPoint at = newLayoutPosition;
    // With layout position (10, 10), a container at (30, 40), a client origin of (5, 20) and no
    // offset, the widget goes to (35, 30).
    if (m_Widget.GetNativeHandle() && m_pParentWidget)
    {
        const Core::C2DPoint parent = m_pParentWidget->GetAbsolutePosition();
        at += Core::C2DVector(parent.GetX(), parent.GetY());
    }
    if (IWidget* parent = m_Widget.GetParent())
    {
        const Core::C2DPoint client = parent->GetClientRect().GetPosition();
        at += Core::C2DVector(-client.GetX(), -client.GetY());
    }
    at += GetOffset();
    PlaceWidget(at);

    ArrangeChildren(newLayoutPosition);
}

} // namespace GUI
} // namespace Zolva
