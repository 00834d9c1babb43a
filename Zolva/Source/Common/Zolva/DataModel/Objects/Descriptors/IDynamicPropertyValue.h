#pragma once

#include "Zolva/Core/Runtime/IDynamicObject.h"
#include "Zolva/Core/Runtime/TTypeInfo.h"
#include "Zolva/Core/Serialization/Typed/ITypeSerializable.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// The value of a custom property: an object of a class chosen at run time (the state of a hosted plug-in, a
// mapping table, or nothing at all). Every implementation has a class id (a GUID text), is registered with the
// class registry under that id and this interface's id, and is saved with the run-time typed serialisation
// (CTypeSerializer), which stores the class id next to the content so that a reader creates the right class.
//
// Contract of every implementation:
// - GetObject answers the object itself for its own class id (compared as text), null for any other id and for
//   null: how a holder finds out whether a value is of a given class.
// - GetTypeId answers the class id.
// - Serialize and DeSerialize write and read the content; true on success.
class IDynamicPropertyValue : public virtual Runtime::IDynamicObject, public virtual Serialization::ITypeSerializable
{
public:
    // A new object of the same class with the same content; the caller owns it.
    virtual IDynamicPropertyValue* Clone() const = 0;
    // True when the other value is of the same class (it answers this value's class id through GetObject) and
    // has the same content.
    virtual bool IsEqual(const IDynamicPropertyValue& other) const = 0;
};

} // namespace Objects
} // namespace DataModel

namespace Runtime {

template <> const char* TTypeInfo<DataModel::Objects::IDynamicPropertyValue>::s_pName;
template <> const char* TTypeInfo<DataModel::Objects::IDynamicPropertyValue>::s_pId;

} // namespace Runtime
} // namespace Zolva
