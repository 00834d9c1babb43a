/*
 * Works out how far a notch or key step moves a parameter control and writes the new normalized
 * position. GetPositionStep sorts controls by its result: positive for stepped, zero for a single
 * position, negative for continuous. MoveByNotches and StepInGesture branch on that, and only the
 * continuous case uses the pixel range and the fine factor.
 */
#include "Zolva/Widgets/Knobs/ParamKnob.h"

#include "Zolva/DataModel/Controls/CParamControl.h"
#include "Zolva/Widgets/SkinWidget.h"
#include "Zolva/Widgets/SystemWidgets/CGUISysParamFineEditDialog.h"
#include "Zolva/Widgets/SystemWidgets/FineEditDialog.h"
#include "Zolva/GUI/Core/Events/IKeyEvent.h"
#include "Zolva/GUI/LightWidgets/ILightWidget.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {
namespace ParamKnob {

double GetFineFactor(const Controls::CParamControl& control)
{
    const int ratio = control.GetFineRatio();
    return control.IsFineMode() && ratio > 0 ? 1.0 / ratio : 1.0;
}

double GetPositionStep(const Controls::CParamControl& control)
{
    const double count = control.GetVisiblePositionsCount();
    // Written as a negated comparison so that NaN would also count as continuous.
    if (!(count > 0.0))
        return -1.0;
    // Five positions have four gaps, so each step is 0.25.
    return count > 1.0 ? 1.0 / (count - 1.0) : 0.0;
}

void MoveByNotches(Controls::CParamControl& control, int notches, double range)
{
    const double step = GetPositionStep(control);
    double change = 0.0;
    if (step >= 0.0)
        change = notches * step;
    else if (range != 0.0)
        change = GetFineFactor(control) * notches / range;
    if (step != 0.0)
        control.SetNormalizedValue(control.GetPosition() + change);
}

void StepInGesture(Controls::CParamControl& control, double steps, double range, double factor)
{
    // Begun even when a single position writes nothing, as the caller ends the capture on key
    // release without knowing whether a value was written.
    control.BeginCapture();
    const double base = control.GetPosition();
    const double positionStep = GetPositionStep(control);
    double step = positionStep;
    if (step < 0.0)
        step = range != 0.0 ? GetFineFactor(control) / range : 0.0;
    if (positionStep != 0.0)
        control.SetNormalizedValue(base + steps * step * factor);
}

void OpenFineEditDialog(std::unique_ptr<CGUISysParamFineEditDialog>& dialog, Controls::CParamControl& control,
                        GUI::ILightWidget& widget, const Core::C2DPoint& screenPoint)
{
    // The old dialog is destroyed before the new one is built, so the two never exist together. If
    // Open fails, the new dialog is deleted on return and the caller's pointer stays null.
    dialog.reset();
    std::unique_ptr<CGUISysParamFineEditDialog> opened(new CGUISysParamFineEditDialog(control));
    if (FineEditDialog::Open(*opened, widget, screenPoint))
        dialog = std::move(opened);
}

int GetKeyCharacter(const GUI::IKeyEvent& event)
{
    return event.GetKeyCode() == static_cast<GUI::EKeyCode>(SkinWidget::KeyCharacter) ? event.GetCharacter() : -1;
}

} // namespace ParamKnob
} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
