#pragma once

#include "Zolva/DataModel/TIConstCaptureObjectProxy.h"

namespace Zolva {
namespace DataModel {

// The writable face of a proxy: a writable capture object W (the TICaptureObject over the same value type and
// descriptor interface as R) whose writes and gestures reach the source. Adds no operation of its own.
template <class R, class W>
class TICaptureObjectProxy : public virtual TIConstCaptureObjectProxy<R>, public virtual W
{
};

} // namespace DataModel
} // namespace Zolva
