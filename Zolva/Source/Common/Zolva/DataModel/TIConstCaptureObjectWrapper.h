#pragma once

#include "Zolva/Core/Core/Events/IDisconnect.h"
#include "Zolva/DataModel/TIConstCaptureObject.h"

namespace Zolva {
namespace DataModel {

// A read-only capture object that stands for something else (another object's property, a derived value) and
// can be disconnected from it. After Disconnect it stays a working capture object that no longer reaches what
// it wrapped. Whoever connected it disconnects it before the wrapped object goes away.
template <class T, class Info>
class TIConstCaptureObjectWrapper : public virtual Core::IDisconnect, public virtual TIConstCaptureObject<T, Info>
{
};

} // namespace DataModel
} // namespace Zolva
