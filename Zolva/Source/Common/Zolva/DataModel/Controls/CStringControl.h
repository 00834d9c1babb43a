#pragma once

#include "Zolva/Core/Core/Events/TIConnect.h"
#include "Zolva/DataModel/Controls/CBaseStringViewer.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureString.h"

namespace Zolva {
namespace DataModel {
namespace Controls {

// The string control of editable text fields and text edit boxes: a string viewer (see CBaseStringViewer) that
// writes the controlled string and brackets the user's edits as gestures on it. Its capture events and flag report
// the gesture made through it; BeginCapture and EndCapture notify the control's event first, then bracket the
// string. A control that is destroyed, or connected to another string, while its gesture is under way ends that
// gesture first, so the string is never left captured by a control that is gone.
class CStringControl : public CBaseStringViewer,
                       public virtual Objects::ICaptureString,
                       public virtual Core::TIConnect<Objects::ICaptureString>
{
public:
    explicit CStringControl(Objects::ICaptureString& string);
    // Ends the control's own gesture when one is under way.
    ~CStringControl() override;

    // Writes the controlled string; the viewer's value-changed event follows only when the string reports a change.
    void SetValue(const char* text) override;
    void BeginCapture() override;
    void EndCapture() override;
    // Ends the control's own gesture on the current string first, then controls and follows the new one.
    void Connect(Objects::ICaptureString& string) override;

    Objects::ICaptureString& GetControlledString() const { return *m_pControlledString; }

private:
    // The read-only face would leave the controlled string behind: moving goes through Connect.
    using CBaseStringViewer::SetString;

    Objects::ICaptureString* m_pControlledString;
};

} // namespace Controls
} // namespace DataModel
} // namespace Zolva
