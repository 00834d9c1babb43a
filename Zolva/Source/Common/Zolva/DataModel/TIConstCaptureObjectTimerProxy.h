#pragma once

#include "Zolva/Core/Core/IRefreshTime.h"
#include "Zolva/DataModel/TIConstCaptureObjectProxy.h"

namespace Zolva {
namespace DataModel {

// The read-only face of a timer proxy: a proxy refreshed on a timer whose period (IRefreshTime, milliseconds)
// the skin model factory sets from the model file. Adds no operation of its own.
template <class R>
class TIConstCaptureObjectTimerProxy : public virtual TIConstCaptureObjectProxy<R>, public virtual Core::IRefreshTime
{
};

} // namespace DataModel
} // namespace Zolva
