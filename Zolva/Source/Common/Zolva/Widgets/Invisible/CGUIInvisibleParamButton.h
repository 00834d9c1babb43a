#pragma once

#include "Zolva/Graphics/Drawers/C2DEmptyGraphics.h"
#include "Zolva/Widgets/Buttons/TGUIParamButton.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The invisible parameter button (INVISIBLE_PARAM_BUTTON): a bare rectangle of the skin that steps a parameter to
// its next position at each click, like the image parameter button (CButtonUserControl), but draws nothing; the
// whole rectangle is hit. Takes the keyboard focus when the pointer enters it. Built on the skin model's
// placeholder parameter and connected later through its parameter control. GUI thread only.
class CGUIInvisibleParamButton : public TGUIParamButton<Graphics::C2DEmptyGraphics>
{
public:
    explicit CGUIInvisibleParamButton(Objects::ICaptureParam& placeholder);
    ~CGUIInvisibleParamButton() override;

    Graphics::C2DEmptyGraphics& GetEmptyGraphics() { return GetDrawer(); }
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
