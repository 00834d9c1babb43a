#pragma once

#include "Zolva/Widgets/Buttons/TGUIParamDropDownList.h"
#include "Zolva/Widgets/Invisible/CGUIInvisibleActionButton.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The invisible menu button (INVISIBLE_PARAM_MENU_BUTTON): the menu button over an invisible action button; the
// whole rectangle is hit and nothing is drawn.
class CGUIInvisibleParamDropDownList : public TGUIParamDropDownList<CGUIInvisibleActionButton>
{
public:
    explicit CGUIInvisibleParamDropDownList(Objects::ICaptureParam& placeholder) : TGUIParamDropDownList(placeholder) {}
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
