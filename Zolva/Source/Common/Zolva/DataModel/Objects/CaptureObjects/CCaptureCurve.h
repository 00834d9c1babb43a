#pragma once

#include "Zolva/DataModel/Objects/CaptureObjects/CConstCaptureCurve.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureCurve.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// The live curve of skin and plug-in models: a CConstCaptureCurve that can be set and captured. Starts as y = x;
// its creator configures the descriptor (GetCurveInfo) and then sets the first function. Not synchronised: used
// on its owner's thread; listeners run synchronously inside the operation that notifies.
class CCaptureCurve : public virtual CConstCaptureCurve, public virtual ICaptureCurve
{
public:
    CCaptureCurve();
    ~CCaptureCurve() override;

    // Holds a clone of the function, taken before the held function is released (so it may be the held one),
    // and notifies the value-changed event, always: there is no equality test. A function whose Clone gives null
    // is ignored.
    void SetValue(const Math::IFunction& function) override;
    using Core::CCapture::BeginCapture;
    using Core::CCapture::EndCapture;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
