#pragma once

#include "Zolva/Core/Core/Capture/ICapture.h"
#include "Zolva/Core/Core/Values/TIValue.h"
#include "Zolva/DataModel/TIConstCaptureValue.h"

namespace Zolva {
namespace DataModel {

// The writable face of an observable value of type T with the capture protocol: what controls and the targets
// of links hold.
template <class T>
class TICaptureValue : public virtual Core::TIValue<T>,
                       public virtual TIConstCaptureValue<T>,
                       public virtual Core::ICapture
{
};

} // namespace DataModel
} // namespace Zolva
