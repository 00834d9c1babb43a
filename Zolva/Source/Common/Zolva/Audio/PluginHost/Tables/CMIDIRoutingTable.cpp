/*
 * Keeps a table of MIDI connections as a property value that can be cloned, compared, edited and
 * saved. Connect and Disconnect change the list and leave it in ascending order, which IsEqual
 * depends on because it compares position by position. Loading runs from the table's DeSerialize
 * through CRoutingConnectionsReader into each connection, and Normalise then restores the order
 * and uniqueness that the raw read does not keep. Saving writes the connections in list order, and
 * both directions take a connection's keys from kConnectionFields.
 */
#include "Zolva/Audio/PluginHost/Tables/CMIDIRoutingTable.h"

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Runtime/TStaticFactory.h"
#include "Zolva/Core/Serialization/Containers/ListItems.h"
#include "Zolva/Core/Serialization/Containers/TStdContainerSerializer.h"
#include "Zolva/Core/Serialization/IDeSerialize.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/ISerialize.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"

#include <cstring>

namespace Zolva {
namespace Audio {
namespace PluginHost {

namespace {

// A connection's saved keys, in writing order, and the fields they hold.
struct ConnectionField
{
    // Part of the saved form: with another spelling, existing data no longer reads into the field.
    const char* key;
    int CMIDIRoutingTable::MIDIConnection::*member;
};

// Serialize and DeSerialize both loop over this table, so their keys cannot drift apart. A field
// added here also needs a place in the constructors, operator=, the comparisons and Matches, which
// name the fields one by one.
const ConnectionField kConnectionFields[] = {
    {"sourceType", &CMIDIRoutingTable::MIDIConnection::sourceType},
    {"sourceIndex", &CMIDIRoutingTable::MIDIConnection::sourceIndex},
    {"destinationType", &CMIDIRoutingTable::MIDIConnection::destinationType},
    {"destinationIndex", &CMIDIRoutingTable::MIDIConnection::destinationIndex},
    {"channel", &CMIDIRoutingTable::MIDIConnection::channel}};

// Reads the level under "connections". "cCount" gives the number of connections (refused outside
// 0..kMaxStoredConnections with the list untouched; without it an incremental stream keeps the current number and a
// complete one fails). The existing connections read in place from "c0"; missing ones start as defaults and are
// appended when their read succeeds or the stream is incremental; connections beyond the count are deleted.
class CRoutingConnectionsReader : public virtual Serialization::IDeSerialize
{
public:
    // Only a reference is kept, so the list must outlive the reader; the table's DeSerialize makes
    // one on the stack for a single read.
    explicit CRoutingConnectionsReader(CMIDIRoutingTable::Connections& connections) : m_Connections(connections) {}

    bool DeSerialize(const Serialization::IReadDataStream& stream) override
    {
        const bool incremental = stream.IsIncremental();
        // Preset to the current size, so that an incremental stream without "cCount" neither
        // deletes nor appends anything.
        int count = static_cast<int>(m_Connections.size());
        bool complete = stream.ReadInt("cCount", count);
        if (!complete && !incremental)
            return false;
        // Tested before the list is touched, so a refused count loses nothing. 65536 still passes,
        // 65537 does not.
        if (count < 0 || count > CMIDIRoutingTable::kMaxStoredConnections)
            return false;
        Zolva::Core::CCharString key;
        int index = 0;
        CMIDIRoutingTable::Connections::iterator position = m_Connections.begin();
        // With 3 connections held and a count of 5, this loop reads "c0" to "c2" in place and the
        // later loop appends "c3" and "c4". With a count of 2 it stops with position on the third
        // connection, which the erase then removes.
        for (; index < count && position != m_Connections.end(); ++index, ++position)
        {
            Serialization::MakeItemKey(key, "c", index);
            // A failed item does not stop the loop: the remaining ones are still read, and only
            // the final result tells that something was missing.
            if (!stream.ReadObject(key.GetString(), *position) && !incremental)
                complete = false;
        }
        // Does nothing when the list ran out before the count was reached, because position is
        // then already the end.
        m_Connections.erase(position, m_Connections.end());
        for (; index < count; ++index)
        {
            Serialization::MakeItemKey(key, "c", index);
            // Starts with -1 in its first four fields. If an incremental stream leaves one of them
            // unset, the connection is appended here but dropped by Normalise afterwards.
            CMIDIRoutingTable::MIDIConnection connection;
            if (stream.ReadObject(key.GetString(), connection) || incremental)
                m_Connections.push_back(connection);
            else
                complete = false;
        }
        return complete;
    }

private:
    CMIDIRoutingTable::Connections& m_Connections;
};

bool IsRoutingTableId(const char* id)
{
    // The null test must come first, as strcmp may not be given a null pointer. The characters are
    // compared, not the addresses, so an equal id held elsewhere also matches.
    return id && std::strcmp(id, Runtime::TTypeInfo<CMIDIRoutingTable>::GetInstance().GetId()) == 0;
}

} // namespace

// These defaults form the pattern that matches every connection. As a connection to add they are
// refused by Connect, because -1 counts as a negative field.
CMIDIRoutingTable::MIDIConnection::MIDIConnection()
    : sourceType(-1), sourceIndex(-1), destinationType(-1), destinationIndex(-1), channel(0)
{
}

CMIDIRoutingTable::MIDIConnection::MIDIConnection(int sourceKind, int source, int destinationKind, int destination,
                                                  int midiChannel)
    : sourceType(sourceKind), sourceIndex(source), destinationType(destinationKind), destinationIndex(destination),
      channel(midiChannel)
{
}

// Copies the five fields only; the virtual interface bases are constructed afresh.
CMIDIRoutingTable::MIDIConnection::MIDIConnection(const MIDIConnection& other)
    : Serialization::ISerialize(), Serialization::IDeSerialize(), Serialization::ISerializable(),
      sourceType(other.sourceType), sourceIndex(other.sourceIndex), destinationType(other.destinationType),
      destinationIndex(other.destinationIndex), channel(other.channel)
{
}

CMIDIRoutingTable::MIDIConnection& CMIDIRoutingTable::MIDIConnection::operator=(const MIDIConnection& other)
{
    sourceType = other.sourceType;
    sourceIndex = other.sourceIndex;
    destinationType = other.destinationType;
    destinationIndex = other.destinationIndex;
    channel = other.channel;
    return *this;
}

CMIDIRoutingTable::MIDIConnection::~MIDIConnection() {}

bool CMIDIRoutingTable::MIDIConnection::Serialize(Serialization::IWriteDataStream& stream) const
{
    bool result = true;
    // The write stands left of &&, so it is made even after an earlier one failed. If the second
    // key fails, the other three are still written and the result stays false.
    for (const ConnectionField& field : kConnectionFields)
        result = stream.WriteInt(field.key, this->*field.member) && result;
    return result;
}

bool CMIDIRoutingTable::MIDIConnection::DeSerialize(const Serialization::IReadDataStream& stream)
{
    bool result = true;
    // As in Serialize, the read comes before && result, so one missing key does not keep the later
    // fields from being read.
    for (const ConnectionField& field : kConnectionFields)
        result = stream.ReadInt(field.key, this->*field.member) && result;
    return result || stream.IsIncremental();
}

bool CMIDIRoutingTable::MIDIConnection::IsSameRoute(const MIDIConnection& other) const
{
    return sourceType == other.sourceType && sourceIndex == other.sourceIndex &&
           destinationType == other.destinationType && destinationIndex == other.destinationIndex;
}

bool CMIDIRoutingTable::MIDIConnection::Matches(const MIDIConnection& connection) const
{
    // The pattern (-1, -1, 1, 2, 0) matches whatever leads to destination type 1, index 2, on any
    // channel. The test is one-sided: a pattern with channel 5 does not match a held connection
    // with channel 0, although that one stands for all channels.
    return (sourceType == -1 || sourceType == connection.sourceType) &&
           (sourceIndex == -1 || sourceIndex == connection.sourceIndex) &&
           (destinationType == -1 || destinationType == connection.destinationType) &&
           (destinationIndex == -1 || destinationIndex == connection.destinationIndex) &&
           (channel == 0 || channel == connection.channel);
}

bool CMIDIRoutingTable::MIDIConnection::HasNegativeField() const
{
    return sourceType < 0 || sourceIndex < 0 || destinationType < 0 || destinationIndex < 0 || channel < 0;
}

bool CMIDIRoutingTable::MIDIConnection::operator==(const MIDIConnection& other) const
{
    return IsSameRoute(other) && channel == other.channel;
}

bool CMIDIRoutingTable::MIDIConnection::operator!=(const MIDIConnection& other) const
{
    return !(*this == other);
}

bool CMIDIRoutingTable::MIDIConnection::operator<(const MIDIConnection& other) const
{
    // The first differing field decides: (0, 1, 1, 0, 5) comes before (0, 2, 1, 0, 1) because
    // source index 1 is below 2. The fields must stay the same as in operator==, so that sorting
    // puts equal connections side by side for Normalise. Within a route, channel 0 comes first.
    if (sourceType != other.sourceType)
        return sourceType < other.sourceType;
    if (sourceIndex != other.sourceIndex)
        return sourceIndex < other.sourceIndex;
    if (destinationType != other.destinationType)
        return destinationType < other.destinationType;
    if (destinationIndex != other.destinationIndex)
        return destinationIndex < other.destinationIndex;
    return channel < other.channel;
}

CMIDIRoutingTable::CMIDIRoutingTable() {}

CMIDIRoutingTable::CMIDIRoutingTable(const CMIDIRoutingTable& other)
    : Runtime::IDynamicObject(), Serialization::ISerialize(), Serialization::IDeSerialize(),
      Serialization::ISerializable(), Serialization::ITypeSerializable(), DataModel::Objects::IDynamicPropertyValue(),
      m_Connections(other.m_Connections)
{
}

CMIDIRoutingTable::~CMIDIRoutingTable() {}

Runtime::IDynamicObject* CMIDIRoutingTable::GetObject(const char* id)
{
    return IsRoutingTableId(id) ? this : nullptr;
}

const Runtime::IDynamicObject* CMIDIRoutingTable::GetObject(const char* id) const
{
    return IsRoutingTableId(id) ? this : nullptr;
}

DataModel::Objects::IDynamicPropertyValue* CMIDIRoutingTable::Clone() const
{
    // The copy has its own list, so edits to it leave this table alone. It is returned as a raw
    // pointer from new, for the receiver to delete.
    return new CMIDIRoutingTable(*this);
}

bool CMIDIRoutingTable::IsEqual(const DataModel::Objects::IDynamicPropertyValue& other) const
{
    // GetObject answers null for another class, and the cast passes null on. It has to be a
    // dynamic_cast because IDynamicObject is a virtual base, from which static_cast cannot go
    // down.
    const CMIDIRoutingTable* table = dynamic_cast<const CMIDIRoutingTable*>(other.GetObject(GetTypeId()));
    return table && table->m_Connections == m_Connections;
}

const char* CMIDIRoutingTable::GetTypeId() const
{
    return Runtime::TTypeInfo<CMIDIRoutingTable>::GetInstance().GetId();
}

bool CMIDIRoutingTable::Serialize(Serialization::IWriteDataStream& stream) const
{
    // Success is reported whatever the writes answer: a table is never the reason a state fails to save.
    Serialization::TStdContainerSerializer<Connections> writer(m_Connections, "c");
    // The names "connections" and the prefix "c" must agree with those that DeSerialize and its
    // reader ask for.
    stream.WriteObject("connections", writer);
    return true;
}

bool CMIDIRoutingTable::DeSerialize(const Serialization::IReadDataStream& stream)
{
    CRoutingConnectionsReader reader(m_Connections);
    const bool complete = stream.ReadObject("connections", reader);
    // Needed even after a failed read, since the reader may already have changed some connections
    // in place and so broken the order.
    Normalise();
    return complete || stream.IsIncremental();
}

bool CMIDIRoutingTable::Connect(const MIDIConnection& connection)
{
    // Keeps the -1 wildcards of patterns out of the stored list.
    if (connection.HasNegativeField())
        return false;
    // Looks for a duplicate before anything is removed, so that a false answer leaves the table
    // unchanged.
    for (const MIDIConnection& held : m_Connections)
        if (held == connection)
            return false;
    if (connection.channel != 0)
    {
        // With channel 0 held for a route, connecting channel 3 on that route replaces it: the
        // route then carries channel 3 alone instead of all channels.
        for (Connections::iterator i = m_Connections.begin(); i != m_Connections.end(); ++i)
        {
            if (i->IsSameRoute(connection) && i->channel == 0)
            {
                m_Connections.erase(i);
                // The erase made i invalid, so the loop must end before i is advanced.
                break;
            }
        }
    }
    else
    {
        // With channels 1 and 5 held for a route, connecting channel 0 removes both, as the new
        // connection covers them.
        m_Connections.remove_if([&connection](const MIDIConnection& held) { return held.IsSameRoute(connection); });
    }
    m_Connections.push_back(connection);
    // The new connection was appended at the end; sorting moves it to its place.
    m_Connections.sort();
    return true;
}

bool CMIDIRoutingTable::Disconnect(const MIDIConnection& pattern)
{
    // The sizes are compared because remove_if on a list returns nothing before C++20. The
    // remaining connections keep their order, so no sort is needed.
    const Connections::size_type before = m_Connections.size();
    m_Connections.remove_if([&pattern](const MIDIConnection& held) { return pattern.Matches(held); });
    return m_Connections.size() != before;
}

const CMIDIRoutingTable::Connections& CMIDIRoutingTable::GetConnections() const
{
    // This is the live list, not a copy: a later Connect, Disconnect or DeSerialize shows through
    // the reference and can end iterators into it.
    return m_Connections;
}

void CMIDIRoutingTable::Normalise()
{
    m_Connections.remove_if([](const MIDIConnection& held) { return held.HasNegativeField(); });
    // The sort must come before unique, which removes only equal neighbours. Connections that
    // differ in channel alone are not equal, so both stay.
    m_Connections.sort();
    m_Connections.unique();
}

} // namespace PluginHost
} // namespace Audio

namespace Runtime {

// Part of saved data: never change.
template <> const char* TTypeInfo<Audio::PluginHost::CMIDIRoutingTable>::s_pName = "CMIDIRoutingTable";
template <>
const char* TTypeInfo<Audio::PluginHost::CMIDIRoutingTable>::s_pId = "{8AEA2701-2745-4DF5-A676-A38410DC2723}";

// Registered while the library loads, so that a saved table reads back as a new one.
template <>
bool TStaticFactory<Audio::PluginHost::CMIDIRoutingTable, DataModel::Objects::IDynamicPropertyValue>::registered =
    TStaticFactory<Audio::PluginHost::CMIDIRoutingTable, DataModel::Objects::IDynamicPropertyValue>::Register();

} // namespace Runtime
} // namespace Zolva
