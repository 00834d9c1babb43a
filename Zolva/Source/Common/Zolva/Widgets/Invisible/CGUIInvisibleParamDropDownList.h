#pragma once

#include "Zolva/Core/CoreUtilities/TRefHolder.h"
#include "Zolva/Widgets/Buttons/CDropDownListButtonAction.h"
#include "Zolva/Widgets/Buttons/CSkinParamDropDownUserControl.h"
#include "Zolva/Widgets/Invisible/CGUIInvisibleActionButton.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The invisible menu button (INVISIBLE_PARAM_MENU_BUTTON): an invisible action button whose action is its own
// CDropDownListButtonAction, so a click released inside the rectangle (or Return released) pops up the menu of
// the parameter's positions; the arrows and '+' / '-' step the parameter and the right button resets it
// (CSkinParamDropDownUserControl, in front of the action button's control). Draws nothing. The action is held
// first, so it exists before the button is built on it and goes after it. GUI thread only.
class CGUIInvisibleParamDropDownList : public Core::TRefHolder<CDropDownListButtonAction, 0>,
                                       public CGUIInvisibleActionButton
{
public:
    explicit CGUIInvisibleParamDropDownList(Objects::ICaptureParam& placeholder);
    ~CGUIInvisibleParamDropDownList() override;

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
