#pragma once

#include "Zolva/Core/Core/Capture/IConstCapture.h"
#include "Zolva/Core/Core/Values/TIConstValueFactory.h"

namespace Zolva {
namespace DataModel {

// The read-only face of a value that hands out copies and carries the capture protocol: readers on other threads
// take their own copy of the value and follow a user's gesture on it.
template <class T>
class TIConstCaptureValueFactory : public virtual Core::TIConstValueFactory<T>, public virtual Core::IConstCapture
{
};

} // namespace DataModel
} // namespace Zolva
