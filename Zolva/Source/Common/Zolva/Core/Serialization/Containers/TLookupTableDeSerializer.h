#pragma once

#include "Zolva/Core/Serialization/IDeSerialize.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>

namespace Zolva {
namespace Serialization {

// Reads a Zolva::Core::TLookupTable (TTable) from the layout TLookupTableSerializer writes. Holds the table
// without owning it; made on the stack of one DeSerialize call.
//
// The stored table comes from outside, so it is checked as a whole before anything is changed:
//  - "min", "max": a key absent from a complete stream counts as 0, absent from an incremental stream as the
//    current bound; both bounds must be finite, and when they differ, max - min and the resulting scale too;
//  - "valuesCount" (absent: 0 in a complete stream, the current count in an incremental one) must be at least 2;
//  - "values" must hold exactly valuesCount samples. An incremental stream may leave it out only when the count
//    does not change (the samples stay).
// A table that fails a check makes the read answer false and leaves the table as it was. Otherwise the range,
// the count and the samples are set and every guard element is rebuilt from the samples; the result is true when
// "min", "max" and "values" were all found, else whether the stream is incremental.
template <class TTable>
class TLookupTableDeSerializer : public virtual IDeSerialize
{
public:
    typedef typename TTable::ValueType ValueType;

    explicit TLookupTableDeSerializer(TTable& table) : m_Table(table) {}

    bool DeSerialize(const IReadDataStream& stream) override
    {
        const bool incremental = stream.IsIncremental();

        ValueType min = m_Table.GetMin();
        const bool hasMin = ReadValue(stream, "min", min);
        if (!hasMin && !incremental)
            min = ValueType(0);
        ValueType max = m_Table.GetMax();
        const bool hasMax = ReadValue(stream, "max", max);
        if (!hasMax && !incremental)
            max = ValueType(0);
        int count = m_Table.GetCount();
        if (!stream.ReadInt("valuesCount", count) && !incremental)
            count = 0;

        void* data = nullptr;
        unsigned size = 0;
        const bool hasValues = stream.ReadData("values", data, size);
        const std::unique_ptr<char[]> block(static_cast<char*>(data));

        if (!IsRangeValid(min, max, count))
            return false;
        if (hasValues)
        {
            if (static_cast<uint64_t>(size) != static_cast<uint64_t>(count) * sizeof(ValueType))
                return false;
        }
        else if (!incremental || count != m_Table.GetCount())
        {
            return false;
        }

        m_Table.SetMin(min);
        m_Table.SetMax(max);
        m_Table.SetCount(count);
        if (hasValues)
            std::memcpy(static_cast<void*>(m_Table.GetSamples()), block.get(), size);
        m_Table.RebuildGuards();
        return (hasMin && hasMax && hasValues) || incremental;
    }

private:
    static bool IsRangeValid(ValueType min, ValueType max, int count)
    {
        if (count < 2 || !std::isfinite(min) || !std::isfinite(max))
            return false;
        if (min == max)
            return true;
        const ValueType range = max - min;
        return std::isfinite(range) && std::isfinite(static_cast<ValueType>(count - 1) / range);
    }

    static bool ReadValue(const IReadDataStream& stream, const char* name, float& value)
    {
        return stream.ReadFloat(name, value);
    }
    static bool ReadValue(const IReadDataStream& stream, const char* name, double& value)
    {
        return stream.ReadDouble(name, value);
    }

    TTable& m_Table;
};

} // namespace Serialization
} // namespace Zolva
