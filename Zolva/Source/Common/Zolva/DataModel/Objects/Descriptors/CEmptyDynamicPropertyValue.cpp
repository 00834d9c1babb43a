#include "Zolva/DataModel/Objects/Descriptors/CEmptyDynamicPropertyValue.h"

#include "Zolva/Core/Runtime/TStaticFactory.h"

#include <cstring>

namespace Zolva {
namespace DataModel {
namespace Objects {

const char* const CEmptyDynamicPropertyValue::ClassId = "{161949FE-1A10-44e5-80F6-0B946CA65F5B}";

CEmptyDynamicPropertyValue::CEmptyDynamicPropertyValue() {}

CEmptyDynamicPropertyValue::~CEmptyDynamicPropertyValue() {}

Runtime::IDynamicObject* CEmptyDynamicPropertyValue::GetObject(const char* id)
{
    if (!id || std::strcmp(id, ClassId) != 0)
        return nullptr;
    return this;
}

const Runtime::IDynamicObject* CEmptyDynamicPropertyValue::GetObject(const char* id) const
{
    if (!id || std::strcmp(id, ClassId) != 0)
        return nullptr;
    return this;
}

IDynamicPropertyValue* CEmptyDynamicPropertyValue::Clone() const
{
    return new CEmptyDynamicPropertyValue();
}

bool CEmptyDynamicPropertyValue::IsEqual(const IDynamicPropertyValue& other) const
{
    // An empty value has no content, so being of the same class is all there is to compare.
    return other.GetObject(ClassId) != nullptr;
}

const char* CEmptyDynamicPropertyValue::GetTypeId() const
{
    return ClassId;
}

bool CEmptyDynamicPropertyValue::Serialize(Serialization::IWriteDataStream&) const
{
    return true;
}

bool CEmptyDynamicPropertyValue::DeSerialize(const Serialization::IReadDataStream&)
{
    return true;
}

} // namespace Objects
} // namespace DataModel

namespace Runtime {

// Part of saved data: never change.
template <>
const char* TTypeInfo<DataModel::Objects::CEmptyDynamicPropertyValue>::s_pName = "CEmptyDynamicPropertyValue";
template <>
const char* TTypeInfo<DataModel::Objects::CEmptyDynamicPropertyValue>::s_pId = "{161949FE-1A10-44e5-80F6-0B946CA65F5B}";

// Registered while the library loads, before any other code uses the class.
template <>
bool TStaticFactory<DataModel::Objects::CEmptyDynamicPropertyValue, DataModel::Objects::IDynamicPropertyValue>::
    registered = TStaticFactory<DataModel::Objects::CEmptyDynamicPropertyValue,
                                DataModel::Objects::IDynamicPropertyValue>::Register();

} // namespace Runtime
} // namespace Zolva
