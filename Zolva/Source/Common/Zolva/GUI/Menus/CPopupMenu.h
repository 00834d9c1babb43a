#pragma once

#include "Zolva/Core/Core/Geometry/C2DPoint.h"
#include "Zolva/GUI/Menus/CMenuBase.h"

struct NSView;

namespace Zolva {
namespace GUI {

class IWidget;

// A context menu without title that pops up at a screen position over a view and answers the chosen item's
// index. A chosen item runs its action (inside Show) before its index is stored. GUI thread only.
class CPopupMenu : public CMenuBase
{
public:
    CPopupMenu() : CMenuBase(nullptr), m_ChosenIndex(-1) {}
    ~CPopupMenu() override {}

    void OnItemSelected(int index) override;

    // ShowInView with the widget's native view.
    int Show(IWidget& widget, const Core::C2DPoint& position);
    // Pops the menu up at the screen position (framework coordinates: the top left of the main screen, as the
    // mouse position is given) over the view; returns after the menu has closed, with the chosen item's index
    // (-1 when the menu was dismissed). The index of an item chosen in a sub-menu is not this menu's: -1.
    int ShowInView(NSView* view, const Core::C2DPoint& position);

private:
    int m_ChosenIndex;
};

} // namespace GUI
} // namespace Zolva
