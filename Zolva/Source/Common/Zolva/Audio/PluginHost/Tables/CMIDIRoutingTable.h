#pragma once

#include "Zolva/Core/Runtime/TTypeInfo.h"
#include "Zolva/Core/Serialization/ISerializable.h"
#include "Zolva/DataModel/Objects/Descriptors/IDynamicPropertyValue.h"

#include <list>

namespace Zolva {
namespace Audio {
namespace PluginHost {

// The MIDI connections between the MIDI ports of this plug-in and hosted plug-ins, as a custom property value that
// the plug-in shell edits (on a copy it then stores) and saves with the instance state. The list is always kept in
// ascending order of (sourceType, sourceIndex, destinationType, destinationIndex, channel), so that two tables with
// the same connections are equal whatever order they were made in. The table gives the kinds no meaning; the shell
// uses kind 0 for this plug-in's ports and kind 1 for a hosted plug-in.
//
// Saved form: "connections" holding "cCount" and the connections "c0", "c1", ... (each "sourceType", "sourceIndex",
// "destinationType", "destinationIndex", "channel"). A stored count above kMaxStoredConnections (or below 0) is refused
// before anything is made; a table read back is sorted again and drops what Connect would refuse (negative fields,
// duplicates).
//
// Threads: no lock; read and replaced on the thread that owns the data model.
class CMIDIRoutingTable : public virtual DataModel::Objects::IDynamicPropertyValue
{
public:
    // One route. As a pattern (Disconnect), -1 in any of the first four fields and 0 in channel match anything.
    class MIDIConnection : public virtual Serialization::ISerializable
    {
    public:
        MIDIConnection();
        MIDIConnection(int sourceKind, int source, int destinationKind, int destination, int midiChannel);
        MIDIConnection(const MIDIConnection& other);
        MIDIConnection& operator=(const MIDIConnection& other);
        ~MIDIConnection() override;

        // Writes the five keys; true when every write succeeded.
        bool Serialize(Serialization::IWriteDataStream& stream) const override;
        // Reads the five keys into the fields (a missing key leaves its field); true when all were found, else the
        // stream's incremental flag.
        bool DeSerialize(const Serialization::IReadDataStream& stream) override;

        // Same source and destination (the channel aside).
        bool IsSameRoute(const MIDIConnection& other) const;
        // True when this pattern matches the connection.
        bool Matches(const MIDIConnection& connection) const;
        // True when any field is negative.
        bool HasNegativeField() const;

        bool operator==(const MIDIConnection& other) const;
        bool operator!=(const MIDIConnection& other) const;
        // Field by field, in declaration order.
        bool operator<(const MIDIConnection& other) const;

        int sourceType;
        int sourceIndex;
        int destinationType;
        int destinationIndex;
        // 1 to 16; 0 = all channels.
        int channel;
    };

    typedef std::list<MIDIConnection> Connections;

    // The largest connection count read from saved data.
    static constexpr int kMaxStoredConnections = 65536;

    CMIDIRoutingTable();
    CMIDIRoutingTable(const CMIDIRoutingTable& other);
    ~CMIDIRoutingTable() override;

    // The table itself for its class id; null for any other id and for null.
    Runtime::IDynamicObject* GetObject(const char* id) override;
    const Runtime::IDynamicObject* GetObject(const char* id) const override;

    DataModel::Objects::IDynamicPropertyValue* Clone() const override;
    // False when the other value is not a routing table; else true when both lists are equal, position by position.
    bool IsEqual(const DataModel::Objects::IDynamicPropertyValue& other) const override;
    const char* GetTypeId() const override;
    // Writes "connections"; always true.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // Reads "connections", then sorts the list and drops refused connections; true when the list read completely,
    // else the stream's incremental flag.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    // Adds the connection; false (table unchanged) for a negative field or a connection already held. A specific
    // channel replaces the first all-channels connection of its route; an all-channels connection replaces every
    // connection of its route. True when the table changed.
    bool Connect(const MIDIConnection& connection);
    // Removes every connection the pattern matches; true when at least one was removed.
    bool Disconnect(const MIDIConnection& pattern);

    // The connections, in ascending order.
    const Connections& GetConnections() const;

private:
    CMIDIRoutingTable& operator=(const CMIDIRoutingTable&) = delete;

    // Sorts the list and drops connections with a negative field and repeated connections.
    void Normalise();

    Connections m_Connections;
};

} // namespace PluginHost
} // namespace Audio

namespace Runtime {

// "CMIDIRoutingTable", "{8AEA2701-2745-4DF5-A676-A38410DC2723}": part of saved data.
template <> const char* TTypeInfo<Audio::PluginHost::CMIDIRoutingTable>::s_pName;
template <> const char* TTypeInfo<Audio::PluginHost::CMIDIRoutingTable>::s_pId;

} // namespace Runtime
} // namespace Zolva
