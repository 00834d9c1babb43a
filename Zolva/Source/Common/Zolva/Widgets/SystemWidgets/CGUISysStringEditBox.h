#pragma once

#include "Zolva/Core/CoreUtilities/TRefHolder.h"
#include "Zolva/DataModel/Controls/CStringControl.h"
#include "Zolva/GUI/Widgets/CTextEditBoxBase.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The platform's one-line text field on one string: shows the string's value and writes the typed text into it
// unchanged, at every keystroke (the constructor's setting) or once the edit ends (a skin's box without
// "change_on_type"). Any text is accepted, the empty text included; nothing is reported. A change of the string
// while the user is not typing shows at once. Releasing Return notifies the return-key event.
//
// The string control is held first, so it exists before the field refers to it and goes after the field. The
// string is not owned and must outlive the widget (or be replaced through the string control's Connect). The
// owner creates the native view. GUI thread only.
class CGUISysStringEditBox : public Core::TRefHolder<Controls::CStringControl, 0>,
                             public GUI::Widgets::CTextEditBoxBase
{
public:
    // 75 x 23; writes at every keystroke.
    explicit CGUISysStringEditBox(Objects::ICaptureString& string);
    ~CGUISysStringEditBox() override;

    Controls::CStringControl& GetStringControl() { return GetHeld(); }
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
