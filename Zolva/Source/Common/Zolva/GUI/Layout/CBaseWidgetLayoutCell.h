#pragma once

#include "Zolva/Graphics/Layout/CGroupLayoutCell.h"

namespace Zolva {
namespace GUI {

// What the cells that hold a widget share: a group cell whose fixed size is taken from the widget once (at the
// first UpdateSize, unless a fixed size was set before), automatic sizing off, and a shown flag that hides the
// widget without taking the cell out of the layout. The cell's children are laid out in the widget's own
// coordinates. The widget is not owned and must outlive the cell. GUI thread only.
class CBaseWidgetLayoutCell : public Layout::CGroupLayoutCell
{
public:
    // The widget's current size (the fixed size until the first UpdateSize), and its visibility.
    CBaseWidgetLayoutCell(const Core::C2DSize& widgetSize, bool shown, int hMargin, int vMargin, int spacing,
                          Layout::ELayoutType type);
    ~CBaseWidgetLayoutCell() override;

    // Shows the widget when set and the cell is visible in the tree, else hides it; the cell keeps its place.
    virtual void SetWidgetVisible(bool shown);
    virtual bool IsWidgetVisible() const;

    // The first time (unless a fixed size was set): the widget's size becomes the fixed size; then the group's.
    void UpdateSize() override;
    // The group's, and the fixed size counts as set from now on.
    void SetFixedSize(const Core::C2DSize& size) override;

    bool IsFixedSizeSet() const { return m_FixedSizeSet; }

protected:
    virtual Core::C2DSize GetWidgetSize() const = 0;
    virtual void ShowWidget(bool show) = 0;
    // After the group recomputed the size (the cell was dirty).
    virtual void OnSizeRecomputed() {}

    // Shows the widget when the shown flag is set and the cell is visible in the tree, else hides it.
    void ApplyWidgetVisibility();
    // Lays the children out in the widget's coordinates (origin (0, 0)), then restores the layout position.
    void ArrangeChildren(const Core::C2DPoint& layoutPosition);
    // The cell's size with negative components as 0.
    Core::C2DSize GetWidgetSizeToSet() const;

private:
    bool m_FixedSizeSet;
    bool m_Shown;
};

} // namespace GUI
} // namespace Zolva
