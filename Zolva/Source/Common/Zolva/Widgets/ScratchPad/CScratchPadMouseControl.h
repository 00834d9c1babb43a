#pragma once

#include "Zolva/Widgets/CParamControlGroup.h"
#include "Zolva/Widgets/TParamDragMouseControl.h"
#include "Zolva/Widgets/WidgetsForward.h"

namespace Zolva
{
namespace DataModel
{
namespace GUIWidgets
{

// The mouse control of the XYZ scratch pad and the image joystick: a
// left-button drag moves x (left to right) and y (bottom to top) relative to
// where the drag segment started, the pixel range of each being the travel of
// its whole range (40 by default); Shift makes both ten times finer (their fine
// ratio) and continues from the current values when pressed or let go in
// mid-drag. The wheel moves z (one position per notch on a stepped parameter,
// else 1 / z range per notch). The reset modifier with a left press and the
// right button reset all three; the double click opens the fine edit dialog of
// z when z is enabled. A range of 0 stops that axis.
//
// Every event is passed on to the next target after handling. The widget and
// the controls are the widget's members and outlive this control; the dialog it
// opened is owned and deleted with it. GUI thread only.
class CScratchPadMouseControl : public TParamDragMouseControl<CScratchPadMouseControl>
{
public:
    CScratchPadMouseControl(GUI::IMouseTarget* next, GUI::ILightWidget& widget, Controls::CParamControl& x,
                            Controls::CParamControl& y, Controls::CParamControl& z);
    ~CScratchPadMouseControl() override;

    void OnLeftButtonUp(const GUI::IMouseEvent& event) override;
    void OnMouseWheel(const GUI::IMouseWheelEvent& event) override;

    // Pixels of travel (wheel notches for z) for the whole range of each axis;
    // the getters round to int.
    void SetXPixelRange(double range) { m_XRange = range; }
    void SetYPixelRange(double range) { m_YRange = range; }
    void SetZPixelRange(double range) { m_ZRange = range; }
    int GetXPixelRange() const;
    int GetYPixelRange() const;
    int GetZPixelRange() const;
    double GetXRange() const { return m_XRange; }
    double GetYRange() const { return m_YRange; }
    double GetZRange() const { return m_ZRange; }
    // Whether the double click opens the fine edit dialog of z (default true).
    void SetZEnabled(bool enabled) { m_ZEnabled = enabled; }
    bool IsZEnabled() const { return m_ZEnabled; }

private:
    friend class TParamDragMouseControl<CScratchPadMouseControl>;
    void BeginDrag(const GUI::IMouseEvent& event);
    void SetFineModeFrom(bool shift);
    bool IsFine() const;
    void RestartSegment();
    void DragBy(int right, int up);
    Controls::CParamControl* GetFineEditControl() { return m_ZEnabled ? &m_Z : nullptr; }

    Controls::CParamControl& m_X;
    Controls::CParamControl& m_Y;
    Controls::CParamControl& m_Z;
    // x and y, which a drag moves.
    CParamControlGroup m_Plane;
    double m_StartX;
    double m_StartY;
    double m_XRange;
    double m_YRange;
    double m_ZRange;
    bool m_ZEnabled;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
