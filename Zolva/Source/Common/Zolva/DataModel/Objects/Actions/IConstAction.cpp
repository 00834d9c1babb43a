#include "Zolva/DataModel/Objects/Actions/IConstAction.h"

#include "Zolva/Core/Runtime/TypeTexts.h"

namespace Zolva {
namespace Runtime {

// Part of the look-ups by kind: never change.
template <>
const char* TTypeInfo<DataModel::Objects::IConstAction>::s_pName = TypeTexts::IConstActionName;
template <>
const char* TTypeInfo<DataModel::Objects::IConstAction>::s_pId = TypeTexts::IConstActionId;

} // namespace Runtime
} // namespace Zolva
