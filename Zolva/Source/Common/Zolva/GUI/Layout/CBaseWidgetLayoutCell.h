#pragma once

#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Graphics/Layout/CGroupLayoutCell.h"

namespace Zolva {
namespace Core {
class IEventProvider;
} // namespace Core

namespace GUI {

// What the cells that hold a widget share: a group cell whose fixed size is taken from the widget once (at the
// first UpdateSize, unless a fixed size was set before), automatic sizing off, and a shown flag that hides the
// widget without taking the cell out of the layout. The cell's children are laid out in the widget's own
// coordinates. A cell can instead follow the widget's size (SetFollowWidgetSize): for widgets that size
// themselves, such as a text fitted to its value. The widget is not owned and must outlive the cell. GUI thread
// only.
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

    // On: every size change that the widget makes itself becomes the cell's fixed size, which invalidates the
    // cell (with auto update on, one new layout of the part of the tree that the change affects). The sizes the
    // layout gives the widget are not followed. Off (the default): the widget's size is taken once, and the next
    // layout undoes later resizes.
    void SetFollowWidgetSize(bool follow);
    bool IsFollowingWidgetSize() const { return m_pFollowedSizeEvent != nullptr; }

protected:
    virtual Core::C2DSize GetWidgetSize() const = 0;
    // Notified when GetWidgetSize changes.
    virtual Core::IEventProvider& GetWidgetSizeEvent() = 0;
    virtual void ShowWidget(bool show) = 0;
    virtual void MoveWidget(const Core::C2DPoint& position) = 0;
    virtual void ResizeWidget(const Core::C2DSize& size) = 0;
    // After the group recomputed the size (the cell was dirty).
    virtual void OnSizeRecomputed() {}

    // Shows the widget when the shown flag is set and the cell is visible in the tree, else hides it.
    void ApplyWidgetVisibility();
    // Moves the widget to the position and gives it the cell's size, negative components as 0.
    void PlaceWidget(const Core::C2DPoint& position);
    // Lays the children out in the widget's coordinates (origin (0, 0)), then restores the layout position.
    void ArrangeChildren(const Core::C2DPoint& layoutPosition);

private:
    void OnWidgetSizeChanged();

    bool m_FixedSizeSet;
    bool m_Shown;
    // While the cell places its widget: the widget's size changes are the layout's, not the widget's own.
    bool m_PlacingWidget;
    // The widget's size event while the cell follows it.
    Core::IEventProvider* m_pFollowedSizeEvent;
    Core::TCommand<CBaseWidgetLayoutCell> m_WidgetSizeCommand;
};

} // namespace GUI
} // namespace Zolva
