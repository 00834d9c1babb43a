#pragma once

#include "Zolva/Core/Core/Capture/IConstCapture.h"
#include "Zolva/Core/Core/Values/TIConstValue.h"

namespace Zolva {
namespace DataModel {

// The read-only face of an observable value of type T that carries the capture protocol: a value, its change
// event, and the gesture state with its events.
template <class T>
class TIConstCaptureValue : public virtual Core::TIConstValue<T>, public virtual Core::IConstCapture
{
};

} // namespace DataModel
} // namespace Zolva
