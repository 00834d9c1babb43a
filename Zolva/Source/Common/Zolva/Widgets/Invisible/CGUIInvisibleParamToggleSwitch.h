#pragma once

#include "Zolva/DataModel/Controls/CParamControl.h"
#include "Zolva/Widgets/CPushableWidgetState.h"
#include "Zolva/Widgets/Switches/CToggleSwitchUserControl.h"
#include "Zolva/Graphics/Drawers/C2DEmptyGraphics.h"
#include "Zolva/GUI/LightWidgets/CLightWidget.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The invisible toggle switch (INVISIBLE_PARAM_TOGGLE_SWITCH): a bare rectangle of the skin that holds a
// parameter at the end of its range while pressed and returns it to the start when let go, like the image toggle
// switch (CToggleSwitchUserControl), but draws nothing; the whole rectangle is hit. Two positions until the skin
// says otherwise. Takes the keyboard focus when the pointer enters it. GUI thread only.
class CGUIInvisibleParamToggleSwitch : public GUI::CLightWidget
{
public:
    explicit CGUIInvisibleParamToggleSwitch(Objects::ICaptureParam& placeholder);
    ~CGUIInvisibleParamToggleSwitch() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_Drawer; }
    GUI::IMouseTarget* GetMouseTarget() override { return &m_UserControl; }
    GUI::IKeyboardTarget* GetKeyboardTarget() override { return &m_UserControl; }

    Controls::CParamControl& GetParamControl() { return m_Control; }
    CPushableWidgetState& GetPushableState() { return m_State; }
    Graphics::C2DEmptyGraphics& GetEmptyGraphics() { return m_Drawer; }
    CToggleSwitchUserControl& GetUserControl() { return m_UserControl; }

private:
    Controls::CParamControl m_Control;
    CPushableWidgetState m_State;
    Graphics::C2DEmptyGraphics m_Drawer;
    CToggleSwitchUserControl m_UserControl;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
