#pragma once

#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureSurface.h"
#include "Zolva/DataModel/TICaptureObject.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// The writable live surface z = f(x, y), described by a surface descriptor.
typedef TICaptureObject<const Math::IBinaryFunction&, IConstSurfaceInfo> ICaptureSurface;

} // namespace Objects
} // namespace DataModel

namespace Runtime {

template <> const char* TTypeInfo<DataModel::Objects::ICaptureSurface>::s_pName;
template <> const char* TTypeInfo<DataModel::Objects::ICaptureSurface>::s_pId;

} // namespace Runtime
} // namespace Zolva
