#pragma once

#include "Zolva/Widgets/Buttons/TGUIParamDropDownList.h"
#include "Zolva/Widgets/Buttons/CGUIImageActionButton.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The image menu button (IMAGE_PARAM_MENU_BUTTON): the menu button over an image action button.
class CGUIImageParamDropDownList : public TGUIParamDropDownList<CGUIImageActionButton>
{
public:
    explicit CGUIImageParamDropDownList(Objects::ICaptureParam& placeholder) : TGUIParamDropDownList(placeholder) {}
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
