/*
 * Builds an image button on an action it holds itself, then chains a parameter control in front of
 * the button's own control, and names itself the popup's owner.
 */
#include "Zolva/Widgets/Buttons/CGUIImageParamDropDownList.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CGUIImageParamDropDownList::CGUIImageParamDropDownList(Objects::ICaptureParam& placeholder)
    : Core::TRefHolder<CDropDownListButtonAction, 0>(placeholder),
      CGUIImageActionButton(GetHeld()),
      m_DropDownControl(&GetUserControl(), &GetUserControl(), GetHeld().GetParamControl())
{
    GetHeld().SetOwner(this);
}

CGUIImageParamDropDownList::~CGUIImageParamDropDownList() = default;

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
