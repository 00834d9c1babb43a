/*
 * Checks that a name and a value held together are stored under "name" and "value" and come back
 * equal, for text, numbers and a nested object. Text and the other value types differ in one rule:
 * in an incremental stream a text item accepts a missing key and keeps its field, while the number
 * item tested here still fails. In both cases the key that is present is applied even if the call
 * returns false.
 */
#include "Support/IncrementalReadStream.h"
#include "StreamTestSupport.h"

#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Core/Serialization/Xml/CXmlDataObject.h"
#include "Zolva/Core/Serialization/TSerializableNamedValue.h"

#include <gtest/gtest.h>

#include <string>

using namespace Zolva::Serialization;
using ZolvaTest::IncrementalReadStream;
using ZolvaTest::CLambdaWriter;
using ZolvaTest::TextHolder;

namespace {

// A nested value type: one int under "n".
struct CCounter : public virtual ISerializable
{
    int m_N = 0;
    bool Serialize(IWriteDataStream& stream) const override { return stream.WriteInt("n", m_N); }
    bool DeSerialize(const IReadDataStream& stream) override { return stream.ReadInt("n", m_N); }
};

} // namespace

TEST(TSerializableNamedValue, Text_WritesNameAndValueAndReadsThemBack)
{
    const TSerializableNamedValue<char*> written("gain", "0.5 dB");
    CXmlDataObject xml("item");
    EXPECT_TRUE(written.Serialize(xml));
    char* text = nullptr;
    // ASSERT leaves the test on failure, so holder only takes over a pointer that a successful
    // save has set.
    ASSERT_TRUE(xml.SaveToString(&text));
    TextHolder holder(text);
    EXPECT_NE(nullptr, std::strstr(text, "<item name=\"gain\" value=\"0.5 dB\"/>")) << text;

    TSerializableNamedValue<char*> read;
    EXPECT_STREQ("", read.GetName().GetString());
    EXPECT_STREQ("", read.GetValue().GetString());
    EXPECT_TRUE(read.DeSerialize(xml));
    EXPECT_STREQ("gain", read.GetName().GetString());
    EXPECT_STREQ("0.5 dB", read.GetValue().GetString());
}

TEST(TSerializableNamedValue, Text_MissingKeyFailsOnACompleteStreamAndKeepsTheFieldOnAnIncrementalOne)
{
    CMemDataObject onlyValue;
    onlyValue.WriteString("value", "new");
    TSerializableNamedValue<char*> item("name", "old");
    // The missing name makes the call fail but does not stop the value from being read: "old" has
    // become "new" and the name stays.
    EXPECT_FALSE(item.DeSerialize(onlyValue));
    EXPECT_STREQ("name", item.GetName().GetString());
    EXPECT_STREQ("new", item.GetValue().GetString());

    CMemDataObject onlyName;
    onlyName.WriteString("name", "renamed");
    EXPECT_TRUE(item.DeSerialize(IncrementalReadStream(onlyName)));
    EXPECT_STREQ("renamed", item.GetName().GetString());
    // Still "new" from the failed read above, not the "old" given at construction.
    EXPECT_STREQ("new", item.GetValue().GetString());
}

TEST(TSerializableNamedValue, NumbersAndObjects_RoundTripAndNeedBothKeysEvenWhenIncremental)
{
    TSerializableNamedValue<double> number("p", 0.25);
    TSerializableNamedValue<int> count("c.count", 3);
    CCounter counter;
    counter.m_N = 9;
    TSerializableNamedValue<CCounter> nested("g", counter);

    // Each item gets an object key of its own, since all three use the same inner keys "name" and
    // "value".
    CMemDataObject stream;
    ASSERT_TRUE(stream.WriteObject("number", number));
    ASSERT_TRUE(stream.WriteObject("count", count));
    ASSERT_TRUE(stream.WriteObject("nested", nested));
    TSerializableNamedValue<double> number2;
    TSerializableNamedValue<int> count2;
    TSerializableNamedValue<CCounter> nested2;
    EXPECT_TRUE(stream.ReadObject("number", number2));
    EXPECT_TRUE(stream.ReadObject("count", count2));
    EXPECT_TRUE(stream.ReadObject("nested", nested2));
    EXPECT_STREQ("p", number2.GetName().GetString());
    // 0.25 is an exact binary fraction, so plain equality is enough here.
    EXPECT_EQ(0.25, number2.GetValue());
    EXPECT_EQ(3, count2.GetValue());
    EXPECT_STREQ("g", nested2.GetName().GetString());
    EXPECT_EQ(9, nested2.GetValue().m_N);

    CMemDataObject onlyName;
    onlyName.WriteString("name", "q");
    // Unlike the text item, a number needs its "value" even here. The name still changes from "p"
    // to "q" and the number stays 0.25.
    EXPECT_FALSE(number2.DeSerialize(IncrementalReadStream(onlyName)));
    EXPECT_STREQ("q", number2.GetName().GetString());
    EXPECT_EQ(0.25, number2.GetValue());
}
