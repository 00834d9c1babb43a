#pragma once

#include "Zolva/Core/Serialization/ISerialize.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"

namespace Zolva {
namespace Serialization {

// Writes a Zolva::Core::TLookupTable (TTable) under the keys
//   "min", "max"    the range, as float or double like the samples;
//   "valuesCount"   int: the number of samples;
//   "values"        data block: the samples 0 .. count - 1 in ascending order, 4 or 8 bytes each, IEEE 754 in the
//                   processor's (little-endian) byte order; the guard elements are not stored.
// TLookupTableDeSerializer reads this layout back. Holds the table without owning it; made on the stack of one
// Serialize call.
template <class TTable>
class TLookupTableSerializer : public virtual ISerialize
{
public:
    typedef typename TTable::ValueType ValueType;

    explicit TLookupTableSerializer(const TTable& table) : m_Table(table) {}

    // All four writes are made; true only when all succeeded.
    bool Serialize(IWriteDataStream& stream) const override
    {
        const int count = m_Table.GetCount();
        bool result = WriteValue(stream, "min", m_Table.GetMin());
        result = WriteValue(stream, "max", m_Table.GetMax()) && result;
        result = stream.WriteInt("valuesCount", count) && result;
        const unsigned size = count > 0 ? static_cast<unsigned>(count) * sizeof(ValueType) : 0u;
        result = stream.WriteData("values", m_Table.GetSamples(), size) && result;
        return result;
    }

private:
    static bool WriteValue(IWriteDataStream& stream, const char* name, float value)
    {
        return stream.WriteFloat(name, value);
    }
    static bool WriteValue(IWriteDataStream& stream, const char* name, double value)
    {
        return stream.WriteDouble(name, value);
    }

    const TTable& m_Table;
};

} // namespace Serialization
} // namespace Zolva
