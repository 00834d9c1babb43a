#pragma once

#include "Zolva/Core/Containers/ICount.h"
#include "Zolva/Math/LookupTables/TLUTFunction.h"

namespace Zolva {
namespace Math {

// A lookup-table function whose samples form a ring with a rotating start and a window of valid samples: a
// history that is written sample by sample in place, whose oldest sample moves. The ring has count - 1 distinct
// positions (position count - 1 is position 0 again); `offset` is the ring position of the sample that belongs to
// x = min; the window of valid samples runs from `currentIndex` up to, not including, `limit`, wrapping round the
// ring, and covers the whole ring when currentIndex = limit. A position outside the window gives sample
// currentIndex without interpolation. Valid values satisfy 0 <= offset, currentIndex, limit < count - 1, with
// count equal to the table's count; the setters keep them so and the stream reader rejects others.
//
// Stored as the object "function" (the embedded TLUTFunction form, an object holding "table"), then the ints
// "offset", "currentIndex", "count" and "limit". The object owns its table. Evaluation takes constant time and
// allocates and locks nothing (audio thread), while no other thread changes the object.
template <class TTable>
class TCircularLUTFunction : public virtual IFunction, public virtual Zolva::Containers::ICount
{
public:
    typedef TTable Table;
    typedef typename TTable::ValueType ValueType;

    // The registry form: an empty table and every integer 0.
    TCircularLUTFunction() : m_Function(), m_Offset(0), m_CurrentIndex(0), m_Count(0), m_Limit(0) {}

    // A ring of `count` samples over [min, max] (a negative count counts as 0), offset, currentIndex and limit 0.
    TCircularLUTFunction(int count, typename TTable::SamplingFunction function, ValueType min, ValueType max)
        : m_Function(count, function, min, max), m_Offset(0), m_CurrentIndex(0),
          m_Count(m_Function.GetTable().GetCount()), m_Limit(0)
    {
    }

    // Writes "function", then "offset", "currentIndex", "count" and "limit"; all five writes are made; true only
    // when all succeeded.
    bool Serialize(Zolva::Serialization::IWriteDataStream& stream) const override
    {
        bool result = stream.WriteObject("function", m_Function);
        result = stream.WriteInt("offset", m_Offset) && result;
        result = stream.WriteInt("currentIndex", m_CurrentIndex) && result;
        result = stream.WriteInt("count", m_Count) && result;
        result = stream.WriteInt("limit", m_Limit) && result;
        return result;
    }

    const char* GetTypeId() const override
    {
        return Zolva::Runtime::TTypeInfo<TCircularLUTFunction>::GetInstance().GetId();
    }

    // NaN and clamping as for the table, then p = offset + (x - min) * scale, brought back into the ring once;
    // outside the window sample currentIndex, otherwise the table's rule at position p. Arithmetic in the table's
    // type. An empty ring evaluates to 0.
    double GetValue(double x) const override
    {
        const TTable& table = m_Function.GetTable();
        if (table.GetCount() < 1)
            return 0.0;
        ValueType v = static_cast<ValueType>(x);
        if (v != v)
            v = table.GetMin();
        if (v > table.GetMax())
            v = table.GetMax();
        else if (v < table.GetMin())
            v = table.GetMin();
        ValueType p = static_cast<ValueType>(m_Offset) + (v - table.GetMin()) * table.GetScale();
        const ValueType span = static_cast<ValueType>(m_Count - 1);
        if (p >= span)
            p = p - span;
        if (m_CurrentIndex != m_Limit)
        {
            const ValueType first = static_cast<ValueType>(m_CurrentIndex);
            const ValueType limit = static_cast<ValueType>(m_Limit);
            const bool inside = m_CurrentIndex < m_Limit ? (p >= first && p < limit) : (p >= first || p < limit);
            if (!inside)
                return static_cast<double>(table.GetSample(m_CurrentIndex));
        }
        return static_cast<double>(table.GetValueAtPosition(p));
    }

    // A new object of the same class with a copy of the table and the four integers, owned by the caller.
    IFunction* Clone() const override { return new TCircularLUTFunction(*this); }

    // Reads "function" and the four ints (an absent int keeps its field). The result, checked as a whole before
    // anything changes: a stored table that fails its checks, a "count" that differs from the table's count, or an
    // offset, currentIndex or limit outside [0, count - 1) make the read answer false and leave the object as it
    // was. Otherwise the object takes the read values and the result is true when all five keys were found, else
    // whether the stream is incremental.
    bool DeSerialize(const Zolva::Serialization::IReadDataStream& stream) override
    {
        TLUTFunction<TTable> function(m_Function);
        CKeyPresenceReader reader(function);
        const bool functionRead = stream.ReadObject("function", reader);
        int offset = m_Offset;
        int currentIndex = m_CurrentIndex;
        int count = m_Count;
        int limit = m_Limit;
        bool allFound = stream.ReadInt("offset", offset);
        allFound = stream.ReadInt("currentIndex", currentIndex) && allFound;
        allFound = stream.ReadInt("count", count) && allFound;
        allFound = stream.ReadInt("limit", limit) && allFound;

        if (reader.WasFound() && !functionRead)
            return false;
        if (count != function.GetTable().GetCount() || !IsRingIndex(offset, count) ||
            !IsRingIndex(currentIndex, count) || !IsRingIndex(limit, count))
            return false;

        if (reader.WasFound())
            m_Function.GetTable() = function.GetTable();
        m_Offset = offset;
        m_CurrentIndex = currentIndex;
        m_Count = count;
        m_Limit = limit;
        return (allFound && reader.WasFound()) || stream.IsIncremental();
    }

    int GetCount() const override { return m_Count; }

    // Sets the ring's count and the table's count (see TLookupTable::SetCount; a negative count counts as 0). An
    // offset, currentIndex or limit that falls outside the new ring becomes 0.
    void SetCount(int count) override
    {
        m_Function.GetTable().SetCount(count);
        m_Count = m_Function.GetTable().GetCount();
        if (!IsRingIndex(m_Offset, m_Count))
            m_Offset = 0;
        if (!IsRingIndex(m_CurrentIndex, m_Count))
            m_CurrentIndex = 0;
        if (!IsRingIndex(m_Limit, m_Count))
            m_Limit = 0;
    }

    int GetOffset() const { return m_Offset; }
    int GetCurrentIndex() const { return m_CurrentIndex; }
    int GetLimit() const { return m_Limit; }

    // Each setter takes a ring position in [0, count - 1); it answers false and changes nothing for another value.
    bool SetOffset(int offset) { return SetRingIndex(m_Offset, offset); }
    bool SetCurrentIndex(int currentIndex) { return SetRingIndex(m_CurrentIndex, currentIndex); }
    bool SetLimit(int limit) { return SetRingIndex(m_Limit, limit); }

    const TLUTFunction<TTable>& GetFunction() const { return m_Function; }
    const TTable& GetTable() const { return m_Function.GetTable(); }
    // The samples may be written through the table; its count and range are changed through this object (SetCount)
    // or by reading.
    TTable& GetTable() { return m_Function.GetTable(); }

private:
    static bool IsRingIndex(int index, int count) { return index >= 0 && index < count - 1; }

    bool SetRingIndex(int& field, int value)
    {
        if (!IsRingIndex(value, m_Count))
            return false;
        field = value;
        return true;
    }

    TLUTFunction<TTable> m_Function;
    int m_Offset;
    int m_CurrentIndex;
    int m_Count;
    int m_Limit;
};

} // namespace Math
} // namespace Zolva

namespace Zolva {
namespace Runtime {

// The registered instances, defined with their registration (LUTFunctionClasses.cpp).
template <> const char* TTypeInfo<Zolva::Math::TCircularLUTFunction<
    Zolva::Core::TLookupTable<float, Zolva::Core::TNearestInterpolator<float, float>>>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TCircularLUTFunction<
    Zolva::Core::TLookupTable<float, Zolva::Core::TNearestInterpolator<float, float>>>>::s_pId;
template <> const char* TTypeInfo<Zolva::Math::TCircularLUTFunction<
    Zolva::Core::TLookupTable<float, Zolva::Core::TLinearInterpolator<float, float>>>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TCircularLUTFunction<
    Zolva::Core::TLookupTable<float, Zolva::Core::TLinearInterpolator<float, float>>>>::s_pId;
template <> const char* TTypeInfo<Zolva::Math::TCircularLUTFunction<
    Zolva::Core::TLookupTable<float, Zolva::Core::TConstrainedSplineInterpolator<float, float>>>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TCircularLUTFunction<
    Zolva::Core::TLookupTable<float, Zolva::Core::TConstrainedSplineInterpolator<float, float>>>>::s_pId;
template <> const char* TTypeInfo<Zolva::Math::TCircularLUTFunction<
    Zolva::Core::TLookupTable<double, Zolva::Core::TConstrainedSplineInterpolator<double, double>>>>::s_pName;
template <> const char* TTypeInfo<Zolva::Math::TCircularLUTFunction<
    Zolva::Core::TLookupTable<double, Zolva::Core::TConstrainedSplineInterpolator<double, double>>>>::s_pId;

} // namespace Runtime
} // namespace Zolva
