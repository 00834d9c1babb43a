#pragma once

#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureParam.h"
#include "Zolva/DataModel/TIConstCaptureValue.h"

namespace Zolva {
namespace DataModel {
namespace Controls {

// The display text of a live parameter as an observable text with capture events: the value in the words of the
// parameter's own descriptor followed by the unit. GetValue is the shown text, never null, valid until the next
// change; the capture events and flag follow the parameter's gestures. Used on the thread that notifies the
// parameter.
class IParamTextViewer : public virtual TIConstCaptureValue<const char*>
{
public:
    // The shown parameter, not owned.
    virtual Objects::IConstCaptureParam& GetParam() const = 0;
};

} // namespace Controls
} // namespace DataModel
} // namespace Zolva
