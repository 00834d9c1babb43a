#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureCurve.h"

#include "Zolva/Core/Runtime/TypeTexts.h"

namespace Zolva {
namespace Runtime {

// Part of saved data and of the look-ups by kind: never change.
template <>
const char* TTypeInfo<DataModel::Objects::ICaptureCurve>::s_pName = TypeTexts::ICaptureCurveName;
template <>
const char* TTypeInfo<DataModel::Objects::ICaptureCurve>::s_pId = TypeTexts::ICaptureCurveId;

} // namespace Runtime
} // namespace Zolva
