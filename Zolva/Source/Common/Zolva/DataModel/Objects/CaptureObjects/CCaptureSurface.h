#pragma once

#include "Zolva/DataModel/Objects/CaptureObjects/CConstCaptureSurface.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureSurface.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// The live surface of skin and plug-in models: a CConstCaptureSurface that can be set and captured. Starts as
// z = (x + y) / 2; its creator configures the descriptor (GetSurfaceInfo) and then sets the first function. Not
// synchronised: used on its owner's thread; listeners run synchronously inside the operation that notifies.
class CCaptureSurface : public virtual CConstCaptureSurface, public virtual ICaptureSurface
{
public:
    CCaptureSurface();
    ~CCaptureSurface() override;

    // Holds a clone of the surface function, taken before the held one is released (so it may be the held one),
    // and notifies the value-changed event, always: there is no equality test. A function whose Clone gives null
    // is ignored.
    void SetValue(const Math::IBinaryFunction& function) override;
    using Core::CCapture::BeginCapture;
    using Core::CCapture::EndCapture;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
