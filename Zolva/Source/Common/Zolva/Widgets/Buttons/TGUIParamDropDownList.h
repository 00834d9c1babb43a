#pragma once

#include "Zolva/Core/CoreUtilities/TRefHolder.h"
#include "Zolva/Widgets/Buttons/CDropDownListButtonAction.h"
#include "Zolva/Widgets/Buttons/CSkinParamDropDownUserControl.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// A menu button over an action button (TActionButton, built on an action): the action is the button's own
// CDropDownListButtonAction, so a click released over it (or Return released) pops up the menu of the parameter's
// positions; the arrows and '+' / '-' step the parameter and the right button resets it
// (CSkinParamDropDownUserControl, in front of the action button's control). The action is held first, so it
// exists before the action button is built on it and goes after it. Built on the skin model's placeholder
// parameter and connected later through the action's parameter control. GUI thread only.
template <class TActionButton>
class TGUIParamDropDownList : public Core::TRefHolder<CDropDownListButtonAction, 0>, public TActionButton
{
public:
    explicit TGUIParamDropDownList(Objects::ICaptureParam& placeholder)
        : Core::TRefHolder<CDropDownListButtonAction, 0>(placeholder), TActionButton(GetHeld()),
          m_DropDownControl(&this->GetUserControl(), &this->GetUserControl(), GetHeld().GetParamControl())
    {
        GetHeld().SetOwner(this);
    }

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
