#pragma once

#include "Zolva/Widgets/Knobs/CParamKnobMouseControl.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {
class CSkinParamLinearSliderGraphics;

// The mouse control of the image slider: the knob's (CParamKnobMouseControl) with one difference, a left press
// outside the thumb first jumps the parameter to the pressed point of the background's active range (between
// its margins), inside the press's gesture, and then drags from there. A press on the thumb grabs it without
// a jump, and a press with the reset modifier resets as on the knob. An active length of 0 or less jumps to 0.
//
// The drawer is the slider's and outlives this control. GUI thread only.
class CParamSliderMouseTarget : public CParamKnobMouseControl
{
public:
    CParamSliderMouseTarget(GUI::IMouseTarget* next, GUI::ILightWidget& widget, CPushableWidgetState& state,
                            Controls::CParamControl& control, CSkinParamLinearSliderGraphics& drawer);
    ~CParamSliderMouseTarget() override;

    void OnLeftButtonDown(const GUI::IMouseEvent& event) override;

private:
    // The position of a point of the widget on the background's active range (not held to 0 ... 1).
    double GetPointPosition(const Core::C2DPoint& point) const;

    Controls::CParamControl& m_SliderControl;
    CSkinParamLinearSliderGraphics& m_Drawer;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
