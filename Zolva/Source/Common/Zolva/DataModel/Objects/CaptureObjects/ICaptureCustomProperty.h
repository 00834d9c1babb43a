#pragma once

#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureCustomProperty.h"
#include "Zolva/DataModel/TICaptureObject.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// The writable live custom property: a run-time typed value described by a custom-property descriptor.
typedef TICaptureObject<const IDynamicPropertyValue&, IConstCustomPropertyInfo> ICaptureCustomProperty;

} // namespace Objects
} // namespace DataModel

namespace Runtime {

template <> const char* TTypeInfo<DataModel::Objects::ICaptureCustomProperty>::s_pName;
template <> const char* TTypeInfo<DataModel::Objects::ICaptureCustomProperty>::s_pId;

} // namespace Runtime
} // namespace Zolva
