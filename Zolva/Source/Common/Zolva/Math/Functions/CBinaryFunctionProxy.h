#pragma once

#include "Zolva/Core/Core/Ownership/TOwnershipWithClone.h"
#include "Zolva/Math/Functions/IBinaryFunction.h"

namespace Zolva {
namespace Math {

// A function of two variables that stands for another one, which its owner (a function with named parameters)
// may replace later. GetValue(x, y) is the held function's value.
//
// Ownership: the held function sits in a TOwnershipWithClone (pointer and owned flag); it is deleted only when
// owned. It is never null: without one the proxy holds the shared Average instance, not owned. A copy owns a clone
// of the other's function.
//
// Stored data: "value", the held function stored by type.
//
// Not synchronised: evaluation is const; SetFunction and DeSerialize replace the function and must not overlap
// evaluation by another thread.
class CBinaryFunctionProxy : public virtual IBinaryFunction
{
public:
    // Holds `function` with the flag; null gives the shared Average instance, not owned.
    explicit CBinaryFunctionProxy(const IBinaryFunction* function = nullptr, bool owned = false);
    CBinaryFunctionProxy(const CBinaryFunctionProxy& other);
    CBinaryFunctionProxy& operator=(const CBinaryFunctionProxy&) = delete;

    bool Serialize(Zolva::Serialization::IWriteDataStream& stream) const override;
    const char* GetTypeId() const override;
    double GetValue(double x, double y) const override;
    IBinaryFunction* Clone() const override;

    // Reads "value" into the held function (an owned function of the stored class is updated in place; a function
    // the proxy does not own is never written into). A stored null gives the shared Average instance. A missing or
    // unreadable "value" gives the shared Average instance in a complete stream and keeps the function in an
    // incremental one. True when "value" was read, otherwise whether the stream is incremental.
    bool DeSerialize(const Zolva::Serialization::IReadDataStream& stream) override;

    // Replaces the held function: the previous one is deleted when it was owned and is not `function`; then
    // `function` is held with the flag. Null installs the shared Average instance, not owned.
    void SetFunction(const IBinaryFunction* function, bool owned);

    const IBinaryFunction* GetFunction() const { return m_Function.Get(); }
    bool IsOwned() const { return m_Function.IsOwned(); }

private:
    void SetDefault();

    Zolva::Core::TOwnershipWithClone<const IBinaryFunction> m_Function;
};

} // namespace Math
} // namespace Zolva

namespace Zolva {
namespace Runtime {

template <> const char* TTypeInfo<Zolva::Math::CBinaryFunctionProxy>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::CBinaryFunctionProxy>::s_pId;

} // namespace Runtime
} // namespace Zolva
