/*
 * Exercises a table of parameter mapping entries, in which position and count are part of the
 * value: its sizing, equality and cloning, and its stored form in memory and as XML. MakeTable
 * builds tables from literal entries, so most results can be checked with a single IsEqual.
 * WriteMap stores a count and entries that need not agree, which lets the reading cases combine
 * bad counts, missing entries and both kinds of stream. A complete stream has to hold all that is
 * asked for, while an incremental one may omit parts, which then keep their present values.
 */
#include "Zolva/Audio/PluginHost/Tables/CParamsMappingTable.h"

#include "NestedLevel.h"
#include "TableValueChecks.h"
#include "Support/IncrementalReadStream.h"

#include "Zolva/Audio/PluginHost/Tables/CMIDIRoutingTable.h"
#include "Zolva/Core/Runtime/CObjectsFactory.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Core/Serialization/Xml/CXmlDataObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Zolva::Audio::PluginHost::CParamsMappingTable;
using Zolva::Serialization::CMemDataObject;
typedef CParamsMappingTable::PluginParamIndex Entry;

CParamsMappingTable MakeTable(std::initializer_list<Entry> entries)
{
    // The table gets its full size first, because the entries are then assigned by index.
    CParamsMappingTable table(static_cast<int>(entries.size()));
    int i = 0;
    for (const Entry& entry : entries)
        table.GetEntries()[i++] = entry;
    return table;
}

TEST(CParamsMappingTable, AnEntryIsUnmappedWhenEitherFieldIsMinusOne)
{
    const struct
    {
        Entry entry;
        // Zero is a valid index in both fields, so Entry(0, 0) is mapped; one field at -1 is
        // enough to make an entry unmapped.
        bool unmapped;
    } cases[] = {{Entry(), true}, {Entry(5, -1), true}, {Entry(-1, 3), true}, {Entry(5, 3), false},
                 {Entry(0, 0), false}};
    for (const auto& c : cases)
        EXPECT_EQ(c.unmapped, c.entry.IsUnmapped()) << c.entry.pluginPropIndex << ", " << c.entry.paramIndex;

    Entry entry(2, 7);
    entry.Reset();
    EXPECT_EQ(-1, entry.pluginPropIndex);
    EXPECT_EQ(-1, entry.paramIndex);
}

TEST(CParamsMappingTable, ConstructionAndEquality)
{
    EXPECT_EQ(3, CParamsMappingTable(3).GetEntries().GetCount());
    // New entries start out unmapped, here checked on the last of the three.
    EXPECT_TRUE(CParamsMappingTable(3).GetEntries()[2].IsUnmapped());
    // A negative size gives an empty table.
    EXPECT_EQ(0, CParamsMappingTable(-4).GetEntries().GetCount());
    EXPECT_TRUE(CParamsMappingTable().IsEqual(CParamsMappingTable(0)));

    const CParamsMappingTable table = MakeTable({Entry(0, 1), Entry(0, 4)});
    std::unique_ptr<Zolva::DataModel::Objects::IDynamicPropertyValue> clone(table.Clone());
    EXPECT_TRUE(table.IsEqual(*clone));
    EXPECT_FALSE(table.IsEqual(MakeTable({Entry(0, 4), Entry(0, 1)}))) << "order counts";
    // A shorter table is unequal even though its one entry matches, and so is one that differs in
    // a single field of the second entry.
    EXPECT_FALSE(table.IsEqual(MakeTable({Entry(0, 1)})));
    EXPECT_FALSE(table.IsEqual(MakeTable({Entry(0, 1), Entry(1, 4)})));
    // Both tables are empty, so only their different classes can make them unequal.
    EXPECT_FALSE(CParamsMappingTable().IsEqual(Zolva::Audio::PluginHost::CMIDIRoutingTable()));

    // The clone is a copy: changing it leaves the original.
    dynamic_cast<CParamsMappingTable&>(*clone).GetEntries()[0].Reset();
    EXPECT_EQ(1, table.GetEntries()[0].paramIndex);
}

TEST(CParamsMappingTable, IsFoundByItsClassIdAndMadeByTheRegistry)
{
    ZolvaTest::ExpectFoundByClassIdAndMadeByTheRegistry<CParamsMappingTable>("{D0A22DA4-83B1-4dd4-A037-7509D066EE26}");
    EXPECT_STREQ("CParamsMappingTable",
                 Zolva::Runtime::TTypeInfo<CParamsMappingTable>::GetInstance().GetName());
    // The class id is a registered one, so the null result comes from the second id.
    EXPECT_EQ(nullptr, Zolva::Runtime::CreateObject("{D0A22DA4-83B1-4dd4-A037-7509D066EE26}", "{other}"));
}

TEST(CParamsMappingTable, AWrittenTableReadsBackTheSame)
{
    const CParamsMappingTable table = MakeTable({Entry(0, 1), Entry(), Entry(3, 9)});
    CMemDataObject data;
    EXPECT_TRUE(table.Serialize(data));
    // Seven entries are there before the read and three are stored, so the table has to shrink.
    // The unmapped entry in the middle must come back too, or the later one would move up.
    CParamsMappingTable read(7);
    EXPECT_TRUE(read.DeSerialize(data));
    EXPECT_TRUE(read.IsEqual(table));

    // An empty table writes "map" holding only "mCount" 0.
    CMemDataObject empty;
    CParamsMappingTable().Serialize(empty);
    // Both variables start with the opposite of what is expected, so a probe that never ran would
    // fail the checks.
    int count = -1;
    bool hasFirst = true;
    ZolvaTest::CNestedLevelReader probe([&](const Zolva::Serialization::IReadDataStream& map) {
        // This reader accepts whatever it is given, so a false result from ReadObject means that
        // "m0" is not there.
        ZolvaTest::CNestedLevelReader nothing([](const Zolva::Serialization::IReadDataStream&) { return true; });
        hasFirst = map.ReadObject("m0", nothing);
        return map.ReadInt("mCount", count);
    });
    ASSERT_TRUE(empty.ReadObject("map", probe));
    EXPECT_EQ(0, count);
    EXPECT_FALSE(hasFirst);
}

TEST(CParamsMappingTable, TheXmlFormHoldsTheEntriesAsAttributes)
{
    const CParamsMappingTable table = MakeTable({Entry(0, 1), Entry(2, 3)});
    Zolva::Serialization::CXmlDataObject xml("state");
    ASSERT_TRUE(table.Serialize(xml));
    char* saved = nullptr;
    ASSERT_TRUE(xml.SaveToString(&saved));
    const std::string text(saved ? saved : "");
    // SaveToString hands over an array that the caller must free; the text was copied above, with
    // null turned into an empty string.
    delete[] saved;
    EXPECT_NE(std::string::npos, text.find("<map mCount=\"2\">")) << text;
    // The search text stops before the end of the tag, so it does not matter how the element is
    // closed. It does fix the order of the two attributes.
    EXPECT_NE(std::string::npos, text.find("<m1 pluginPropIndex=\"2\" paramIndex=\"3\"")) << text;
}

// "map" with the given count (none when -1) and the entries "m0" .. for the given entries.
void WriteMap(CMemDataObject& data, int count, const std::vector<Entry>& entries)
{
    const ZolvaTest::CNestedLevelWriter map([&](Zolva::Serialization::IWriteDataStream& level) {
        // As -1 means that no count is written, the negative-count case uses -3.
        if (count != -1)
            level.WriteInt("mCount", count);
        int i = 0;
        for (const Entry& entry : entries)
            level.WriteObject(("m" + std::to_string(i++)).c_str(), entry);
    });
    data.WriteObject("map", map);
}

TEST(CParamsMappingTable, ReadingFollowsTheStoredCountAndTheIncrementalFlag)
{
    const struct
    {
        const char* what;
        bool incremental;
        int count;
        std::vector<Entry> stored;
        bool result;
        // Each case starts from (9, 9), (8, 8). With a count of 3 and only "m0" stored, an
        // incremental read gives (4, 4), (8, 8) and a default entry. A complete read does not fall
        // back on old values: with two of three entries stored, the third becomes a default entry
        // and the result is false, yet the two that were found stay in the table.
        CParamsMappingTable expected;
    } cases[] = {
        {"a missing entry is a default entry and fails the read", false, 3, {Entry(1, 1), Entry(1, 2)}, false,
         MakeTable({Entry(1, 1), Entry(1, 2), Entry()})},
        {"the table shrinks to the count", false, 1, {Entry(4, 4)}, true, MakeTable({Entry(4, 4)})},
        {"a count above 65,536 is refused with the table untouched", false, 65537, {Entry(4, 4)}, false,
         MakeTable({Entry(9, 9), Entry(8, 8)})},
        {"a negative count is refused", false, -3, {}, false, MakeTable({Entry(9, 9), Entry(8, 8)})},
        {"no count in a complete stream reads nothing", false, -1, {Entry(4, 4)}, false,
         MakeTable({Entry(9, 9), Entry(8, 8)})},
        {"no count in an incremental stream reads the entries in place", true, -1, {Entry(4, 4)}, true,
         MakeTable({Entry(4, 4), Entry(8, 8)})},
        {"a missing entry of an incremental stream keeps its values", true, 3, {Entry(4, 4)}, true,
         MakeTable({Entry(4, 4), Entry(8, 8), Entry()})},
    };
    for (const auto& c : cases)
    {
        CMemDataObject data;
        WriteMap(data, c.count, c.stored);
        CParamsMappingTable table = MakeTable({Entry(9, 9), Entry(8, 8)});
        // The stored data is the same either way; only the wrapper marks the stream as
        // incremental.
        const bool result = c.incremental ? table.DeSerialize(ZolvaTest::IncrementalReadStream(data))
                                          : table.DeSerialize(data);
        EXPECT_EQ(c.result, result) << c.what;
        EXPECT_TRUE(table.IsEqual(c.expected)) << c.what;
    }
}

TEST(CParamsMappingTable, AStateWithoutTheMapLeavesTheTable)
{
    CMemDataObject nothing;
    CParamsMappingTable table = MakeTable({Entry(1, 2)});
    EXPECT_TRUE(table.DeSerialize(ZolvaTest::IncrementalReadStream(nothing)));
    EXPECT_TRUE(table.IsEqual(MakeTable({Entry(1, 2)})));
    // The complete read of the same empty data fails, but it must not clear the table on the way.
    EXPECT_FALSE(table.DeSerialize(nothing));
    EXPECT_TRUE(table.IsEqual(MakeTable({Entry(1, 2)})));
}

TEST(CParamsMappingTable, AnEntryReadsWhatItFinds)
{
    CMemDataObject half;
    half.WriteInt("paramIndex", 6);
    Entry entry(3, 4);
    // A failed read is not rolled back: the missing pluginPropIndex keeps its 3, while paramIndex
    // has already gone from 4 to 6.
    EXPECT_FALSE(entry.DeSerialize(half));
    EXPECT_EQ(3, entry.pluginPropIndex);
    EXPECT_EQ(6, entry.paramIndex);
    EXPECT_TRUE(entry.DeSerialize(ZolvaTest::IncrementalReadStream(half)));
}

} // namespace
