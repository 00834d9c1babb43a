#include "Support/IncrementalReadStream.h"
#include "Zolva/Core/Serialization/StreamTestSupport.h"

#include "Zolva/Core/Containers/CNamedAttributes.h"
#include "Zolva/Core/Serialization/History/CIncrementalHistoryManager.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Core/Serialization/NamedAttributes/CNamedAttributesDeSerializer.h"
#include "Zolva/Core/Serialization/NamedAttributes/CNamedAttributesSerializer.h"
#include "Zolva/Core/Serialization/Xml/CXmlDataObject.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Zolva::Serialization;
using Zolva::Containers::CNamedAttributes;
using Zolva::Containers::IConstValueIterator;
using ZolvaTest::IncrementalReadStream;
using ZolvaTest::CLambdaWriter;
using ZolvaTest::SaveToString;

namespace {

typedef std::map<std::string, std::string> Pairs;

Pairs ReadPairs(const CNamedAttributes& set)
{
    Pairs pairs;
    std::unique_ptr<IConstValueIterator<char const*>> names(set.CreateNamesIterator());
    std::unique_ptr<IConstValueIterator<char const*>> values(set.CreateValuesIterator());
    for (names->MoveToFirst(), values->MoveToFirst(); !names->IsAtEnd(); names->MoveToNext(), values->MoveToNext())
        pairs[names->GetCurrent()] = values->GetCurrent();
    return pairs;
}

CNamedAttributes MakeSet(const Pairs& pairs)
{
    CNamedAttributes set;
    for (const auto& pair : pairs)
        set.SetValue(pair.first.c_str(), pair.second.c_str());
    return set;
}

// The set written into an XML document, printed, parsed again and read into a set that held other pairs.
Pairs RoundTripThroughXmlText(const CNamedAttributes& set)
{
    CXmlDataObject written("root");
    EXPECT_TRUE(CNamedAttributesSerializer(&set).Serialize(written));
    const std::string text = SaveToString(written);
    CXmlDataObject parsed("root");
    EXPECT_TRUE(parsed.Parse(text.c_str(), text.size()));
    CNamedAttributes read;
    read.SetValue("stale", "x");
    EXPECT_TRUE(CNamedAttributesDeSerializer(&read).DeSerialize(parsed)) << text;
    return ReadPairs(read);
}

Pairs RoundTripThroughMemory(const CNamedAttributes& set)
{
    CMemDataObject written;
    EXPECT_TRUE(CNamedAttributesSerializer(&set).Serialize(written));
    CNamedAttributes read;
    read.SetValue("stale", "x");
    EXPECT_TRUE(CNamedAttributesDeSerializer(&read).DeSerialize(written));
    return ReadPairs(read);
}

} // namespace

TEST(CNamedAttributesSerializer, WritesNamedValuesInNameOrder)
{
    CNamedAttributes set;
    set.SetValue("b", "2");
    set.SetValue("a", "1");
    CXmlDataObject xml("root");
    ASSERT_TRUE(CNamedAttributesSerializer(&set).Serialize(xml));
    EXPECT_NE(std::string::npos,
              SaveToString(xml).find("<namedValues itemCount=\"2\"><item0 name=\"a\" value=\"1\"/>"
                              "<item1 name=\"b\" value=\"2\"/></namedValues>"))
        << SaveToString(xml);

    // Byte order: upper case before lower case, "item10" before "item2".
    CNamedAttributes many;
    for (const char* name : {"z", "item2", "B", "item10", "a", "A"})
        many.SetValue(name, name);
    CMemDataObject stream;
    ASSERT_TRUE(CNamedAttributesSerializer(&many).Serialize(stream));
    std::string order;
    ZolvaTest::CLambdaReader itemReader([&](const IReadDataStream& item) {
        std::unique_ptr<char[]> name;
        const bool found = item.ReadString("name", name);
        order += std::string(name ? name.get() : "?") + " ";
        return found;
    });
    ZolvaTest::CLambdaReader listReader([&](const IReadDataStream& level) {
        bool read = true;
        for (int i = 0; i < 6; ++i)
            read = level.ReadObject(("item" + std::to_string(i)).c_str(), itemReader) && read;
        return read;
    });
    ASSERT_TRUE(stream.ReadObject("namedValues", listReader));
    EXPECT_EQ("A B a item10 item2 z ", order);
}

TEST(CNamedAttributesSerializer, Sets_RoundTripThroughMemoryAndXmlText)
{
    const Pairs cases[] = {
        {},
        {{"a", "1"}, {"b", "2"}},
        {{"empty", ""}, {"Width", "10"}, {"width", "11"}},
        {{"markup", "<a href=\"x\">&amp;</a>"}, {"spaces", "  two  "}, {"utf8", "\xC3\xA9t\xC3\xA9"}},
    };
    for (const Pairs& pairs : cases)
    {
        const CNamedAttributes set = MakeSet(pairs);
        EXPECT_EQ(pairs, RoundTripThroughMemory(set));
        EXPECT_EQ(pairs, RoundTripThroughXmlText(set));
    }
    EXPECT_FALSE(CNamedAttributesSerializer(nullptr).Serialize(*std::make_unique<CMemDataObject>()));
}

TEST(CNamedAttributesDeSerializer, BadCompleteStreams_AnswerFalseAndLeaveTheSetAsItWas)
{
    struct Case
    {
        const char* what;
        const char* xml;
    };
    const Case cases[] = {
        {"no namedValues", "<root/>"},
        {"namedValues not an object", "<root namedValues=\"1\"/>"},
        {"no itemCount", "<root><namedValues><item0 name=\"a\" value=\"1\"/></namedValues></root>"},
        {"itemCount not a number", "<root><namedValues itemCount=\"two\"/></root>"},
        {"a missing item", "<root><namedValues itemCount=\"2\"><item0 name=\"a\" value=\"1\"/></namedValues></root>"},
        {"an item without value", "<root><namedValues itemCount=\"1\"><item0 name=\"a\"/></namedValues></root>"},
        {"an item without name", "<root><namedValues itemCount=\"1\"><item0 value=\"1\"/></namedValues></root>"},
        {"a negative count", "<root><namedValues itemCount=\"-1\"/></root>"},
        {"a huge count", "<root><namedValues itemCount=\"2147483647\"><item0 name=\"a\" value=\"1\"/></namedValues></root>"},
    };
    const Pairs before = {{"keep", "1"}, {"also", "2"}};
    for (const Case& c : cases)
    {
        CXmlDataObject xml("root");
        ASSERT_TRUE(xml.Parse(c.xml, std::strlen(c.xml))) << c.what;
        CNamedAttributes set = MakeSet(before);
        EXPECT_FALSE(CNamedAttributesDeSerializer(&set).DeSerialize(xml)) << c.what;
        EXPECT_EQ(before, ReadPairs(set)) << c.what;
    }
    CXmlDataObject xml("root");
    EXPECT_FALSE(CNamedAttributesDeSerializer(nullptr).DeSerialize(xml));
}

TEST(CNamedAttributesDeSerializer, IncrementalStreams_UpdateTheCurrentPairsInNameOrder)
{
    struct Case
    {
        const char* what;
        std::function<bool(IWriteDataStream&)> write;
        Pairs expected;
    };
    auto item = [](const char* name, const char* value) {
        return CLambdaWriter([name, value](IWriteDataStream& level) {
            bool result = true;
            if (name)
                result = level.WriteString("name", name) && result;
            if (value)
                result = level.WriteString("value", value) && result;
            return result;
        });
    };
    const Case cases[] = {
        {"no namedValues", [](IWriteDataStream&) { return true; }, {{"a", "1"}, {"b", "2"}, {"c", "3"}}},
        // item1 is the second pair in name order, "b".
        {"only item1's value",
         [&](IWriteDataStream& s) {
             return s.WriteObject("namedValues", CLambdaWriter([&](IWriteDataStream& level) {
                                      return level.WriteObject("item1", item(nullptr, "20"));
                                  }));
         },
         {{"a", "1"}, {"b", "20"}, {"c", "3"}}},
        {"no item1",
         [&](IWriteDataStream& s) {
             return s.WriteObject("namedValues", CLambdaWriter([&](IWriteDataStream& level) {
                                      return level.WriteObject("item0", item("a", "10")) &&
                                             level.WriteObject("item2", item("c", "30"));
                                  }));
         },
         {{"a", "10"}, {"b", "2"}, {"c", "30"}}},
        {"one pair fewer",
         [&](IWriteDataStream& s) {
             return s.WriteObject("namedValues", CLambdaWriter([&](IWriteDataStream& level) {
                                      return level.WriteInt("itemCount", 2);
                                  }));
         },
         {{"a", "1"}, {"b", "2"}}},
        {"one pair more",
         [&](IWriteDataStream& s) {
             return s.WriteObject("namedValues", CLambdaWriter([&](IWriteDataStream& level) {
                                      return level.WriteInt("itemCount", 4) && level.WriteObject("item3", item("d", "4"));
                                  }));
         },
         {{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}}},
    };
    for (const Case& c : cases)
    {
        CMemDataObject stream;
        c.write(stream);
        CNamedAttributes set = MakeSet({{"c", "3"}, {"a", "1"}, {"b", "2"}});
        EXPECT_TRUE(CNamedAttributesDeSerializer(&set).DeSerialize(IncrementalReadStream(stream))) << c.what;
        EXPECT_EQ(c.expected, ReadPairs(set)) << c.what;
    }
}

TEST(CNamedAttributesDeSerializer, BadIncrementalStreams_AnswerFalseAndLeaveTheSetAsItWas)
{
    CMemDataObject stream;
    stream.WriteObject("namedValues", CLambdaWriter([](IWriteDataStream& level) {
                           // A new pair announced but not carried.
                           return level.WriteInt("itemCount", 3);
                       }));
    CNamedAttributes set = MakeSet({{"a", "1"}});
    EXPECT_FALSE(CNamedAttributesDeSerializer(&set).DeSerialize(IncrementalReadStream(stream)));
    EXPECT_EQ((Pairs{{"a", "1"}}), ReadPairs(set));
}

namespace {

// A set recorded by the undo history through the serialiser pair.
class CRecordedSet : public virtual ISerializable
{
public:
    bool Serialize(IWriteDataStream& stream) const override { return CNamedAttributesSerializer(&m_Set).Serialize(stream); }
    bool DeSerialize(const IReadDataStream& stream) override
    {
        return CNamedAttributesDeSerializer(&m_Set).DeSerialize(stream);
    }
    CNamedAttributes m_Set;
};

} // namespace

TEST(CNamedAttributesDeSerializer, UndoAndRedoThroughTheHistory_RestoreEverySet)
{
    for (bool incremental : {true, false})
    {
        CRecordedSet recorded;
        CIncrementalHistoryManager history(&recorded);
        history.SetIncremental(incremental);
        std::vector<Pairs> snapshots;
        auto save = [&]() {
            history.SaveState();
            snapshots.push_back(ReadPairs(recorded.m_Set));
        };
        recorded.m_Set = MakeSet({{"a", "1"}, {"b", "2"}, {"c", "3"}});
        save();
        recorded.m_Set.SetValue("b", "20");
        save();
        recorded.m_Set.RemoveValue("a");
        save();
        recorded.m_Set.SetValue("d", "4");
        recorded.m_Set.SetValue("0", "first");
        save();
        recorded.m_Set.Clear();
        save();
        ASSERT_EQ(5, history.GetCount());

        for (int i = 3; i >= 0; --i)
        {
            history.Undo();
            EXPECT_EQ(snapshots[i], ReadPairs(recorded.m_Set)) << "undo to " << i << (incremental ? " incremental" : "");
        }
        for (int i = 1; i <= 4; ++i)
        {
            history.Redo();
            EXPECT_EQ(snapshots[i], ReadPairs(recorded.m_Set)) << "redo to " << i << (incremental ? " incremental" : "");
        }
    }
}
