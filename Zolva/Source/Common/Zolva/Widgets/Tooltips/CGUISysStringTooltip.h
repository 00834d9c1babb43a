#pragma once

#include "Zolva/Core/CoreUtilities/TRefHolder.h"
#include "Zolva/DataModel/Controls/CStringViewer.h"
#include "Zolva/GUI/Widgets/CTooltipBase.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The string tooltip (TOOLTIP with a string): the platform's tooltip over the widget it is attached to, showing
// a model string's value as it is at the moment it shows. The string viewer is held first: it exists before the
// tooltip refers to its text and goes after it. Built on the skin model's placeholder string and connected later
// through the viewer; the string is never owned. GUI thread only.
class CGUISysStringTooltip : public Core::TRefHolder<Controls::CStringViewer, 0>, public GUI::Widgets::CTooltipBase
{
public:
    // The balloon style is taken and, like the tooltip's colours and timing, left to the platform.
    CGUISysStringTooltip(Objects::IConstCaptureString& placeholder, bool balloon);
    ~CGUISysStringTooltip() override;

    Controls::CStringViewer& GetStringViewer() { return GetHeld(); }
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
