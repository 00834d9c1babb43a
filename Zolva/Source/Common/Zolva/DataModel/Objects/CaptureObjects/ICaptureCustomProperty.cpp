#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureCustomProperty.h"

#include "Zolva/Core/Runtime/TypeTexts.h"

namespace Zolva {
namespace Runtime {

// Part of saved data and of the look-ups by kind: never change.
template <>
const char* TTypeInfo<DataModel::Objects::ICaptureCustomProperty>::s_pName = TypeTexts::ICaptureCustomPropertyName;
template <>
const char* TTypeInfo<DataModel::Objects::ICaptureCustomProperty>::s_pId = TypeTexts::ICaptureCustomPropertyId;

} // namespace Runtime
} // namespace Zolva
