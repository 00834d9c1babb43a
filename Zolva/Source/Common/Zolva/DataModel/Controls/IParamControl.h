#pragma once

#include "Zolva/Core/Core/Capture/ICapture.h"
#include "Zolva/Core/Core/Flags/IEnable.h"
#include "Zolva/DataModel/Controls/IParamViewer.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"

namespace Zolva {
namespace DataModel {
namespace Controls {

// The writing half of a parameter widget: a parameter viewer that also sets the parameter from display
// positions, resets it to its default, brackets the user's gestures (BeginCapture and EndCapture mark the control
// captured and forward the bracket to the parameter, so the host sees touch and release) and offers a fine mode
// that multiplies the steps by the fine ratio. A disabled control ignores value changes but still brackets
// gestures. Used on the thread of its widget, which is the thread that notifies the parameter.
class IParamControl : public virtual IParamViewer, public virtual Core::ICapture, public virtual Core::IEnable
{
public:
    // Sets the parameter to the value at the position, limited to 0..1 first; nothing when disabled.
    virtual void SetNormalizedValue(double position) = 0;
    // Sets the parameter to its descriptor's default value; nothing when disabled.
    virtual void ResetToDefault() = 0;
    // Begin and end of the parameter-capture mirror only; the parameter itself is not touched.
    virtual void BeginParamCapture() = 0;
    virtual void EndParamCapture() = 0;
    virtual void SetFineMode(bool fine) = 0;
    virtual bool IsFineMode() const = 0;
    // At least 1.
    virtual void SetFineRatio(int ratio) = 0;
    virtual int GetFineRatio() const = 0;
    // The controlled parameter (the connected one, seen through its writable face), not owned.
    virtual Objects::ICaptureParam& GetControlledParam() const = 0;
    // How many visible steps a large keyboard step moves.
    virtual double GetCoarseRatio() const = 0;
};

} // namespace Controls
} // namespace DataModel
} // namespace Zolva
