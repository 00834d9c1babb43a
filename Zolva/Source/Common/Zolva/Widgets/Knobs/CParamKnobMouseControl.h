#pragma once

#include "Zolva/Widgets/TParamDragMouseControl.h"
#include "Zolva/Widgets/WidgetsForward.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The mouse control of knobs, sliders and parameter text controls: a left-button drag turns the parameter (up or
// right increases it; the pixel range is the travel of the whole range, 60 by default), Shift makes it ten times
// finer (the fine ratio) and continues from the current value when pressed or released in mid-drag, the wheel
// moves one position per notch on a stepped parameter, the reset modifier with a left click and the right button
// reset the value, and a double click opens the fine edit dialog at the click. Every change is inside a gesture
// of the control: press to release, one wheel notch, right press to right release.
//
// Every event is passed on to the next target after handling. The widget, the state and the control are the
// widget's members and outlive this control; the dialog it opened is owned and deleted with it. GUI thread only.
class CParamKnobMouseControl : public TParamDragMouseControl<CParamKnobMouseControl>
{
public:
    CParamKnobMouseControl(GUI::IMouseTarget* next, GUI::ILightWidget& widget, CPushableWidgetState& state,
                           Controls::CParamControl& control);
    ~CParamKnobMouseControl() override;

    // The fine mode follows Shift at every press, a reset's included.
    void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
    void OnLeftButtonUp(const GUI::IMouseEvent& event) override;
    void OnMouseWheel(const GUI::IMouseWheelEvent& event) override;

    // Pixels of travel for the whole range; 0 switches dragging and the continuous wheel off.
    void SetPixelRange(double pixelRange) { m_PixelRange = pixelRange; }
    double GetPixelRange() const { return m_PixelRange; }
    // True: drag left and right; false (default): up and down.
    void SetHorizontal(bool horizontal) { m_Horizontal = horizontal; }
    bool IsHorizontal() const { return m_Horizontal; }

private:
    friend class TParamDragMouseControl<CParamKnobMouseControl>;
    void BeginDrag(const GUI::IMouseEvent& event);
    void SetFineModeFrom(bool shift);
    bool IsFine() const;
    void RestartSegment();
    void DragBy(int right, int up);
    Controls::CParamControl* GetFineEditControl() { return &m_Control; }

    Controls::CParamControl& m_Control;
    CPushableWidgetState& m_State;
    double m_StartPosition;
    double m_PixelRange;
    bool m_Horizontal;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
