#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureParam.h"

#include "Zolva/Core/Runtime/TypeTexts.h"

namespace Zolva {
namespace Runtime {

// Part of saved data and of the look-ups by kind: never change.
template <>
const char* TTypeInfo<DataModel::Objects::IConstCaptureParam>::s_pName = TypeTexts::IConstCaptureParamName;
template <>
const char* TTypeInfo<DataModel::Objects::IConstCaptureParam>::s_pId = TypeTexts::IConstCaptureParamId;

} // namespace Runtime
} // namespace Zolva
