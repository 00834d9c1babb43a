#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureCurve.h"

#include "Zolva/Core/Runtime/TypeTexts.h"

namespace Zolva {
namespace Runtime {

// Part of saved data and of the look-ups by kind: never change.
template <>
const char* TTypeInfo<DataModel::Objects::IConstCaptureCurve>::s_pName = TypeTexts::IConstCaptureCurveName;
template <>
const char* TTypeInfo<DataModel::Objects::IConstCaptureCurve>::s_pId = TypeTexts::IConstCaptureCurveId;

} // namespace Runtime
} // namespace Zolva
