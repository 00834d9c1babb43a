#pragma once

#include "Zolva/Core/Core/Ownership/TOwnershipWithClone.h"
#include "Zolva/Math/Functions/IFunction.h"

namespace Zolva {
namespace Math {

// A function of one variable that stands for another one, which its owner may replace later: the formula builders
// put a proxy where a formula calls a function by a name that a caller supplies afterwards. GetValue(x) is the
// held function's value.
//
// Ownership: the held function sits in a TOwnershipWithClone (pointer and owned flag); it is deleted only when
// owned. It is never null: without one the proxy holds the shared Identity instance, not owned. A copy owns a
// clone of the other's function.
//
// Stored data: "value", the held function stored by type.
//
// Not synchronised: evaluation is const; SetFunction and DeSerialize replace the function and must not overlap
// evaluation by another thread.
class CFunctionProxy : public virtual IFunction
{
public:
    // Holds `function` with the flag; null gives the shared Identity instance, not owned.
    explicit CFunctionProxy(const IFunction* function = nullptr, bool owned = false);
    CFunctionProxy(const CFunctionProxy& other);
    CFunctionProxy& operator=(const CFunctionProxy&) = delete;

    bool Serialize(Zolva::Serialization::IWriteDataStream& stream) const override;
    const char* GetTypeId() const override;
    double GetValue(double x) const override;
    IFunction* Clone() const override;

    // Reads "value" into the held function (an owned function of the stored class is updated in place; a function
    // the proxy does not own is never written into). A stored null gives the shared Identity instance. A missing
    // or unreadable "value" gives the shared Identity instance in a complete stream and keeps the function in an
    // incremental one. True when "value" was read, otherwise whether the stream is incremental.
    bool DeSerialize(const Zolva::Serialization::IReadDataStream& stream) override;

    // Replaces the held function: the previous one is deleted when it was owned and is not `function`; then
    // `function` is held with the flag. Null installs the shared Identity instance, not owned.
    void SetFunction(const IFunction* function, bool owned);

    const IFunction* GetFunction() const { return m_Function.Get(); }
    bool IsOwned() const { return m_Function.IsOwned(); }

private:
    void SetDefault();

    Zolva::Core::TOwnershipWithClone<const IFunction> m_Function;
};

} // namespace Math
} // namespace Zolva

namespace Zolva {
namespace Runtime {

template <> const char* TTypeInfo<Zolva::Math::CFunctionProxy>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::CFunctionProxy>::s_pId;

} // namespace Runtime
} // namespace Zolva
