#pragma once

#include "Zolva/DataModel/Controls/CParamControl.h"
#include "Zolva/Widgets/Buttons/CButtonUserControl.h"
#include "Zolva/Widgets/CPushableWidgetState.h"
#include "Zolva/Widgets/Knobs/CParamKnobGraphics.h"
#include "Zolva/GUI/LightWidgets/CLightWidget.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The image parameter button (IMAGE_PARAM_BUTTON): steps a parameter to its next position at each click
// (CButtonUserControl) and shows it as a frame of a film strip per look (CParamKnobGraphics), two frames (an
// off/on switch) until SetImagesCount says otherwise. Takes the keyboard focus when the pointer enters it. Built
// on the skin model's placeholder parameter and connected later through its parameter control; the parameter is
// never owned. GUI thread only.
class CGUIImageParamButton : public GUI::CLightWidget
{
public:
    explicit CGUIImageParamButton(Objects::ICaptureParam& placeholder);
    ~CGUIImageParamButton() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_Drawer; }
    GUI::IMouseTarget* GetMouseTarget() override { return &m_UserControl; }
    GUI::IKeyboardTarget* GetKeyboardTarget() override { return &m_UserControl; }

    // Whether a click after the last position goes back to the first (default true).
    void SetLoop(bool loop) { m_UserControl.SetLoop(loop); }
    bool GetLoop() const { return m_UserControl.GetLoop(); }

    Controls::CParamControl& GetParamControl() { return m_Control; }
    CPushableWidgetState& GetPushableState() { return m_State; }
    CParamKnobGraphics& GetKnobGraphics() { return m_Drawer; }
    CButtonUserControl& GetUserControl() { return m_UserControl; }

private:
    Controls::CParamControl m_Control;
    CPushableWidgetState m_State;
    CParamKnobGraphics m_Drawer;
    CButtonUserControl m_UserControl;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
