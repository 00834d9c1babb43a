#pragma once

#include "Zolva/GUI/Layout/CBaseWidgetLayoutCell.h"

namespace Zolva {
namespace GUI {

class IWidget;

// A group cell bound to a system widget: each arrangement shows or hides the widget, moves it to the cell's
// place (in the coordinates of its parent view's client area) and gives it the cell's size; the cell's own
// children are laid out inside the widget. With automatic sizing on, the cell grows by the widget's border so
// that the client area holds the content. The widget and the parent widget are not owned. GUI thread only.
class CWidgetLayoutCell : public CBaseWidgetLayoutCell
{
public:
    // Typical: (widget, 0, 0, 2, horizontal) and (widget, 10, 10, 0, vertical).
    CWidgetLayoutCell(IWidget& widget, int hMargin, int vMargin, int spacing, Layout::ELayoutType type);
    ~CWidgetLayoutCell() override;

    void Arrange(const Core::C2DPoint& layoutPosition, const Core::C2DPoint& position) override;

    // The container whose position space the layout positions are in when it is not the widget's parent view
    // (the light-widget adapter holding the widget); none: the layout positions are the parent view's.
    void SetParentWidget(IWidget* parentWidget);
    IWidget& GetWidget() const { return m_Widget; }

protected:
    Core::C2DSize GetWidgetSize() const override;
    Core::IEventProvider& GetWidgetSizeEvent() override;
    void ShowWidget(bool show) override;
    void MoveWidget(const Core::C2DPoint& position) override;
    void ResizeWidget(const Core::C2DSize& size) override;
    void OnSizeRecomputed() override;

private:
    IWidget& m_Widget;
    IWidget* m_pParentWidget;
};

} // namespace GUI
} // namespace Zolva
