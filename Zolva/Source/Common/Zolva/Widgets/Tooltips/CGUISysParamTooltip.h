#pragma once

#include "Zolva/Core/CoreUtilities/TRefHolder.h"
#include "Zolva/DataModel/Controls/CParamTextViewer.h"
#include "Zolva/GUI/Widgets/CTooltipBase.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The parameter tooltip (PARAM_TOOLTIP): the platform's tooltip over the widget it is attached to, showing a
// parameter's value as text, read at the moment it shows (so a tooltip over a knob shows the value the knob was
// turned to). The text viewer is held first: it exists before the tooltip refers to its text and goes after it.
// Built on the skin model's placeholder parameter and connected later through the viewer; the parameter is never
// owned. GUI thread only.
class CGUISysParamTooltip : public Core::TRefHolder<Controls::CParamTextViewer, 0>, public GUI::Widgets::CTooltipBase
{
public:
    // The balloon style is taken and, like the tooltip's colours and timing, left to the platform.
    CGUISysParamTooltip(Objects::IConstCaptureParam& placeholder, bool balloon);
    ~CGUISysParamTooltip() override;

    Controls::CParamTextViewer& GetTextViewer() { return GetHeld(); }
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
