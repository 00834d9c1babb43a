/*
 * Checks how a counted list level is read back into a standard container that may already hold
 * items. Rows of a table write such a level by hand into a memory stream, read it into a list
 * holding x=9 and y=8, and compare the outcome as text. Read as a complete stream, a missing
 * count, item or value fails the read. Read through the incremental wrapper, a missing count or
 * existing item means "unchanged", and only items that the count adds must be present.
 */
#include "Support/IncrementalReadStream.h"
#include "Zolva/Core/Serialization/StreamTestSupport.h"

#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Core/Serialization/Xml/CXmlDataObject.h"
#include "Zolva/Core/Serialization/TSerializableNamedValue.h"
#include "Zolva/Core/Serialization/Containers/TStdContainerDeSerializer.h"
#include "Zolva/Core/Serialization/Containers/TStdContainerSerializer.h"

#include <gtest/gtest.h>

#include <climits>
#include <list>
#include <string>
#include <vector>

using namespace Zolva::Serialization;
using ZolvaTest::IncrementalReadStream;
using ZolvaTest::CLambdaWriter;
using ZolvaTest::TextHolder;

namespace {

typedef TSerializableNamedValue<int> Item;
typedef std::list<Item> List;

// Every item ends with a space, so expected texts do too ("a=1 b=2 "), and an empty list gives an
// empty text.
std::string Describe(const List& list)
{
    std::string text;
    for (const Item& item : list)
        text += std::string(item.GetName().GetString()) + "=" + std::to_string(item.GetValue()) + " ";
    return text;
}

List MakeList(std::initializer_list<std::pair<const char*, int>> pairs)
{
    List list;
    for (const auto& pair : pairs)
        list.push_back(Item(pair.first, pair.second));
    return list;
}

// Marks an item written without its value.
const int NoValue = INT_MIN;

// A list level written by hand: an optional count and the given items ("p<i>"); an item with a null name is
// left out, an item whose value is NoValue has no "value".
CLambdaWriter Level(const int* count, std::vector<std::pair<const char*, int>> items)
{
    // The lambda copies the items but only the pointer to the count, so the counted int has to
    // outlive the writer. The tests keep these ints as locals declared before their case tables.
    return CLambdaWriter([count, items](IWriteDataStream& stream) {
        if (count)
            stream.WriteInt("pCount", *count);
        for (size_t i = 0; i < items.size(); ++i)
        {
            const std::pair<const char*, int> item = items[i];
            // The key comes from the position in the table, so an item left out leaves a gap:
            // {nullptr, 0} followed by {"b", 2} writes p1 and no p0.
            const std::string key = "p" + std::to_string(i);
            if (item.first == nullptr)
                continue;
            stream.WriteObject(key.c_str(), CLambdaWriter([item](IWriteDataStream& level) {
                                   const bool named = level.WriteString("name", item.first);
                                   // Leaving out the value still counts as a successful write;
                                   // otherwise the tests would stop at their WriteObject assertion
                                   // before reading anything.
                                   return item.second == NoValue ? named : named && level.WriteInt("value", item.second);
                               }));
        }
        return true;
    });
}

} // namespace

TEST(TStdContainerDeSerializer, ReadsCompleteStreamsIntoListsOfAnyLength)
{
    const List written = MakeList({{"a", 1}, {"b", 2}, {"c", 3}});
    CMemDataObject stream;
    ASSERT_TRUE(stream.WriteObject("list", TStdContainerSerializer<List>(written, "p")));
    // An empty, a shorter and a longer start list cover appending, reading in place with
    // appending, and cutting off the surplus item.
    const List initial[] = {List(), MakeList({{"x", 9}}), MakeList({{"x", 9}, {"y", 8}, {"z", 7}, {"w", 6}})};
    for (const List& start : initial)
    {
        List list = start;
        TStdContainerDeSerializer<List> reader(list, "p");
        EXPECT_TRUE(stream.ReadObject("list", reader)) << Describe(start);
        EXPECT_EQ(Describe(written), Describe(list)) << Describe(start);
    }
    std::vector<Item> vector;
    TStdContainerDeSerializer<std::vector<Item>> vectorReader(vector, "p");
    EXPECT_TRUE(stream.ReadObject("list", vectorReader));
    ASSERT_EQ(3u, vector.size());
    EXPECT_STREQ("c", vector[2].GetName().GetString());
}

TEST(TStdContainerDeSerializer, BadCompleteStreams_AnswerFalse)
{
    // Level takes addresses, so the counts need names. The huge one must not size the list up
    // front: the expected list has just the three items that the stream holds.
    const int two = 2, three = 3, negative = -1, huge = 2000000000;
    struct Case
    {
        const char* what;
        CLambdaWriter level;
        std::string expected;
    };
    const Case cases[] = {
        {"missing count", Level(nullptr, {{"a", 1}}), "x=9 y=8 "},
        {"negative count", Level(&negative, {}), "x=9 y=8 "},
        // The existing items are read in place; new ones stop at the first that cannot be read.
        {"count beyond the items", Level(&three, {{"a", 1}, {"b", 2}}), "a=1 b=2 "},
        {"huge count", Level(&huge, {{"a", 1}, {"b", 2}, {"c", 3}}), "a=1 b=2 c=3 "},
        {"missing item", Level(&two, {{"a", 1}, {nullptr, 0}}), "a=1 y=8 "},
        {"item without value", Level(&two, {{"a", 1}, {"b", NoValue}}), "a=1 b=8 "},
    };
    for (const Case& c : cases)
    {
        CMemDataObject stream;
        ASSERT_TRUE(stream.WriteObject("list", c.level));
        List list = MakeList({{"x", 9}, {"y", 8}});
        TStdContainerDeSerializer<List> reader(list, "p");
        EXPECT_FALSE(stream.ReadObject("list", reader)) << c.what;
        // A failed read is not rolled back. In "item without value" the second item has already
        // taken the name b when its value is found missing, so it ends as b=8.
        EXPECT_EQ(c.expected, Describe(list)) << c.what;
    }
}

TEST(TStdContainerDeSerializer, IncrementalStreams_KeepWhatIsAbsent)
{
    const int one = 1, three = 3, negative = -1;
    struct Case
    {
        const char* what;
        CLambdaWriter level;
        bool result;
        std::string expected;
    };
    // The count alone can change the length: "shorter" has count 1 and no items, which drops y and
    // keeps x. "longer" has count 3 and only p2, so x and y stay and c is appended.
    const Case cases[] = {
        {"nothing", Level(nullptr, {}), true, "x=9 y=8 "},
        {"one changed item", Level(nullptr, {{nullptr, 0}, {"b", 2}}), true, "x=9 b=2 "},
        {"shorter", Level(&one, {}), true, "x=9 "},
        {"longer", Level(&three, {{nullptr, 0}, {nullptr, 0}, {"c", 3}}), true, "x=9 y=8 c=3 "},
        // An undo state always carries the items it adds; a missing one is bad input.
        {"new item missing", Level(&three, {}), false, "x=9 y=8 "},
        {"negative count", Level(&negative, {}), false, "x=9 y=8 "},
    };
    for (const Case& c : cases)
    {
        CMemDataObject stream;
        ASSERT_TRUE(stream.WriteObject("list", c.level));
        List list = MakeList({{"x", 9}, {"y", 8}});
        TStdContainerDeSerializer<List> reader(list, "p");
        // The wrapper is built over the same stored data as a complete read would use, so the
        // differing results come from the incremental mode alone.
        EXPECT_EQ(c.result, IncrementalReadStream(stream).ReadObject("list", reader)) << c.what;
        EXPECT_EQ(c.expected, Describe(list)) << c.what;
    }
}
