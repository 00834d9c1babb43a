#pragma once

#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureString.h"
#include "Zolva/DataModel/TICaptureObject.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// The writable live string: a zero-terminated text described by a string descriptor.
typedef TICaptureObject<const char*, IConstStringInfo> ICaptureString;

} // namespace Objects
} // namespace DataModel

namespace Runtime {

template <> const char* TTypeInfo<DataModel::Objects::ICaptureString>::s_pName;
template <> const char* TTypeInfo<DataModel::Objects::ICaptureString>::s_pId;

} // namespace Runtime
} // namespace Zolva
