#include "Zolva/DataModel/IConstObjectsGroup.h"

#include "Zolva/Core/Runtime/TypeTexts.h"

namespace Zolva {
namespace Runtime {

// Part of saved data (the data type of object files) and of the look-ups by kind: never change.
template <>
const char* TTypeInfo<DataModel::IConstObjectsGroup>::s_pName = TypeTexts::IConstObjectsGroupName;
template <>
const char* TTypeInfo<DataModel::IConstObjectsGroup>::s_pId = TypeTexts::IConstObjectsGroupId;

} // namespace Runtime
} // namespace Zolva
