#pragma once

#include "Zolva/Core/Runtime/TTypeInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstParamInfo.h"
#include "Zolva/DataModel/TIConstCaptureObject.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// The read-only live parameter: a double described by a parameter descriptor.
typedef TIConstCaptureObject<double, IConstParamInfo> IConstCaptureParam;

} // namespace Objects
} // namespace DataModel

namespace Runtime {

template <> const char* TTypeInfo<DataModel::Objects::IConstCaptureParam>::s_pName;
template <> const char* TTypeInfo<DataModel::Objects::IConstCaptureParam>::s_pId;

} // namespace Runtime
} // namespace Zolva
