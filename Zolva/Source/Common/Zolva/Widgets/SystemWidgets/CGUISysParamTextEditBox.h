#pragma once

#include "Zolva/Core/CoreUtilities/TRefHolder.h"
#include "Zolva/DataModel/Controls/CParamTextControl.h"
#include "Zolva/GUI/Widgets/CTextEditBoxBase.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The platform's one-line text field on one parameter: shows the parameter's value as text (by default the
// template "{text_value} {unit}") and sets the parameter from the typed text once the edit ends. Text that does
// not parse leaves the parameter alone and the field shows the value's text again; nothing is reported (a typing
// slip is no error). With notification on text change (a skin's "change_on_type") every keystroke that parses is
// applied, and the field shows the formatted value when the edit ends. Releasing Return notifies the return-key
// event.
//
// The text control is held first, so it exists before the field refers to it and goes after the field. The
// parameter is not owned and must outlive the widget (or be replaced through the text control's Connect). The
// owner creates the native view. GUI thread only.
class CGUISysParamTextEditBox : public Core::TRefHolder<Controls::CParamTextControl, 0>,
                                public GUI::Widgets::CTextEditBoxBase
{
public:
    // 75 x 23; writes once the edit ends.
    explicit CGUISysParamTextEditBox(Objects::ICaptureParam& param);
    ~CGUISysParamTextEditBox() override;

    Controls::CParamTextControl& GetParamTextControl() { return GetHeld(); }
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
