#pragma once

#include "Zolva/Widgets/SystemWidgets/CGUISysParamFineEditDialog.h"
#include "Zolva/GUI/Input/CKeyboardTarget.h"
#include "Zolva/Widgets/WidgetsForward.h"

#include <memory>

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The keyboard control of knobs and parameter text controls: Up and Right (and '+') step the parameter up, Down
// and Left (and '-') down, Page Up and Page Down by the control's coarse ratio (5) of steps; '+' and '-' follow a
// reversed configuration. A step is one position of a stepped parameter, or 1 / pixel range of a continuous one
// (a tenth of that with Shift). A key press begins the gesture and its release ends it, so the auto-repeat of a
// held key steps many times inside one gesture. 'd' or 'D' resets without a gesture bracket; 'e' or 'E' opens
// the fine edit dialog at the widget's screen position.
//
// Every event is passed on to the next target after handling. The widget and the control outlive this control;
// the dialog it opened is owned and deleted with it. GUI thread only.
class CParamKnobKeyboardControl : public GUI::CKeyboardTarget
{
public:
    CParamKnobKeyboardControl(GUI::IKeyboardTarget* next, GUI::ILightWidget& widget, Controls::CParamControl& control);
    ~CParamKnobKeyboardControl() override;

    CParamKnobKeyboardControl(const CParamKnobKeyboardControl&) = delete;
    CParamKnobKeyboardControl& operator=(const CParamKnobKeyboardControl&) = delete;

    // '+', '-', 'D', 'E', 'd', 'e', Shift, the arrows, Page Up and Page Down; otherwise the next target's answer.
    bool WantsKeyEvent(const GUI::IKeyEvent& event) override;
    void OnKeyDown(const GUI::IKeyEvent& event) override;
    // Ends the gesture on the release of a key that began one (the steps: arrows, pages, '+' and '-').
    void OnKeyUp(const GUI::IKeyEvent& event) override;

    void SetPixelRange(double pixelRange) { m_PixelRange = pixelRange; }
    double GetPixelRange() const { return m_PixelRange; }
    // The dialog opened last, or null.
    CGUISysParamFineEditDialog* GetFineEditDialog() const { return m_Dialog.get(); }

private:
    static bool IsOwnKey(const GUI::IKeyEvent& event);
    static bool IsStepKey(const GUI::IKeyEvent& event);
    // Begins the gesture and moves by the given number of steps (each multiplied by the factor).
    void Step(double steps, double factor);

    Controls::CParamControl& m_Control;
    double m_PixelRange;
    std::unique_ptr<CGUISysParamFineEditDialog> m_Dialog;
    GUI::ILightWidget& m_Widget;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
