#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"

#include "Zolva/Core/Runtime/TypeTexts.h"

namespace Zolva {
namespace Runtime {

// Part of saved data and of the look-ups by kind: never change.
template <>
const char* TTypeInfo<DataModel::Objects::ICaptureParam>::s_pName = TypeTexts::ICaptureParamName;
template <>
const char* TTypeInfo<DataModel::Objects::ICaptureParam>::s_pId = TypeTexts::ICaptureParamId;

} // namespace Runtime
} // namespace Zolva
