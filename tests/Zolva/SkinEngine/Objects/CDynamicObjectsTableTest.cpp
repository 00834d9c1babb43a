#include "Zolva/SkinEngine/Objects/CDynamicObjectsTable.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

using Zolva::AppEngine::CDynamicObjectsTable;

namespace {

// The ids of a model: parameters with their derived suffixes, enough of them for the table to grow many times and
// for runs of slots to wrap around its end.
std::vector<std::string> TableIds(int count)
{
    std::vector<std::string> ids;
    for (int i = 0; i < count; ++i)
        for (const char* suffix : {"", ".min", ".max", ".min.value_changed", ".capturing"})
            ids.push_back("eq.p" + std::to_string(i) + suffix);
    return ids;
}

// The holder pointers are only compared: each id gets a distinct fake address.
CDynamicObjectsTable::Holder* FakeHolder(std::size_t index)
{
    return reinterpret_cast<CDynamicObjectsTable::Holder*>(static_cast<std::uintptr_t>(16 * (index + 1)));
}

// What the table holds, id to holder, by a walk of its positions; fails on an id met twice.
std::map<std::string, CDynamicObjectsTable::Holder*> Walk(const CDynamicObjectsTable& table)
{
    std::map<std::string, CDynamicObjectsTable::Holder*> seen;
    for (CDynamicObjectsTable::const_iterator it = table.begin(); it != table.end(); ++it)
        EXPECT_TRUE(seen.emplace(it->first, it->second).second) << it->first;
    return seen;
}

} // namespace

TEST(CDynamicObjectsTable, InsertFindAndWalk_ThroughManyGrowths)
{
    const std::vector<std::string> ids = TableIds(700);
    CDynamicObjectsTable table;
    EXPECT_TRUE(table.empty());
    EXPECT_TRUE(table.find("eq.p0") == table.end());
    EXPECT_TRUE(table.begin() == table.end());
    const unsigned generation = table.GetGeneration();
    for (std::size_t i = 0; i < ids.size(); ++i)
    {
        const auto added = table.insert(ids[i].c_str(), FakeHolder(i));
        ASSERT_TRUE(added.second) << ids[i];
        EXPECT_EQ(FakeHolder(i), added.first->second);
        EXPECT_EQ(ids[i].c_str(), added.first->first);
    }
    EXPECT_NE(generation, table.GetGeneration());
    ASSERT_EQ(ids.size(), table.size());

    // A taken id changes nothing and gives the position held.
    const std::string again = ids[123];
    const auto refused = table.insert(again.c_str(), FakeHolder(9999));
    EXPECT_FALSE(refused.second);
    EXPECT_EQ(FakeHolder(123), refused.first->second);
    EXPECT_EQ(ids.size(), table.size());

    for (std::size_t i = 0; i < ids.size(); ++i)
    {
        // Found by text, not by pointer.
        const std::string copy = ids[i];
        const auto position = table.find(copy.c_str());
        ASSERT_TRUE(position != table.end()) << copy;
        EXPECT_EQ(FakeHolder(i), position->second);
    }
    for (const char* absent : {"eq", "eq.p", "eq.p700", "eq.p1.MIN", "eq.p1.min.", "", "eq.p1.min.value_change"})
        EXPECT_TRUE(table.find(absent) == table.end()) << absent;
    EXPECT_TRUE(table.find(nullptr) == table.end());
    EXPECT_EQ(ids.size(), Walk(table).size());
}

TEST(CDynamicObjectsTable, Erase_KeepsEveryOtherIdFindable)
{
    // Erasing moves later slots of a run back into the gap: after each pattern of erasures every remaining id must
    // still be found at its holder, every erased one not, and the walk must see exactly the remaining ones.
    const std::vector<std::string> ids = TableIds(400);
    struct SCase
    {
        const char* name;
        int stride;
        int offset;
    };
    const SCase cases[] = {{"every other", 2, 0}, {"one in three", 3, 1}, {"one in seven", 7, 3}, {"all", 1, 0}};
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.name);
        CDynamicObjectsTable table;
        for (std::size_t i = 0; i < ids.size(); ++i)
            ASSERT_TRUE(table.insert(ids[i].c_str(), FakeHolder(i)).second);
        std::set<std::size_t> erased;
        for (std::size_t i = test.offset; i < ids.size(); i += test.stride)
        {
            const auto position = table.find(ids[i].c_str());
            ASSERT_TRUE(position != table.end());
            table.erase(position);
            erased.insert(i);
        }
        EXPECT_EQ(ids.size() - erased.size(), table.size());
        std::map<std::string, CDynamicObjectsTable::Holder*> expected;
        for (std::size_t i = 0; i < ids.size(); ++i)
        {
            const auto position = table.find(ids[i].c_str());
            if (erased.count(i))
                EXPECT_TRUE(position == table.end()) << ids[i];
            else
            {
                ASSERT_TRUE(position != table.end()) << ids[i];
                EXPECT_EQ(FakeHolder(i), position->second);
                expected.emplace(ids[i], FakeHolder(i));
            }
        }
        EXPECT_EQ(expected, Walk(table));
        // The freed slots take new ids again.
        for (std::size_t i : erased)
            ASSERT_TRUE(table.insert(ids[i].c_str(), FakeHolder(i)).second) << ids[i];
        EXPECT_EQ(ids.size(), Walk(table).size());
    }
}

TEST(CDynamicObjectsTable, SetKey_ReplacesThePointerKeptForTheId)
{
    CDynamicObjectsTable table;
    char borrowed[] = "eq.gain";
    const std::string own = borrowed;
    const auto added = table.insert(borrowed, FakeHolder(0));
    ASSERT_TRUE(added.second);
    table.SetKey(added.first, own.c_str());
    borrowed[0] = 'x';
    const auto position = table.find("eq.gain");
    ASSERT_TRUE(position != table.end());
    EXPECT_EQ(own.c_str(), position->first);
}
