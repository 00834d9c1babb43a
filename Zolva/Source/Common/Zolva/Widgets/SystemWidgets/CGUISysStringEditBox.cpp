/*
 * Binds a text field to a string through the string control held in the first base.
 */
#include "Zolva/Widgets/SystemWidgets/CGUISysStringEditBox.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CGUISysStringEditBox::CGUISysStringEditBox(Objects::ICaptureString& string)
    : Core::TRefHolder<Controls::CStringControl, 0>(string), GUI::Widgets::CTextEditBoxBase(m_Held)
{
    // Typing ab writes a, then ab.
    SetNotifyOnTextChange(true);
}

CGUISysStringEditBox::~CGUISysStringEditBox() {}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
