#pragma once

#include "Zolva/DataModel/Controls/CParamControl.h"
#include "Zolva/Widgets/CPushableWidgetState.h"
#include "Zolva/Widgets/Switches/CToggleSwitchUserControl.h"
#include "Zolva/Graphics/GUIWidgets/CPushableImageWidgetGraphics.h"
#include "Zolva/GUI/LightWidgets/CLightWidget.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The image toggle switch (IMAGE_PARAM_TOGGLE_SWITCH), a momentary switch: the parameter is at the end of its
// range while the switch is held down and back at its start once released (CToggleSwitchUserControl), shown with
// one image per look (CPushableImageWidgetGraphics). Two positions until the skin says otherwise. Takes the
// keyboard focus when the pointer enters it. Built on the skin model's placeholder parameter and connected later
// through its parameter control; the parameter is never owned. GUI thread only.
class CGUIImageParamToggleSwitch : public GUI::CLightWidget
{
public:
    explicit CGUIImageParamToggleSwitch(Objects::ICaptureParam& placeholder);
    ~CGUIImageParamToggleSwitch() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_Drawer; }
    GUI::IMouseTarget* GetMouseTarget() override { return &m_UserControl; }
    GUI::IKeyboardTarget* GetKeyboardTarget() override { return &m_UserControl; }

    Controls::CParamControl& GetParamControl() { return m_Control; }
    CPushableWidgetState& GetPushableState() { return m_State; }
    CPushableImageWidgetGraphics& GetImageGraphics() { return m_Drawer; }
    CToggleSwitchUserControl& GetUserControl() { return m_UserControl; }

private:
    Controls::CParamControl m_Control;
    CPushableWidgetState m_State;
    CPushableImageWidgetGraphics m_Drawer;
    CToggleSwitchUserControl m_UserControl;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
