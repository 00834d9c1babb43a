#pragma once

#include "Zolva/DataModel/Controls/IParamTextViewer.h"
#include "Zolva/DataModel/TICaptureValue.h"

namespace Zolva {
namespace DataModel {
namespace Controls {

// A parameter text viewer that is also edited by text: SetValue parses the typed text back into a value, limits
// it to the parameter's range and sets it on the parameter; BeginCapture and EndCapture go to the parameter.
class IParamTextControl : public virtual IParamTextViewer, public virtual TICaptureValue<const char*>
{
};

} // namespace Controls
} // namespace DataModel
} // namespace Zolva
