/*
 * Binds a text field to a parameter through the text control held in the first base.
 */
#include "Zolva/Widgets/SystemWidgets/CGUISysParamTextEditBox.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CGUISysParamTextEditBox::CGUISysParamTextEditBox(Objects::ICaptureParam& param)
    : Core::TRefHolder<Controls::CParamTextControl, 0>(param), GUI::Widgets::CTextEditBoxBase(m_Held)
{
    // Typing 12 therefore does not write 1 on the way.
    SetNotifyOnTextChange(false);
}

CGUISysParamTextEditBox::~CGUISysParamTextEditBox() {}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
