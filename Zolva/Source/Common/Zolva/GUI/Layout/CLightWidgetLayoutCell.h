#pragma once

#include "Zolva/GUI/Layout/CBaseWidgetLayoutCell.h"

namespace Zolva {
namespace GUI {

class ILightWidget;

// A group cell bound to a light widget: each arrangement shows or hides the widget, moves it to the cell's place
// (in its parent's coordinates) and gives its drawer the cell's size; the cell's own children are laid out
// inside the widget. The widget is not owned. GUI thread only.
class CLightWidgetLayoutCell : public CBaseWidgetLayoutCell
{
public:
    CLightWidgetLayoutCell(ILightWidget& widget, int hMargin, int vMargin, int spacing, Layout::ELayoutType type);
    ~CLightWidgetLayoutCell() override;

    void Arrange(const Core::C2DPoint& layoutPosition, const Core::C2DPoint& position) override;

    ILightWidget& GetWidget() const { return m_Widget; }

protected:
    // The size of the widget's drawer, and the drawer's size event.
    Core::C2DSize GetWidgetSize() const override;
    Core::IEventProvider& GetWidgetSizeEvent() override;
    void ShowWidget(bool show) override;
    void MoveWidget(const Core::C2DPoint& position) override;
    // Sizes the drawer.
    void ResizeWidget(const Core::C2DSize& size) override;

private:
    ILightWidget& m_Widget;
};

} // namespace GUI
} // namespace Zolva
