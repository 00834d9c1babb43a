#pragma once

#include "Zolva/Core/Core/Events/TIConnect.h"
#include "Zolva/DataModel/Controls/CBaseParamTextViewer.h"
#include "Zolva/DataModel/Controls/IParamTextControl.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"

namespace Zolva {
namespace DataModel {
namespace Controls {

// The text control of parameter text fields and edit boxes: a parameter text viewer that sets the parameter
// from typed text. SetValue shows the typed text, parses it with the converter (the descriptor's own
// value-to-text first, the number parser second), limits a parsed value to the descriptor's range and sets it on
// the parameter, notifies text changed, then shows the text of the parameter's value again (notifying when that
// differs). Text that does not parse leaves the parameter alone.
//
// Gestures go straight to the parameter; the control has no gesture state of its own beyond remembering whether
// the gesture under way on the parameter is one it began. EndCapture ends only such a gesture: an edit typed while
// someone else holds the parameter (the fine edit dialog, which holds it from its opening to its closing) leaves
// that gesture alone. A control destroyed or connected to another parameter during its own gesture ends it first,
// so a host never sees the parameter left touched.
//
// Not synchronised: used on the thread that notifies the parameter. The parameter must outlive the control or be
// replaced with Connect before it dies.
class CParamTextControl : public CBaseParamTextViewer,
                          public virtual IParamTextControl,
                          public virtual Core::TIConnect<Objects::ICaptureParam>
{
public:
    explicit CParamTextControl(Objects::ICaptureParam& param);
    ~CParamTextControl() override;

    // Ends the gesture this control began on the current parameter, then moves to the parameter.
    void Connect(Objects::ICaptureParam& param) override;
    void BeginCapture() override;
    // Null is taken as "".
    void SetValue(const char* text) override;
    // Ends the parameter's gesture when this control began it; nothing otherwise.
    void EndCapture() override;
    virtual Objects::ICaptureParam& GetControlledParam() const;

protected:
    void OnParamEndCapture() override;

private:
    // The read-only face would leave the controlled parameter behind: moving goes through Connect.
    using CBaseParamTextViewer::SetParam;

    void EndOwnGesture();

    Objects::ICaptureParam* m_pControlledParam;
    // True from a BeginCapture that started the parameter's gesture until that gesture ends.
    bool m_GestureBegun;
};

} // namespace Controls
} // namespace DataModel
} // namespace Zolva
