#pragma once

#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/DataModel/Controls/CActionControl.h"
#include "Zolva/Widgets/Buttons/CActionButtonUserControl.h"
#include "Zolva/Widgets/CPushableWidgetState.h"
#include "Zolva/Graphics/Drawers/C2DEmptyGraphics.h"
#include "Zolva/GUI/LightWidgets/CLightWidget.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The invisible action button (INVISIBLE_ACTION_BUTTON): a bare rectangle of the skin that runs a model action
// when clicked, like the image action button, but draws nothing, so the skin's pictures underneath show through.
// The whole rectangle is hit (an empty drawer, transparent and mouse-sensitive, of the widget's size). The
// widget's enabled flag follows the action's: a disabled action disables the rectangle, which then runs nothing
// until the action is enabled again. Takes the keyboard focus when the pointer enters it. The action is never
// owned. GUI thread only.
class CGUIInvisibleActionButton : public GUI::CLightWidget
{
public:
    explicit CGUIInvisibleActionButton(Objects::IConstAction& action);
    // Stops following the action's enabled state, then leaves the drawer.
    ~CGUIInvisibleActionButton() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_Drawer; }
    GUI::IMouseTarget* GetMouseTarget() override { return &m_UserControl; }
    GUI::IKeyboardTarget* GetKeyboardTarget() override { return &m_UserControl; }

    // Enables the widget exactly while the action is enabled.
    void UpdateEnabled();

    Controls::CActionControl& GetActionControl() { return m_ActionControl; }
    CPushableWidgetState& GetPushableState() { return m_State; }
    Graphics::C2DEmptyGraphics& GetEmptyGraphics() { return m_Drawer; }
    CActionButtonUserControl& GetUserControl() { return m_UserControl; }

private:
    Controls::CActionControl m_ActionControl;
    CPushableWidgetState m_State;
    Graphics::C2DEmptyGraphics m_Drawer;
    CActionButtonUserControl m_UserControl;
    Core::TCommand<CGUIInvisibleActionButton> m_EnableListener;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
