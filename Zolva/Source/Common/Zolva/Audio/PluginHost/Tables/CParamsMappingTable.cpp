/*
 * Keeps an array of index pairs, each naming a plug-in property and a parameter, as a property
 * value that can be cloned, compared and saved. An entry's position carries meaning, so nothing
 * here sorts the entries or drops repeated ones. Loading runs from the table's DeSerialize through
 * CMappingEntriesReader, which sizes the array, into each PluginParamIndex; saving goes through
 * MappingEntriesWriter with the same keys. Edits are made directly on the array that GetEntries
 * returns.
 */
#include "Zolva/Audio/PluginHost/Tables/CParamsMappingTable.h"

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Runtime/TStaticFactory.h"
#include "Zolva/Core/Serialization/Containers/ListItems.h"
#include "Zolva/Core/Serialization/Containers/TVectorSerializer.h"
#include "Zolva/Core/Serialization/IDeSerialize.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"

#include <cstring>

namespace Zolva {
namespace Audio {
namespace PluginHost {

namespace {

// Used for saving only; loading goes through CMappingEntriesReader, which checks the count before
// it sizes the array.
typedef Serialization::TVectorSerializer<CParamsMappingTable::Entries> MappingEntriesWriter;

// Reads the level under "map" into the entries: "mCount" sizes them (a count outside 0..kMaxStoredEntries is refused
// with the entries untouched), then "m0" onwards read into the existing entries. Without "mCount" an incremental
// stream reads the existing entries in place; a complete one reads nothing.
class CMappingEntriesReader : public virtual Serialization::IDeSerialize
{
public:
    explicit CMappingEntriesReader(CParamsMappingTable::Entries& entries) : m_Entries(entries) {}

    bool DeSerialize(const Serialization::IReadDataStream& stream) override
    {
        int count = 0;
        if (stream.ReadInt("mCount", count))
        {
            // Must come before Resize, so that a damaged count can neither ask for a huge array
            // nor disturb the entries held.
            if (count < 0 || count > CParamsMappingTable::kMaxStoredEntries)
                return false;
            // Sizing first gives each stored item an entry to read into: with "mCount" 3 the loop
            // below asks for "m0", "m1" and "m2".
            m_Entries.Resize(count);
        }
        else if (!stream.IsIncremental())
        {
            return false;
        }
        bool complete = true;
        Zolva::Core::CCharString key;
        // Runs to the array's own size, not to count, which is still 0 when an incremental stream
        // has no "mCount".
        for (int i = 0; i < m_Entries.GetCount(); ++i)
        {
            Zolva::Serialization::MakeItemKey(key, "m", i);
            // A missing entry keeps its values; it fails the read unless the stream is incremental.
            if (!stream.ReadObject(key.GetString(), m_Entries[i]) && !stream.IsIncremental())
                complete = false;
        }
        return complete;
    }

private:
    CParamsMappingTable::Entries& m_Entries;
};

bool IsMappingTableId(const char* id)
{
    // The null test guards strcmp, which may not be given a null pointer.
    return id && std::strcmp(id, Runtime::TTypeInfo<CParamsMappingTable>::GetInstance().GetId()) == 0;
}

} // namespace

CParamsMappingTable::PluginParamIndex::PluginParamIndex() : pluginPropIndex(-1), paramIndex(-1) {}

CParamsMappingTable::PluginParamIndex::PluginParamIndex(int pluginProperty, int parameter)
    : pluginPropIndex(pluginProperty), paramIndex(parameter)
{
}

// Copies the two indices only; the virtual interface bases are constructed afresh.
CParamsMappingTable::PluginParamIndex::PluginParamIndex(const PluginParamIndex& other)
    : Serialization::ISerialize(), Serialization::IDeSerialize(), Serialization::ISerializable(),
      pluginPropIndex(other.pluginPropIndex), paramIndex(other.paramIndex)
{
}

CParamsMappingTable::PluginParamIndex& CParamsMappingTable::PluginParamIndex::operator=(const PluginParamIndex& other)
{
    pluginPropIndex = other.pluginPropIndex;
    paramIndex = other.paramIndex;
    return *this;
}

CParamsMappingTable::PluginParamIndex::~PluginParamIndex() {}

bool CParamsMappingTable::PluginParamIndex::Serialize(Serialization::IWriteDataStream& stream) const
{
    // Both results are stored before they are combined, so a failed first write does not skip the
    // second.
    const bool plugin = stream.WriteInt("pluginPropIndex", pluginPropIndex);
    const bool parameter = stream.WriteInt("paramIndex", paramIndex);
    return plugin && parameter;
}

bool CParamsMappingTable::PluginParamIndex::DeSerialize(const Serialization::IReadDataStream& stream)
{
    // Both keys are read before the results are combined, so "paramIndex" is still taken when
    // "pluginPropIndex" is missing.
    const bool plugin = stream.ReadInt("pluginPropIndex", pluginPropIndex);
    const bool parameter = stream.ReadInt("paramIndex", paramIndex);
    return (plugin && parameter) || stream.IsIncremental();
}

void CParamsMappingTable::PluginParamIndex::Reset()
{
    pluginPropIndex = -1;
    paramIndex = -1;
}

bool CParamsMappingTable::PluginParamIndex::IsUnmapped() const
{
    // One -1 is enough: (2, -1) names a plug-in but no parameter, so it drives nothing. Only -1
    // itself is tested, not other negative values.
    return pluginPropIndex == -1 || paramIndex == -1;
}

bool CParamsMappingTable::PluginParamIndex::operator==(const PluginParamIndex& other) const
{
    // Compares the raw indices: (-1, -1) and (2, -1) are both unmapped and still unequal, so
    // tables differing only in this way are unequal too.
    return pluginPropIndex == other.pluginPropIndex && paramIndex == other.paramIndex;
}

bool CParamsMappingTable::PluginParamIndex::operator!=(const PluginParamIndex& other) const
{
    return !(*this == other);
}

CParamsMappingTable::CParamsMappingTable() {}

CParamsMappingTable::CParamsMappingTable(int count)
{
    // A negative count never reaches Resize; it gives an empty table, as 0 does.
    if (count > 0)
        m_Entries.Resize(count);
}

CParamsMappingTable::CParamsMappingTable(const CParamsMappingTable& other)
    : Runtime::IDynamicObject(), Serialization::ISerialize(), Serialization::IDeSerialize(),
      Serialization::ISerializable(), Serialization::ITypeSerializable(), DataModel::Objects::IDynamicPropertyValue(),
      m_Entries(other.m_Entries)
{
}

CParamsMappingTable::~CParamsMappingTable() {}

Runtime::IDynamicObject* CParamsMappingTable::GetObject(const char* id)
{
    return IsMappingTableId(id) ? this : nullptr;
}

const Runtime::IDynamicObject* CParamsMappingTable::GetObject(const char* id) const
{
    return IsMappingTableId(id) ? this : nullptr;
}

DataModel::Objects::IDynamicPropertyValue* CParamsMappingTable::Clone() const
{
    // The copy has to be deleted by whoever receives it.
    return new CParamsMappingTable(*this);
}

bool CParamsMappingTable::IsEqual(const DataModel::Objects::IDynamicPropertyValue& other) const
{
    // Null for a value of another class. IDynamicObject is a virtual base, so only a dynamic_cast
    // can lead back down to the table.
    const CParamsMappingTable* table = dynamic_cast<const CParamsMappingTable*>(other.GetObject(GetTypeId()));
    // Equal counts are settled first, so that the loop's index is valid in both arrays.
    if (!table || table->m_Entries.GetCount() != m_Entries.GetCount())
        return false;
    for (int i = 0; i < m_Entries.GetCount(); ++i)
        if (table->m_Entries[i] != m_Entries[i])
            return false;
    return true;
}

const char* CParamsMappingTable::GetTypeId() const
{
    return Runtime::TTypeInfo<CParamsMappingTable>::GetInstance().GetId();
}

bool CParamsMappingTable::Serialize(Serialization::IWriteDataStream& stream) const
{
    // Success is reported whatever the writes answer: a table is never the reason a state fails to save.
    MappingEntriesWriter writer(m_Entries, "m");
    // "map" and the prefix "m" must agree with the keys that DeSerialize and its reader ask for.
    stream.WriteObject("map", writer);
    return true;
}

bool CParamsMappingTable::DeSerialize(const Serialization::IReadDataStream& stream)
{
    CMappingEntriesReader reader(m_Entries);
    // After a false answer the entries may be partly changed: a refused count leaves them alone,
    // but a missing item does not undo those already read.
    return stream.ReadObject("map", reader) || stream.IsIncremental();
}

CParamsMappingTable::Entries& CParamsMappingTable::GetEntries()
{
    // Changes made through this reference act on the table at once and pass no check, and
    // kMaxStoredEntries is not applied here. A table resized beyond that limit would still be
    // written, but its count would be refused on reading.
    return m_Entries;
}

const CParamsMappingTable::Entries& CParamsMappingTable::GetEntries() const
{
    return m_Entries;
}

} // namespace PluginHost
} // namespace Audio

namespace Runtime {

// Part of saved data: never change.
template <> const char* TTypeInfo<Audio::PluginHost::CParamsMappingTable>::s_pName = "CParamsMappingTable";
// IsMappingTableId compares this text exactly, so the lower-case letters in it matter as well.
template <>
const char* TTypeInfo<Audio::PluginHost::CParamsMappingTable>::s_pId = "{D0A22DA4-83B1-4dd4-A037-7509D066EE26}";

// Registered while the library loads, so that a saved table reads back as a new one.
template <>
bool TStaticFactory<Audio::PluginHost::CParamsMappingTable, DataModel::Objects::IDynamicPropertyValue>::registered =
    TStaticFactory<Audio::PluginHost::CParamsMappingTable, DataModel::Objects::IDynamicPropertyValue>::Register();

} // namespace Runtime
} // namespace Zolva
