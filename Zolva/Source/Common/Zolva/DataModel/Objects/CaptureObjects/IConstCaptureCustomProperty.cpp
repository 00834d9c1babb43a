#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureCustomProperty.h"

#include "Zolva/Core/Runtime/TypeTexts.h"

namespace Zolva {
namespace Runtime {

// Part of saved data and of the look-ups by kind: never change.
template <>
const char* TTypeInfo<DataModel::Objects::IConstCaptureCustomProperty>::s_pName =
    TypeTexts::IConstCaptureCustomPropertyName;
template <>
const char* TTypeInfo<DataModel::Objects::IConstCaptureCustomProperty>::s_pId =
    TypeTexts::IConstCaptureCustomPropertyId;

} // namespace Runtime
} // namespace Zolva
