#pragma once

#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/DataModel/Controls/CParamControl.h"
#include "Zolva/Widgets/CPushableWidgetState.h"
#include "Zolva/Widgets/Knobs/CParamKnobKeyboardControl.h"
#include "Zolva/Widgets/Sliders/CParamSliderMouseTarget.h"
#include "Zolva/Widgets/Sliders/CSkinParamLinearSliderGraphics.h"
#include "Zolva/GUI/LightWidgets/CLightWidget.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The image slider (IMAGE_PARAM_SLIDER): a linear fader whose background fills up to the parameter's position
// and whose thumb sits at the position, in four looks (disabled, normal, focused, mouse over). Edits the
// parameter with the knob's mouse and keyboard controls, except that a press outside the thumb first jumps to
// the pressed point (CParamSliderMouseTarget) and that the pixel range of drags and keys is the active length of
// the background (between its margins), so that the thumb follows the pointer. The range follows every size
// change of the background and so replaces one set with SetPixelRange. Takes the keyboard focus when the pointer
// enters it. Built on the skin model's placeholder parameter and connected later through its parameter control;
// the parameter is never owned. GUI thread only.
class CSkinLinearParamSlider : public GUI::CLightWidget
{
public:
    explicit CSkinLinearParamSlider(Objects::ICaptureParam& placeholder);
    // Leaves the drawer first; the user controls delete the dialogs they opened.
    ~CSkinLinearParamSlider() override;

    Graphics::I2DGraphics* GetGraphics() override { return &m_Drawer; }
    GUI::IMouseTarget* GetMouseTarget() override { return &m_MouseControl; }
    GUI::IKeyboardTarget* GetKeyboardTarget() override { return &m_KeyboardControl; }

    // True: a horizontal bar dragged left and right; false (default): vertical, dragged up and down.
    void SetHorizontal(bool horizontal);
    // The pixels of travel for the whole range, for dragging and for the continuous key steps, until the next
    // size change of the background.
    void SetPixelRange(int pixelRange);
    // Sets the pixel range to the background's active length (its length along the axis less both margins; at
    // least 0).
    virtual void UpdatePixelRange();

    Controls::CParamControl& GetParamControl() { return m_Control; }
    CPushableWidgetState& GetPushableState() { return m_State; }
    CSkinParamLinearSliderGraphics& GetSliderGraphics() { return m_Drawer; }
    CParamSliderMouseTarget& GetMouseControl() { return m_MouseControl; }
    CParamKnobKeyboardControl& GetKeyboardControl() { return m_KeyboardControl; }

private:
    Controls::CParamControl m_Control;
    CPushableWidgetState m_State;
    CSkinParamLinearSliderGraphics m_Drawer;
    CParamSliderMouseTarget m_MouseControl;
    CParamKnobKeyboardControl m_KeyboardControl;
    Core::TCommand<CSkinLinearParamSlider> m_OnBackgroundSize;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
