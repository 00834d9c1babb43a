#pragma once

#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureCurve.h"
#include "Zolva/DataModel/TICaptureObject.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// The writable live curve y = f(x), described by a curve descriptor.
typedef TICaptureObject<const Math::IFunction&, IConstCurveInfo> ICaptureCurve;

} // namespace Objects
} // namespace DataModel

namespace Runtime {

template <> const char* TTypeInfo<DataModel::Objects::ICaptureCurve>::s_pName;
template <> const char* TTypeInfo<DataModel::Objects::ICaptureCurve>::s_pId;

} // namespace Runtime
} // namespace Zolva
