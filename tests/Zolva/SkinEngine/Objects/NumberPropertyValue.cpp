/*
 * Gives CNumberPropertyValue its runtime name and id and registers it for IDynamicPropertyValue
 * during static initialisation.
 */
#include "Zolva/SkinEngine/Objects/NumberPropertyValue.h"

#include "Zolva/Core/Runtime/TStaticFactory.h"

namespace Zolva {
namespace Runtime {
template <>
const char* TTypeInfo<ZolvaTest::CNumberPropertyValue>::s_pName = "CNumberPropertyValue";
template <>
const char* TTypeInfo<ZolvaTest::CNumberPropertyValue>::s_pId = ZolvaTest::CNumberPropertyValue::ClassId;
// Name and id above are constant-initialised, so both are set before this call runs.
template <>
bool TStaticFactory<ZolvaTest::CNumberPropertyValue, DataModel::Objects::IDynamicPropertyValue>::registered =
    TStaticFactory<ZolvaTest::CNumberPropertyValue, DataModel::Objects::IDynamicPropertyValue>::Register();
} // namespace Runtime
} // namespace Zolva
