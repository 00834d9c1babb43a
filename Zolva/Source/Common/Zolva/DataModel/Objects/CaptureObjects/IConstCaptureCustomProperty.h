#pragma once

#include "Zolva/Core/Runtime/TTypeInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstCustomPropertyInfo.h"
#include "Zolva/DataModel/TIConstCaptureObject.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// The read-only live custom property: a run-time typed value described by a custom-property descriptor.
typedef TIConstCaptureObject<const IDynamicPropertyValue&, IConstCustomPropertyInfo> IConstCaptureCustomProperty;

} // namespace Objects
} // namespace DataModel

namespace Runtime {

template <> const char* TTypeInfo<DataModel::Objects::IConstCaptureCustomProperty>::s_pName;
template <> const char* TTypeInfo<DataModel::Objects::IConstCaptureCustomProperty>::s_pId;

} // namespace Runtime
} // namespace Zolva
