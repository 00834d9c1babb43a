#pragma once

#include "Zolva/Math/LookupTables/TLUTFunction.h"

namespace Zolva {
namespace Math {

// The older form of a circular lookup-table function, still created and read from stored data: the argument is
// shifted by offsetValue before evaluation, and a shifted argument above max is wrapped down by (max - min) once
// (one below min is clamped, not wrapped). Evaluates in the table's type. Stored as the object "table", then the
// float "offsetValue". The object owns its table; evaluation allocates and locks nothing.
template <class TTable>
class TDeprecatedCircularLUTFunction : public TLUTFunction<TTable>
{
    typedef TLUTFunction<TTable> Base;

public:
    typedef typename TTable::ValueType ValueType;

    // The registry form: an empty table and offsetValue 0.
    TDeprecatedCircularLUTFunction() : Base(), m_OffsetValue(0.0f) {}

    TDeprecatedCircularLUTFunction(int count, typename TTable::SamplingFunction function, ValueType min,
                                   ValueType max, float offsetValue = 0.0f)
        : Base(count, function, min, max), m_OffsetValue(offsetValue)
    {
    }

    // Writes "table", then "offsetValue"; both writes are made; true only when both succeeded.
    bool Serialize(Zolva::Serialization::IWriteDataStream& stream) const override
    {
        const bool tableWritten = Base::Serialize(stream);
        const bool offsetWritten = stream.WriteFloat("offsetValue", m_OffsetValue);
        return tableWritten && offsetWritten;
    }

    const char* GetTypeId() const override
    {
        return Zolva::Runtime::TTypeInfo<TDeprecatedCircularLUTFunction>::GetInstance().GetId();
    }

    double GetValue(double x) const override
    {
        const TTable& table = this->m_Table;
        ValueType c = static_cast<ValueType>(x) + static_cast<ValueType>(m_OffsetValue);
        if (c > table.GetMax())
            c = c + (table.GetMin() - table.GetMax());
        return static_cast<double>(table.GetValue(c));
    }

    // A new object of the same class with a copy of the table and offsetValue, owned by the caller.
    IFunction* Clone() const override { return new TDeprecatedCircularLUTFunction(*this); }

    // Reads "table" (as TLUTFunction does) and "offsetValue"; both reads are made. A key absent from a complete
    // stream makes the result false ("offsetValue" then becomes 0); absent from an incremental stream it keeps its
    // member. A stored table that fails its checks leaves the table as it was and makes the result false.
    bool DeSerialize(const Zolva::Serialization::IReadDataStream& stream) override
    {
        const bool tableRead = Base::DeSerialize(stream);
        float offsetValue = m_OffsetValue;
        bool offsetRead = stream.ReadFloat("offsetValue", offsetValue);
        if (!offsetRead)
        {
            offsetRead = stream.IsIncremental();
            if (!offsetRead)
                offsetValue = 0.0f;
        }
        m_OffsetValue = offsetValue;
        return tableRead && offsetRead;
    }

    float GetOffsetValue() const { return m_OffsetValue; }
    void SetOffsetValue(float offsetValue) { m_OffsetValue = offsetValue; }

private:
    float m_OffsetValue;
};

} // namespace Math
} // namespace Zolva

namespace Zolva {
namespace Runtime {

// The registered instance, defined with its registration (LUTFunctionClasses.cpp).
template <> const char* TTypeInfo<Zolva::Math::TDeprecatedCircularLUTFunction<
    Zolva::Core::TLookupTable<float, Zolva::Core::TConstrainedSplineInterpolator<float, float>>>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TDeprecatedCircularLUTFunction<
    Zolva::Core::TLookupTable<float, Zolva::Core::TConstrainedSplineInterpolator<float, float>>>>::s_pId;

} // namespace Runtime
} // namespace Zolva
