/*
 * Gives an invisible action button an action made from the placeholder parameter, and a drop-down
 * control that shares the button's user control and works on the action's parameter control.
 */
#include "Zolva/Widgets/Invisible/CGUIInvisibleParamDropDownList.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CGUIInvisibleParamDropDownList::CGUIInvisibleParamDropDownList(Objects::ICaptureParam& placeholder)
    : Core::TRefHolder<CDropDownListButtonAction, 0>(placeholder),
      CGUIInvisibleActionButton(GetHeld()),
      m_DropDownControl(&GetUserControl(), &GetUserControl(), GetHeld().GetParamControl())
{
    GetHeld().SetOwner(this);
}

CGUIInvisibleParamDropDownList::~CGUIInvisibleParamDropDownList() = default;

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
