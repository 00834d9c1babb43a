#pragma once

#include "Zolva/DataModel/TICaptureValue.h"
#include "Zolva/DataModel/TIConstCaptureObject.h"

namespace Zolva {
namespace DataModel {

// The writable face of a capture object: what controls, the targets of links and creators hold. The five
// instantiations are ICaptureParam, ICaptureString, ICaptureCurve, ICaptureSurface and ICaptureCustomProperty
// (Objects namespace).
template <class T, class Info>
class TICaptureObject : public virtual TIConstCaptureObject<T, Info>, public virtual TICaptureValue<T>
{
};

} // namespace DataModel
} // namespace Zolva
