#pragma once

#include "Zolva/DataModel/TICaptureObject.h"
#include "Zolva/DataModel/TIConstCaptureObjectWrapper.h"

namespace Zolva {
namespace DataModel {

// The writable form of TIConstCaptureObjectWrapper: a capture object that forwards writes and gestures to what
// it wraps until it is disconnected.
template <class T, class Info>
class TICaptureObjectWrapper : public virtual TIConstCaptureObjectWrapper<T, Info>,
                               public virtual TICaptureObject<T, Info>
{
};

} // namespace DataModel
} // namespace Zolva
