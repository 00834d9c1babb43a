/*
 * Exercises the rules of a MIDI routing table: which connections displace or refuse one another,
 * what a pattern removes, and how the list survives being written and read. Results are mostly
 * compared as whole lists through Holds, so a lost, extra or misplaced connection fails the test.
 * The reading tests build their stored data by hand, with a count that need not agree with the
 * connections, to reach inputs such as a negative count or a missing connection. Complete and
 * incremental streams are told apart, because only the latter may leave things out.
 */
#include "Zolva/Audio/PluginHost/Tables/CMIDIRoutingTable.h"

#include "NestedLevel.h"
#include "TableValueChecks.h"
#include "Support/IncrementalReadStream.h"

#include "Zolva/Core/Runtime/CObjectsFactory.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/DataModel/Objects/Descriptors/CEmptyDynamicPropertyValue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Zolva::Audio::PluginHost::CMIDIRoutingTable;
using Zolva::Serialization::CMemDataObject;
typedef CMIDIRoutingTable::MIDIConnection Connection;

std::vector<Connection> ListOf(const CMIDIRoutingTable& table)
{
    return std::vector<Connection>(table.GetConnections().begin(), table.GetConnections().end());
}

::testing::AssertionResult Holds(const CMIDIRoutingTable& table, const std::vector<Connection>& expected)
{
    // The comparison covers order as well as content, so expected lists must be written in the
    // table's sorted order, by the first field, then the second and so on to the channel.
    const std::vector<Connection> held = ListOf(table);
    if (held == expected)
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    // The fields are printed in the order in which the cases pass them to the Connection
    // constructor, so a failure can be compared directly with the expected list.
    failure << "the table holds";
    for (const Connection& c : held)
        failure << " {" << c.sourceType << ", " << c.sourceIndex << ", " << c.destinationType << ", "
                << c.destinationIndex << ", " << c.channel << "}";
    return failure;
}

TEST(CMIDIRoutingTable, ConnectReplacesRoutesByChannel)
{
    const struct
    {
        const char* what;
        std::vector<Connection> connects;
        // Channel 0 stands for all channels of a route, and a route is the first four fields. So
        // channel 7 on (0, 2, 1, 1) pushes out channel 0, and channel 0 on (0, 0, 1, 0) pushes out
        // 3 and 5, while two specific channels live side by side.
        std::vector<Connection> expected;
    } cases[] = {
        {"a specific channel replaces the all-channels route",
         {Connection(0, 2, 1, 1, 0), Connection(0, 2, 1, 1, 7)},
         {Connection(0, 2, 1, 1, 7)}},
        {"two channels of one route are both kept, in order",
         {Connection(0, 0, 1, 0, 5), Connection(0, 0, 1, 0, 3)},
         {Connection(0, 0, 1, 0, 3), Connection(0, 0, 1, 0, 5)}},
        {"all channels replaces every channel of the route",
         {Connection(0, 0, 1, 0, 3), Connection(0, 0, 1, 0, 5), Connection(0, 0, 1, 0, 0)},
         {Connection(0, 0, 1, 0, 0)}},
        {"other routes are untouched",
         {Connection(0, 1, 1, 0, 0), Connection(0, 0, 1, 0, 4), Connection(1, 0, 0, 0, 0), Connection(0, 1, 1, 0, 9)},
         {Connection(0, 0, 1, 0, 4), Connection(0, 1, 1, 0, 9), Connection(1, 0, 0, 0, 0)}},
    };
    for (const auto& c : cases)
    {
        CMIDIRoutingTable table;
        // Displacing a held connection still counts as success, so each call here must return
        // true.
        for (const Connection& connection : c.connects)
            EXPECT_TRUE(table.Connect(connection)) << c.what;
        EXPECT_TRUE(Holds(table, c.expected)) << c.what;
    }
}

TEST(CMIDIRoutingTable, ConnectRefusesNegativeFieldsAndDuplicates)
{
    CMIDIRoutingTable table;
    ASSERT_TRUE(table.Connect(Connection(0, 0, 1, 0, 3)));
    // The first is an exact duplicate of the held connection, the next five each have one negative
    // field in turn, and the last is a default-built connection.
    const Connection refused[] = {Connection(0, 0, 1, 0, 3), Connection(-1, 0, 1, 0, 0), Connection(0, -1, 1, 0, 0),
                                  Connection(0, 0, -1, 0, 0), Connection(0, 0, 1, -1, 0), Connection(0, 0, 1, 0, -2),
                                  Connection()};
    for (const Connection& connection : refused)
        EXPECT_FALSE(table.Connect(connection)) << connection.sourceIndex << " " << connection.channel;
    // The connection with channel -2 shares the held one's route, so this also shows that a
    // refused call does not displace anything before it fails.
    EXPECT_TRUE(Holds(table, {Connection(0, 0, 1, 0, 3)}));
}

TEST(CMIDIRoutingTable, DisconnectRemovesWhatThePatternMatches)
{
    // The list is already sorted and no two connections displace each other, so it doubles as the
    // expected content when nothing is removed.
    const std::vector<Connection> filled = {Connection(0, 0, 1, 0, 1), Connection(0, 2, 1, 0, 4),
                                            Connection(0, 2, 1, 0, 6), Connection(0, 3, 1, 1, 0),
                                            Connection(1, 0, 0, 1, 0)};
    const struct
    {
        const char* what;
        // In a pattern -1 matches any value of its field and channel 0 matches every channel.
        // Connection(0, -1, 1, 0, 0) thus removes the connections with channels 1, 4 and 6, but
        // leaves (0, 3, 1, 1, 0), whose destination index is 1.
        Connection pattern;
        bool removed;
        std::vector<Connection> left;
    } cases[] = {
        {"any port of kind 0 to plug-in 0, every channel", Connection(0, -1, 1, 0, 0), true,
         {Connection(0, 3, 1, 1, 0), Connection(1, 0, 0, 1, 0)}},
        {"one channel of one port", Connection(0, 2, 1, 0, 4), true,
         {Connection(0, 0, 1, 0, 1), Connection(0, 2, 1, 0, 6), Connection(0, 3, 1, 1, 0),
          Connection(1, 0, 0, 1, 0)}},
        {"everything", Connection(-1, -1, -1, -1, 0), true, {}},
        {"nothing matches", Connection(0, 2, 1, 0, 5), false, filled},
    };
    for (const auto& c : cases)
    {
        CMIDIRoutingTable table;
        for (const Connection& connection : filled)
            ASSERT_TRUE(table.Connect(connection));
        // The result tells whether anything was removed; channel 5 falls between the held 4 and 6
        // and gives false.
        EXPECT_EQ(c.removed, table.Disconnect(c.pattern)) << c.what;
        EXPECT_TRUE(Holds(table, c.left)) << c.what;
    }
}

TEST(CMIDIRoutingTable, TablesFilledInDifferentOrdersAreEqualAndClonesToo)
{
    CMIDIRoutingTable first;
    CMIDIRoutingTable second;
    // Both tables get the same three connections in different orders. They can only be equal
    // because the order of the calls leaves no trace in the table.
    first.Connect(Connection(1, 0, 0, 0, 0));
    first.Connect(Connection(0, 1, 1, 0, 2));
    first.Connect(Connection(0, 0, 1, 0, 0));
    second.Connect(Connection(0, 0, 1, 0, 0));
    second.Connect(Connection(1, 0, 0, 0, 0));
    second.Connect(Connection(0, 1, 1, 0, 2));
    EXPECT_TRUE(first.IsEqual(second));
    EXPECT_TRUE(CMIDIRoutingTable().IsEqual(CMIDIRoutingTable()));

    // The caller owns the clone, so a unique_ptr takes it over.
    std::unique_ptr<Zolva::DataModel::Objects::IDynamicPropertyValue> clone(first.Clone());
    EXPECT_TRUE(clone->IsEqual(first));
    // The pattern removes the one connection with source type 1, which leaves two against three.
    second.Disconnect(Connection(1, -1, -1, -1, 0));
    EXPECT_FALSE(first.IsEqual(second));
    // A value of another class compares as unequal instead of being an error.
    EXPECT_FALSE(first.IsEqual(Zolva::DataModel::Objects::CEmptyDynamicPropertyValue()));
}

TEST(CMIDIRoutingTable, IsFoundByItsClassIdAndMadeByTheRegistry)
{
    ZolvaTest::ExpectFoundByClassIdAndMadeByTheRegistry<CMIDIRoutingTable>("{8AEA2701-2745-4DF5-A676-A38410DC2723}");
}

TEST(CMIDIRoutingTable, AWrittenTableReadsBackTheSame)
{
    CMIDIRoutingTable table;
    table.Connect(Connection(0, 1, 1, 0, 2));
    table.Connect(Connection(1, 0, 0, 3, 0));
    CMemDataObject data;
    EXPECT_TRUE(table.Serialize(data));

    CMIDIRoutingTable read;
    // This connection is not in the stored data, so equality after the read proves that reading
    // replaces the old content instead of adding to it.
    read.Connect(Connection(5, 5, 5, 5, 5));
    EXPECT_TRUE(read.DeSerialize(data));
    EXPECT_TRUE(read.IsEqual(table));

    // An empty table still writes its list. That is why this read succeeds and clears the table,
    // whereas a complete stream without any list fails and changes nothing.
    CMemDataObject empty;
    CMIDIRoutingTable().Serialize(empty);
    EXPECT_TRUE(read.DeSerialize(empty));
    EXPECT_TRUE(read.GetConnections().empty());
}

// Writes "connections" with the given count (none when -1) and the given connection objects under "c0" onwards.
void WriteConnections(CMemDataObject& data, int count, const std::vector<Connection>& connections)
{
    const ZolvaTest::CNestedLevelWriter list([&](Zolva::Serialization::IWriteDataStream& level) {
        // Because -1 means that no count is written, it cannot serve as a stored negative count;
        // the case for that uses -5.
        if (count != -1)
            level.WriteInt("cCount", count);
        for (size_t i = 0; i < connections.size(); ++i)
            level.WriteObject(("c" + std::to_string(i)).c_str(), connections[i]);
    });
    data.WriteObject("connections", list);
}

TEST(CMIDIRoutingTable, ReadingSortsRefusesAndDropsWhatConnectWouldRefuse)
{
    const std::vector<Connection> held = {Connection(0, 0, 1, 0, 1)};
    const struct
    {
        const char* what;
        int count;
        std::vector<Connection> stored;
        // A false result does not always leave the table as it was. A refused or absent count
        // keeps the held connection, but with a count of 2 and only "c0" stored, the held one is
        // gone and the connection that was found stays. Dropped entries are no failure: four
        // stored connections with one negative and one duplicate give two and true.
        bool result;
        std::vector<Connection> expected;
    } cases[] = {
        {"unsorted connections are sorted", 2, {Connection(1, 0, 0, 0, 0), Connection(0, 3, 1, 0, 0)}, true,
         {Connection(0, 3, 1, 0, 0), Connection(1, 0, 0, 0, 0)}},
        {"negative fields and duplicates are dropped", 4,
         {Connection(0, 3, 1, 0, 0), Connection(0, -1, 1, 0, 0), Connection(0, 3, 1, 0, 0), Connection(0, 1, 1, 0, 0)},
         true, {Connection(0, 1, 1, 0, 0), Connection(0, 3, 1, 0, 0)}},
        {"a count above 65,536 is refused with the table untouched", 65537, {Connection(0, 3, 1, 0, 0)}, false, held},
        {"a negative count is refused", -5, {}, false, held},
        {"a missing connection fails the read", 2, {Connection(0, 3, 1, 0, 0)}, false, {Connection(0, 3, 1, 0, 0)}},
        {"no count fails the read", -1, {Connection(0, 3, 1, 0, 0)}, false, held},
    };
    for (const auto& c : cases)
    {
        CMemDataObject data;
        WriteConnections(data, c.count, c.stored);
        CMIDIRoutingTable table;
        // The held connection differs from the stored ones, so the outcome shows whether the old
        // content was kept or replaced.
        table.Connect(held[0]);
        EXPECT_EQ(c.result, table.DeSerialize(data)) << c.what;
        EXPECT_TRUE(Holds(table, c.expected)) << c.what;
    }
}

TEST(CMIDIRoutingTable, AnIncrementalReadKeepsWhatItDoesNotFind)
{
    CMIDIRoutingTable table;
    table.Connect(Connection(0, 0, 1, 0, 1));
    table.Connect(Connection(0, 1, 1, 0, 1));

    CMemDataObject nothing;
    EXPECT_FALSE(table.DeSerialize(nothing)) << "a complete stream without the list";
    EXPECT_EQ(2u, table.GetConnections().size());
    // The same empty data now reads as success, since absence in an incremental stream means no
    // change.
    EXPECT_TRUE(table.DeSerialize(ZolvaTest::IncrementalReadStream(nothing)));
    EXPECT_EQ(2u, table.GetConnections().size());

    // No count: the current number is kept and "c1" reads over the second connection.
    CMemDataObject changed;
    // Only the channel is written, so the other four fields of the second connection must keep
    // their values: (0, 1, 1, 0, 1) becomes (0, 1, 1, 0, 9).
    const ZolvaTest::CNestedLevelWriter second(
        [](Zolva::Serialization::IWriteDataStream& level) { level.WriteInt("channel", 9); });
    const ZolvaTest::CNestedLevelWriter list(
        [&](Zolva::Serialization::IWriteDataStream& level) { level.WriteObject("c1", second); });
    changed.WriteObject("connections", list);
    EXPECT_TRUE(table.DeSerialize(ZolvaTest::IncrementalReadStream(changed)));
    EXPECT_TRUE(Holds(table, {Connection(0, 0, 1, 0, 1), Connection(0, 1, 1, 0, 9)}));
}

} // namespace
