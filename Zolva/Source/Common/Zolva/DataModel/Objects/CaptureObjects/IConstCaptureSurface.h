#pragma once

#include "Zolva/Core/Runtime/TTypeInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstSurfaceInfo.h"
#include "Zolva/DataModel/TIConstCaptureObject.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// The read-only live surface z = f(x, y), described by a surface descriptor.
typedef TIConstCaptureObject<const Math::IBinaryFunction&, IConstSurfaceInfo> IConstCaptureSurface;

} // namespace Objects
} // namespace DataModel

namespace Runtime {

template <> const char* TTypeInfo<DataModel::Objects::IConstCaptureSurface>::s_pName;
template <> const char* TTypeInfo<DataModel::Objects::IConstCaptureSurface>::s_pId;

} // namespace Runtime
} // namespace Zolva
