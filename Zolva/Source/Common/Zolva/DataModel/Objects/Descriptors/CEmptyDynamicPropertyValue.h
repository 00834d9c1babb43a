#pragma once

#include "Zolva/DataModel/Objects/Descriptors/IDynamicPropertyValue.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// The property value of a custom property that has been given nothing. Has no state: any two are equal, and its
// content is empty (Serialize and DeSerialize touch nothing and succeed). Registered with the class registry for
// IDynamicPropertyValue when the library loads, so that a saved empty value reads back as a new one. Any thread.
class CEmptyDynamicPropertyValue : public virtual IDynamicPropertyValue
{
public:
    // The class id, also answered by GetTypeId. Part of saved data.
    static const char* const ClassId;

    CEmptyDynamicPropertyValue();
    ~CEmptyDynamicPropertyValue() override;

    // Itself for ClassId, null for anything else (the interface id included) and for null.
    Runtime::IDynamicObject* GetObject(const char* id) override;
    const Runtime::IDynamicObject* GetObject(const char* id) const override;

    IDynamicPropertyValue* Clone() const override;
    // True exactly when the other value is an empty value.
    bool IsEqual(const IDynamicPropertyValue& other) const override;
    const char* GetTypeId() const override;
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;
};

} // namespace Objects
} // namespace DataModel

namespace Runtime {

template <> const char* TTypeInfo<DataModel::Objects::CEmptyDynamicPropertyValue>::s_pName;
template <> const char* TTypeInfo<DataModel::Objects::CEmptyDynamicPropertyValue>::s_pId;

} // namespace Runtime
} // namespace Zolva
