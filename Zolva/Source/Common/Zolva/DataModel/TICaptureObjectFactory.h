#pragma once

#include "Zolva/DataModel/TICaptureValueFactory.h"
#include "Zolva/DataModel/TIConstCaptureObjectFactory.h"

namespace Zolva {
namespace DataModel {

// The writable capture object factory: what the writable proxies of an input string, curve, surface or custom
// property of a DSP core write through.
template <class T, class Info>
class TICaptureObjectFactory : public virtual TIConstCaptureObjectFactory<T, Info>,
                               public virtual TICaptureValueFactory<T>
{
};

} // namespace DataModel
} // namespace Zolva
