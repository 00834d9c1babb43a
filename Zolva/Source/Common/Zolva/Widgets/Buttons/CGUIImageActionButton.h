#pragma once

#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/DataModel/Controls/CActionControl.h"
#include "Zolva/Widgets/Buttons/CActionButtonUserControl.h"
#include "Zolva/Widgets/CPushableWidgetState.h"
#include "Zolva/Graphics/GUIWidgets/CPushableImageWidgetGraphics.h"
#include "Zolva/GUI/LightWidgets/CLightWidget.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The image action button (IMAGE_ACTION_BUTTON): runs a model action when clicked (CActionButtonUserControl) and
// shows one image per look (CPushableImageWidgetGraphics). The widget's enabled flag follows the connected
// action's enabled state, from construction on and at every change or reconnection, so a disabled action shows
// the "_disabled" image and the button runs nothing. Takes the keyboard focus when the pointer enters it. The
// action is never owned: the skin model's placeholder action at first, connected later through the action
// control. GUI thread only.
class CGUIImageActionButton : public GUI::CLightWidget
{
public:
    explicit CGUIImageActionButton(Objects::IConstAction& action);
    // Stops following the action's enabled state, then leaves the drawer.
    ~CGUIImageActionButton() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_Drawer; }
    GUI::IMouseTarget* GetMouseTarget() override { return &m_UserControl; }
    GUI::IKeyboardTarget* GetKeyboardTarget() override { return &m_UserControl; }

    Controls::CActionControl& GetActionControl() { return m_ActionControl; }
    CPushableWidgetState& GetPushableState() { return m_State; }
    CPushableImageWidgetGraphics& GetImageGraphics() { return m_Drawer; }
    CActionButtonUserControl& GetUserControl() { return m_UserControl; }

private:
    void OnActionEnabledChanged();

    Controls::CActionControl m_ActionControl;
    CPushableWidgetState m_State;
    CPushableImageWidgetGraphics m_Drawer;
    CActionButtonUserControl m_UserControl;
    Core::TCommand<CGUIImageActionButton> m_EnableRelay;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
