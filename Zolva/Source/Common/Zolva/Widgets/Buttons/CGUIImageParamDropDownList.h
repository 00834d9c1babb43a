#pragma once

#include "Zolva/Core/CoreUtilities/TRefHolder.h"
#include "Zolva/Widgets/Buttons/CDropDownListButtonAction.h"
#include "Zolva/Widgets/Buttons/CGUIImageActionButton.h"
#include "Zolva/Widgets/Buttons/CSkinParamDropDownUserControl.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The image menu button (IMAGE_PARAM_MENU_BUTTON): an image action button whose action is its own
// CDropDownListButtonAction, so a click released over it (or Return released) pops up the menu of the
// parameter's positions; the arrows and '+' / '-' step the parameter and the right button resets it
// (CSkinParamDropDownUserControl, in front of the action button's control). The action is held first, so it
// exists before the action button is built on it and goes after it. Built on the skin model's placeholder
// parameter and connected later through the action's parameter control. GUI thread only.
class CGUIImageParamDropDownList : public Core::TRefHolder<CDropDownListButtonAction, 0>, public CGUIImageActionButton
{
public:
    explicit CGUIImageParamDropDownList(Objects::ICaptureParam& placeholder);
    ~CGUIImageParamDropDownList() override;

    GUI::IMouseTarget* GetMouseTarget() override { return &m_DropDownControl; }
    GUI::IKeyboardTarget* GetKeyboardTarget() override { return &m_DropDownControl; }

    CDropDownListButtonAction& GetDropDownAction() { return GetHeld(); }
    Controls::CParamControl& GetParamControl() { return GetHeld().GetParamControl(); }

private:
    CSkinParamDropDownUserControl m_DropDownControl;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
