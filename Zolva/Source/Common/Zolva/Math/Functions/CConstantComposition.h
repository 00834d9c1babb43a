#pragma once

#include "Zolva/Core/Core/Ownership/TOwnershipWithClone.h"
#include "Zolva/Math/Functions/IConstant.h"
#include "Zolva/Math/Functions/IFunction.h"

namespace Zolva {
namespace Math {

// A function of one variable applied to a constant: GetValue() = function(constant), the constant evaluated first.
// A formula without variables that calls a function becomes one.
//
// Ownership: each member sits in a TOwnershipWithClone; the constructor gives both the one flag. Owned members are
// deleted on destruction, the constant first. A copy owns clones of both members, shared instances included. The
// members are never null: the constructor requires non-null objects and the reader installs the defaults
// (function: the shared Identity instance, not owned; constant: a new CConstant of value 0, owned).
//
// Stored data: "function" and "constFunction" (the constant), each stored by type.
//
// Not synchronised: evaluation is const; DeSerialize replaces members and must not overlap evaluation.
class CConstantComposition : public virtual IConstant
{
public:
    // The default object (the registry's): a clone of the shared Identity instance and a new CConstant of value
    // 0, both owned; its value is 0.
    CConstantComposition();
    // Both members take the given non-null pointers with the one flag.
    CConstantComposition(const IFunction* function, const IConstant* constant, bool owned);
    CConstantComposition(const CConstantComposition& other);
    CConstantComposition& operator=(const CConstantComposition&) = delete;

    // Writes "function", then "constFunction"; true when both writes succeeded.
    bool Serialize(Zolva::Serialization::IWriteDataStream& stream) const override;
    const char* GetTypeId() const override;
    double GetValue() const override;
    IConstant* Clone() const override;

    // Reads "function" and "constFunction" (an owned member of the stored class is updated in place; a member the
    // composition does not own is never written into). A member stored as null gets its default; a member that is
    // missing or fails to read gets its default in a complete stream and stays in an incremental one (a replaced
    // owned member is deleted). True only when both keys were read, in either kind of stream.
    bool DeSerialize(const Zolva::Serialization::IReadDataStream& stream) override;

    const IFunction* GetFunction() const { return m_Function.Get(); }
    const IConstant* GetConstant() const { return m_Constant.Get(); }

private:
    Zolva::Core::TOwnershipWithClone<const IFunction> m_Function;
    Zolva::Core::TOwnershipWithClone<const IConstant> m_Constant;
};

} // namespace Math
} // namespace Zolva

namespace Zolva {
namespace Runtime {

template <> const char* TTypeInfo<Zolva::Math::CConstantComposition>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::CConstantComposition>::s_pId;

} // namespace Runtime
} // namespace Zolva
