#pragma once

#include "Zolva/Widgets/SystemWidgets/CGUISysParamFineEditDialog.h"
#include "Zolva/GUI/Input/CKeyboardTarget.h"
#include "Zolva/Widgets/CParamControlGroup.h"
#include "Zolva/Widgets/WidgetsForward.h"

#include <memory>

namespace Zolva
{
namespace DataModel
{
namespace GUIWidgets
{

// The keyboard control of the XYZ scratch pad and the image joystick: Up and
// Down step y, Left and Right step x, Page Up and Page Down step y by the
// control's coarse ratio (5) of steps, '+' and '-' step z (following a reversed
// configuration). A step is one position of a stepped parameter, or 1 / the
// axis range of a continuous one (divided by the fine ratio with Shift; none
// with a range of 0). A key press begins the stepped control's gesture and the
// release ends the three, so the auto-repeat of a held key steps many times
// inside one gesture. 'd' or 'D' resets x, y and z without a gesture bracket;
// 'e' or 'E' opens the fine edit dialog of z at the widget's centre when z is
// enabled.
//
// Every event is passed on to the next target after handling. The widget and
// the controls outlive this control; the dialog it opened is owned and deleted
// with it. GUI thread only.
class CScratchPadKeyboardControl : public GUI::CKeyboardTarget
{
public:
    CScratchPadKeyboardControl(GUI::IKeyboardTarget* next, GUI::ILightWidget& widget, Controls::CParamControl& x,
                               Controls::CParamControl& y, Controls::CParamControl& z);
    ~CScratchPadKeyboardControl() override;

    CScratchPadKeyboardControl(const CScratchPadKeyboardControl&) = delete;
    CScratchPadKeyboardControl& operator=(const CScratchPadKeyboardControl&) = delete;

    // The arrows, Page Up, Page Down, '+', '-', 'D', 'E', 'd', 'e'; otherwise the
    // next target's answer.
    bool WantsKeyEvent(const GUI::IKeyEvent& event) override;
    void OnKeyDown(const GUI::IKeyEvent& event) override;
    void OnKeyUp(const GUI::IKeyEvent& event) override;

    void SetXPixelRange(double range) { m_XRange = range; }
    void SetYPixelRange(double range) { m_YRange = range; }
    void SetZPixelRange(double range) { m_ZRange = range; }
    double GetXRange() const { return m_XRange; }
    double GetYRange() const { return m_YRange; }
    double GetZRange() const { return m_ZRange; }
    // Whether 'E' opens the fine edit dialog of z (default true).
    void SetZEnabled(bool enabled) { m_ZEnabled = enabled; }
    bool IsZEnabled() const { return m_ZEnabled; }
    // The dialog opened last, or null.
    CGUISysParamFineEditDialog* GetFineEditDialog() const { return m_Dialog.get(); }

private:
    static bool IsScratchPadKey(const GUI::IKeyEvent& event);

    GUI::ILightWidget& m_Widget;
    Controls::CParamControl& m_X;
    Controls::CParamControl& m_Y;
    Controls::CParamControl& m_Z;
    CParamControlGroup m_Axes;
    double m_XRange;
    double m_YRange;
    double m_ZRange;
    bool m_ZEnabled;
    std::unique_ptr<CGUISysParamFineEditDialog> m_Dialog;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
