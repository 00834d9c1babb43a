#pragma once

#include "Zolva/Widgets/Buttons/TGUIParamButton.h"
#include "Zolva/Widgets/Knobs/CParamKnobGraphics.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The image parameter button (IMAGE_PARAM_BUTTON): steps a parameter to its next position at each click
// (CButtonUserControl) and shows it as a frame of a film strip per look (CParamKnobGraphics), two frames (an
// off/on switch) until SetImagesCount says otherwise. Takes the keyboard focus when the pointer enters it. Built
// on the skin model's placeholder parameter and connected later through its parameter control; the parameter is
// never owned. GUI thread only.
class CGUIImageParamButton : public TGUIParamButton<CParamKnobGraphics>
{
public:
    explicit CGUIImageParamButton(Objects::ICaptureParam& placeholder);
    ~CGUIImageParamButton() override;

    CParamKnobGraphics& GetKnobGraphics() { return GetDrawer(); }
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
