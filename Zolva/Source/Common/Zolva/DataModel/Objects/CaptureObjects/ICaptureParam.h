#pragma once

#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureParam.h"
#include "Zolva/DataModel/TICaptureObject.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// The writable live parameter: a double described by a parameter descriptor.
typedef TICaptureObject<double, IConstParamInfo> ICaptureParam;

} // namespace Objects
} // namespace DataModel

namespace Runtime {

template <> const char* TTypeInfo<DataModel::Objects::ICaptureParam>::s_pName;
template <> const char* TTypeInfo<DataModel::Objects::ICaptureParam>::s_pId;

} // namespace Runtime
} // namespace Zolva
