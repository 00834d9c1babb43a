#pragma once

#include "Zolva/DataModel/TICaptureObjectProxy.h"
#include "Zolva/DataModel/TIConstCaptureObjectTimerProxy.h"

namespace Zolva {
namespace DataModel {

// The writable face of a timer proxy. Adds no operation of its own.
template <class R, class W>
class TICaptureObjectTimerProxy : public virtual TIConstCaptureObjectTimerProxy<R>,
                                  public virtual TICaptureObjectProxy<R, W>
{
};

} // namespace DataModel
} // namespace Zolva
