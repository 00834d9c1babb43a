#pragma once

#include "Zolva/DataModel/Objects/CaptureObjects/CConstCaptureCustomProperty.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureCustomProperty.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// The live custom property of skin and plug-in models: a CConstCaptureCustomProperty that can be set and
// captured. Starts with an empty value. Not synchronised: used on its owner's thread; listeners run
// synchronously inside the operation that notifies.
class CCaptureCustomProperty : public virtual CConstCaptureCustomProperty, public virtual ICaptureCustomProperty
{
public:
    CCaptureCustomProperty();
    ~CCaptureCustomProperty() override;

    // Holds a clone of the value, taken before the held value is released (so the value may be the held one),
    // and notifies the value-changed event, always: there is no equality test. A value whose Clone gives null is
    // ignored.
    void SetValue(const IDynamicPropertyValue& value) override;
    using Core::CCapture::BeginCapture;
    using Core::CCapture::EndCapture;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
