#pragma once

#include "Zolva/Core/Runtime/TTypeInfo.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"

namespace Zolva {
namespace Math {

// The one implementation of the constant function objects (CConstant, CConstantFunction, CConstantBinaryFunction):
// a held double under the function interface I, stored as "value". D, the derived class, gives GetValue with I's
// arguments, which it ignores, and its run-time type.
//
// Not synchronised: evaluation is const; SetValue, assignment and DeSerialize change the value and need the
// caller's exclusion.
template <class D, class I>
class TConstantValue : public virtual I
{
public:
    // Writes the value under "value"; that write's result.
    bool Serialize(Zolva::Serialization::IWriteDataStream& stream) const override
    {
        return stream.WriteDouble("value", m_Value);
    }
    const char* GetTypeId() const override { return Zolva::Runtime::TTypeInfo<D>::GetInstance().GetId(); }
    I* Clone() const override { return new D(static_cast<const D&>(*this)); }
    // Reads "value". A missing or unreadable value becomes 0 in a complete stream and stays in an incremental one.
    // True when it was read, otherwise whether the stream is incremental.
    bool DeSerialize(const Zolva::Serialization::IReadDataStream& stream) override
    {
        if (stream.ReadDouble("value", m_Value))
            return true;
        if (stream.IsIncremental())
            return true;
        m_Value = 0.0;
        return false;
    }

    void SetValue(double value) { m_Value = value; }

protected:
    explicit TConstantValue(double value) : m_Value(value) {}
    TConstantValue(const TConstantValue& other) = default;
    TConstantValue& operator=(const TConstantValue& other) = default;

    double m_Value;
};

} // namespace Math
} // namespace Zolva
