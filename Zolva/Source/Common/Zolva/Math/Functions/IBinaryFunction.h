#pragma once

#include "Zolva/Core/Runtime/TTypeInfo.h"
#include "Zolva/Core/Serialization/Typed/ITypeSerializable.h"

namespace Zolva {
namespace Math {

// A function object of two variables, z = f(x, y): the surfaces of the data model and the nodes of formulas with
// two variables. Function objects evaluate in double precision, make independent deep copies of themselves and are
// stored by type: a holder writes a member through CTypeSerializer (the class id, then the object's own content)
// and reads it back with TRuntimeDeSerializer or TOwnershipWithCloneTypeDeSerializer over this interface, which
// recreate the object through the class registry under this interface's id. A class is registered under one of the
// three function interfaces only, so a class id stored where one kind is expected cannot create another kind.
//
// Evaluation is const, keeps no state and has no failure path (arguments outside a formula's domain give IEEE
// infinities or NaN), so several threads may evaluate one object at once while none modifies it or reads into it.
// Holders delete function objects through this interface.
class IBinaryFunction : public virtual Zolva::Serialization::ITypeSerializable
{
public:
    virtual double GetValue(double x, double y) const = 0;
    // A new, independent deep copy of the same class that the caller owns; it shares nothing with this object
    // (the clone of a process-wide shared instance is a new object).
    virtual IBinaryFunction* Clone() const = 0;
};

} // namespace Math
} // namespace Zolva

namespace Zolva {
namespace Runtime {

// Defined with the interface (the registry reads function members through this id).
template <> const char* TTypeInfo<Zolva::Math::IBinaryFunction>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::IBinaryFunction>::s_pId;

} // namespace Runtime
} // namespace Zolva
