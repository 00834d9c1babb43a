#pragma once

#include "Zolva/Math/Functions/IFunction.h"

namespace Zolva {
namespace Math {

// A function of one variable that returns one value for every argument: a number inside a formula of one variable,
// and the fallback of curve descriptors that were given no default function. GetValue(x) returns the held double
// whatever x.
//
// Stored data: "value", a double.
//
// Not synchronised: evaluation is const; SetValue, assignment and DeSerialize change the value and need the
// caller's exclusion.
class CConstantFunction : public virtual IFunction
{
public:
    // The default object (the registry's) holds 0.
    explicit CConstantFunction(double value = 0.0);
    CConstantFunction(const CConstantFunction& other);
    CConstantFunction& operator=(const CConstantFunction& other);
    bool operator==(const CConstantFunction& other) const { return m_Value == other.m_Value; }
    bool operator!=(const CConstantFunction& other) const { return m_Value != other.m_Value; }

    // Writes the value under "value"; that write's result.
    bool Serialize(Zolva::Serialization::IWriteDataStream& stream) const override;
    const char* GetTypeId() const override;
    double GetValue(double x) const override;
    IFunction* Clone() const override;
    // Reads "value". A missing or unreadable value becomes 0 in a complete stream and stays in an incremental one.
    // True when it was read, otherwise whether the stream is incremental.
    bool DeSerialize(const Zolva::Serialization::IReadDataStream& stream) override;

    void SetValue(double value) { m_Value = value; }

private:
    double m_Value;
};

} // namespace Math
} // namespace Zolva

namespace Zolva {
namespace Runtime {

template <> const char* TTypeInfo<Zolva::Math::CConstantFunction>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::CConstantFunction>::s_pId;

} // namespace Runtime
} // namespace Zolva
