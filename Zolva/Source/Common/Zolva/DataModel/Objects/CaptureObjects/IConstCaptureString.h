#pragma once

#include "Zolva/Core/Runtime/TTypeInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstStringInfo.h"
#include "Zolva/DataModel/TIConstCaptureObject.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// The read-only live string: a zero-terminated text described by a string descriptor.
typedef TIConstCaptureObject<const char*, IConstStringInfo> IConstCaptureString;

} // namespace Objects
} // namespace DataModel

namespace Runtime {

template <> const char* TTypeInfo<DataModel::Objects::IConstCaptureString>::s_pName;
template <> const char* TTypeInfo<DataModel::Objects::IConstCaptureString>::s_pId;

} // namespace Runtime
} // namespace Zolva
