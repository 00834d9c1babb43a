/*
 * Binds the shared widget cell to a light widget, whose size lives in its drawer and whose
 * position and visibility live in the widget itself. The base class calls the small overrides here
 * while it measures, follows and places the widget. Arrange drives one placement: position,
 * visibility, widget frame, then children.
 */
#include "Zolva/GUI/Layout/CLightWidgetLayoutCell.h"

#include "Zolva/GUI/LightWidgets/ILightWidget.h"
#include "Zolva/Graphics/Drawing/I2DGraphics.h"

namespace Zolva {
namespace GUI {

// The widget must already have its drawer, because the initial size is read through GetGraphics()
// without a null check.
CLightWidgetLayoutCell::CLightWidgetLayoutCell(ILightWidget& widget, int hMargin, int vMargin, int spacing,
                                               Layout::ELayoutType type)
    : CBaseWidgetLayoutCell(widget.GetGraphics()->GetSize(), widget.IsVisible(), hMargin, vMargin, spacing, type),
      m_Widget(widget)
{
}

CLightWidgetLayoutCell::~CLightWidgetLayoutCell() {}

Core::C2DSize CLightWidgetLayoutCell::GetWidgetSize() const
{
    return m_Widget.GetGraphics()->GetSize();
}

Core::IEventProvider& CLightWidgetLayoutCell::GetWidgetSizeEvent()
{
    return m_Widget.GetGraphics()->GetSizeEvent();
}

void CLightWidgetLayoutCell::ShowWidget(bool show)
{
    m_Widget.SetVisible(show);
}

void CLightWidgetLayoutCell::MoveWidget(const Core::C2DPoint& position)
{
    m_Widget.SetPosition(position);
}

void CLightWidgetLayoutCell::ResizeWidget(const Core::C2DSize& size)
{
    // This can raise the very size event the cell follows; PlaceWidget's guard keeps that from
    // coming back as a new fixed size.
    m_Widget.GetGraphics()->SetSize(size);
}

void CLightWidgetLayoutCell::Arrange(const Core::C2DPoint& layoutPosition, const Core::C2DPoint& position)
{
    // The arguments may be this cell's own fields (an arrangement in place).
    const Core::C2DPoint newLayoutPosition = layoutPosition;
    SetPosition(position);
    Core::C2DPoint at = newLayoutPosition;
    at += GetOffset();
    ApplyWidgetVisibility();
    PlaceWidget(at);
    // Comes last because it reads the position stored above and ends by setting the layout
    // position again.
    ArrangeChildren(newLayoutPosition);
}

} // namespace GUI
} // namespace Zolva
