#pragma once

#include "Zolva/Math/Functions/IBinaryFunction.h"

namespace Zolva {
namespace Math {

// A function of two variables that returns one value for every pair of arguments: a number inside a formula of two
// variables, and the fallback of surface descriptors that were given no default function. GetValue(x, y) returns
// the held double whatever x and y.
//
// Stored data: "value", a double.
//
// Not synchronised: evaluation is const; SetValue, assignment and DeSerialize change the value and need the
// caller's exclusion.
class CConstantBinaryFunction : public virtual IBinaryFunction
{
public:
    // The default object (the registry's) holds 0.
    explicit CConstantBinaryFunction(double value = 0.0);
    CConstantBinaryFunction(const CConstantBinaryFunction& other);
    CConstantBinaryFunction& operator=(const CConstantBinaryFunction& other);

    // Writes the value under "value"; that write's result.
    bool Serialize(Zolva::Serialization::IWriteDataStream& stream) const override;
    const char* GetTypeId() const override;
    double GetValue(double x, double y) const override;
    IBinaryFunction* Clone() const override;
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

template <> const char* TTypeInfo<Zolva::Math::CConstantBinaryFunction>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::CConstantBinaryFunction>::s_pId;

} // namespace Runtime
} // namespace Zolva
