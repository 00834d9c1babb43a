#pragma once

#include "Zolva/DataModel/Controls/CParamControl.h"
#include "Zolva/Widgets/CPushableWidgetState.h"
#include "Zolva/Widgets/Knobs/CParamKnobGraphics.h"
#include "Zolva/Widgets/Knobs/CParamKnobKeyboardControl.h"
#include "Zolva/Widgets/Knobs/CParamKnobMouseControl.h"
#include "Zolva/GUI/LightWidgets/CLightWidget.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The image knob (IMAGE_PARAM_KNOB): shows a parameter as one frame of a film strip per look and turns it by
// dragging, the wheel and keys (CParamKnobMouseControl, CParamKnobKeyboardControl). Takes the keyboard focus when
// the pointer enters it. Built on the skin model's placeholder parameter and connected later through its
// parameter control; the parameter is never owned. Two frames (two positions) until SetImagesCount says
// otherwise. GUI thread only.
class CGUIImageParamKnob : public GUI::CLightWidget
{
public:
    explicit CGUIImageParamKnob(Objects::ICaptureParam& placeholder);
    // Leaves the drawer first; the user controls delete the dialogs they opened.
    ~CGUIImageParamKnob() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_Drawer; }
    GUI::IMouseTarget* GetMouseTarget() override { return &m_MouseControl; }
    GUI::IKeyboardTarget* GetKeyboardTarget() override { return &m_KeyboardControl; }

    // True: drag left and right instead of up and down.
    void SetHorizontalDrag(bool horizontal);
    // The pixels of travel for the whole range, for dragging and for the continuous key steps.
    void SetPixelRange(int pixelRange);

    Controls::CParamControl& GetParamControl() { return m_Control; }
    CPushableWidgetState& GetPushableState() { return m_State; }
    CParamKnobGraphics& GetKnobGraphics() { return m_Drawer; }
    CParamKnobMouseControl& GetMouseControl() { return m_MouseControl; }
    CParamKnobKeyboardControl& GetKeyboardControl() { return m_KeyboardControl; }

private:
    Controls::CParamControl m_Control;
    CPushableWidgetState m_State;
    CParamKnobGraphics m_Drawer;
    CParamKnobMouseControl m_MouseControl;
    CParamKnobKeyboardControl m_KeyboardControl;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
