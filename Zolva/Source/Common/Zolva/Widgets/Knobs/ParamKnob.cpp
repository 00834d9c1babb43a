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
    if (!(count > 0.0))
        return -1.0;
    return count > 1.0 ? 1.0 / (count - 1.0) : 0.0;
}

void OpenFineEditDialog(std::unique_ptr<CGUISysParamFineEditDialog>& dialog, Controls::CParamControl& control,
                        GUI::ILightWidget& widget, const Core::C2DPoint& screenPoint)
{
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
