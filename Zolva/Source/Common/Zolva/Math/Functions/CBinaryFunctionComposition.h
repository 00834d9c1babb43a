#pragma once

#include "Zolva/Core/Core/Ownership/TOwnershipWithClone.h"
#include "Zolva/Math/Functions/IBinaryFunction.h"
#include "Zolva/Math/Functions/IFunction.h"

namespace Zolva {
namespace Math {

// A function of one variable applied to a function of two variables: GetValue(x, y) = outer(inner(x, y)), the
// inner function evaluated first.
//
// Ownership: each member sits in a TOwnershipWithClone; the constructor gives both the one flag. Owned members are
// deleted on destruction, the inner function first. A copy owns clones of both members, shared instances
// included. The members are never null: the constructor requires non-null functions and the reader installs the
// defaults (outer: the shared Identity instance; inner: the shared Average instance; both not owned).
//
// Stored data: "function" (the outer function) and "binaryFunction" (the inner function), each stored by type.
//
// Not synchronised: evaluation is const; DeSerialize replaces members and must not overlap evaluation.
class CBinaryFunctionComposition : public virtual IBinaryFunction
{
public:
    // The default object (the registry's): outer the shared Identity instance, inner the shared Average instance,
    // neither owned; its value is (x + y) / 2.
    CBinaryFunctionComposition();
    // Both members take the given non-null pointers with the one flag.
    CBinaryFunctionComposition(const IFunction* function, const IBinaryFunction* binaryFunction, bool owned);
    CBinaryFunctionComposition(const CBinaryFunctionComposition& other);
    CBinaryFunctionComposition& operator=(const CBinaryFunctionComposition&) = delete;

    // Writes "function", then "binaryFunction"; true when both writes succeeded.
    bool Serialize(Zolva::Serialization::IWriteDataStream& stream) const override;
    const char* GetTypeId() const override;
    double GetValue(double x, double y) const override;
    IBinaryFunction* Clone() const override;

    // Reads "function" into the outer and "binaryFunction" into the inner function (an owned member of the stored
    // class is updated in place; a member the composition does not own is never written into). A member stored as
    // null gets its default; a member that is missing or fails to read gets its default in a complete stream and
    // stays in an incremental one (a replaced owned member is deleted). True when both keys were read, otherwise
    // whether the stream is incremental.
    bool DeSerialize(const Zolva::Serialization::IReadDataStream& stream) override;

    const IFunction* GetFunction() const { return m_Function.Get(); }
    const IBinaryFunction* GetBinaryFunction() const { return m_BinaryFunction.Get(); }

private:
    Zolva::Core::TOwnershipWithClone<const IFunction> m_Function;
    Zolva::Core::TOwnershipWithClone<const IBinaryFunction> m_BinaryFunction;
};

} // namespace Math
} // namespace Zolva

namespace Zolva {
namespace Runtime {

template <> const char* TTypeInfo<Zolva::Math::CBinaryFunctionComposition>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::CBinaryFunctionComposition>::s_pId;

} // namespace Runtime
} // namespace Zolva
