#include "Zolva/DataModel/IObjectsGroup.h"

#include "Zolva/Core/Runtime/TypeTexts.h"

namespace Zolva {
namespace Runtime {

// Part of the look-ups by kind: never change.
template <> const char* TTypeInfo<DataModel::IObjectsGroup>::s_pName = TypeTexts::IObjectsGroupName;
template <> const char* TTypeInfo<DataModel::IObjectsGroup>::s_pId = TypeTexts::IObjectsGroupId;

} // namespace Runtime
} // namespace Zolva
