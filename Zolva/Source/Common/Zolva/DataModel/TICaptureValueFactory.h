#pragma once

#include "Zolva/Core/Core/Capture/ICapture.h"
#include "Zolva/Core/Core/Values/TIValueFactory.h"
#include "Zolva/DataModel/TIConstCaptureValueFactory.h"

namespace Zolva {
namespace DataModel {

// The writable face of a capture value factory: SetValue replaces the value by a copy of the argument, and a
// gesture can be started and ended.
template <class T>
class TICaptureValueFactory : public virtual Core::TIValueFactory<T>,
                              public virtual TIConstCaptureValueFactory<T>,
                              public virtual Core::ICapture
{
};

} // namespace DataModel
} // namespace Zolva
