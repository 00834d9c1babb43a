#include "Zolva/DataModel/Objects/Descriptors/IDynamicPropertyValue.h"

#include "Zolva/Core/Runtime/TypeTexts.h"

namespace Zolva {
namespace Runtime {

// Part of saved data: never change.
template <>
const char* TTypeInfo<DataModel::Objects::IDynamicPropertyValue>::s_pName = TypeTexts::IDynamicPropertyValueName;
template <>
const char* TTypeInfo<DataModel::Objects::IDynamicPropertyValue>::s_pId = TypeTexts::IDynamicPropertyValueId;

} // namespace Runtime
} // namespace Zolva
