#pragma once

#include "Zolva/Core/Runtime/TTypeInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstCurveInfo.h"
#include "Zolva/DataModel/TIConstCaptureObject.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// The read-only live curve y = f(x), described by a curve descriptor.
typedef TIConstCaptureObject<const Math::IFunction&, IConstCurveInfo> IConstCaptureCurve;

} // namespace Objects
} // namespace DataModel

namespace Runtime {

template <> const char* TTypeInfo<DataModel::Objects::IConstCaptureCurve>::s_pName;
template <> const char* TTypeInfo<DataModel::Objects::IConstCaptureCurve>::s_pId;

} // namespace Runtime
} // namespace Zolva
