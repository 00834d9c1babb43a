/*
 * Checks that a name and a pointer to an object can be stored as one item, and that a whole
 * attribute set can be stored through a wrapper that is given a pointer to it. Each round trip
 * writes into an XML or memory stream object, looks at the stored text or keys, and then reads
 * from the stream into a different object. The objects pointed to are locals of the tests, so the
 * wrappers must not delete them.
 */
#include "Support/IncrementalReadStream.h"
#include "StreamTestSupport.h"

#include "Zolva/Core/Containers/CNamedAttributes.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Core/Serialization/NamedAttributes/CSerializableNamedAttributes.h"
#include "Zolva/Core/Serialization/TSerializableNamedPointer.h"
#include "Zolva/Core/Serialization/Xml/CXmlDataObject.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace Zolva::Serialization;
using Zolva::Containers::CNamedAttributes;
using ZolvaTest::IncrementalReadStream;

namespace {

// A nested value: one int under "n".
struct CNamedPointerCounter : public virtual ISerializable
{
    int m_N = 0;
    bool Serialize(IWriteDataStream& stream) const override { return stream.WriteInt("n", m_N); }
    bool DeSerialize(const IReadDataStream& stream) override { return stream.ReadInt("n", m_N); }
};

} // namespace

TEST(TSerializableNamedPointer, WritesNameAndTheObjectItPointsToAndReadsThemIntoAnotherObject)
{
    CNamedPointerCounter counter;
    counter.m_N = 7;
    const TSerializableNamedPointer<CNamedPointerCounter> written("knob", &counter);
    CXmlDataObject xml("item");
    EXPECT_TRUE(written.Serialize(xml));
    const std::string text = ZolvaTest::SaveToString(xml);
    EXPECT_NE(std::string::npos, text.find("<item name=\"knob\"><value n=\"7\"/></item>")) << text;

    CNamedPointerCounter target;
    // Reading goes through the pointer, so the 7 must arrive in target itself.
    TSerializableNamedPointer<CNamedPointerCounter> read("", &target);
    EXPECT_TRUE(read.DeSerialize(xml));
    EXPECT_STREQ("knob", read.GetName().GetString());
    EXPECT_EQ(7, target.m_N);
}

TEST(TSerializableNamedPointer, MissingKeyOrObjectFailsOnACompleteStreamAndNotOnAnIncrementalOne)
{
    CMemDataObject onlyName;
    onlyName.WriteString("name", "renamed");
    CNamedPointerCounter target;
    target.m_N = 3;
    TSerializableNamedPointer<CNamedPointerCounter> item("old", &target);
    // The name is taken over although "value" is missing, so a failed read can leave the item half
    // updated: "renamed" is in place while target keeps its 3.
    EXPECT_FALSE(item.DeSerialize(onlyName));
    EXPECT_STREQ("renamed", item.GetName().GetString());
    EXPECT_EQ(3, target.m_N);
    // In an incremental stream a missing "value" means no change, so the same data now succeeds.
    EXPECT_TRUE(item.DeSerialize(IncrementalReadStream(onlyName)));

    // Without an object nothing is written under "value" and the write fails.
    const TSerializableNamedPointer<CNamedPointerCounter> empty("x", nullptr);
    CMemDataObject stream;
    EXPECT_FALSE(empty.Serialize(stream));
    // The name goes out before the write fails, so a false result does not mean an untouched
    // stream.
    EXPECT_TRUE(stream.HasKey("name"));
    EXPECT_FALSE(stream.HasKey("value"));
    TSerializableNamedPointer<CNamedPointerCounter> nowhere;
    EXPECT_FALSE(nowhere.DeSerialize(stream));
}

TEST(CSerializableNamedAttributes, IsTheAttributeSetsOwnStoredFormAsAnObject)
{
    CNamedAttributes attributes;
    attributes.SetValue("image", "k.png");
    attributes.SetValue("base_type", "KNOB");
    CXmlDataObject xml("root");
    EXPECT_TRUE(xml.WriteObject("attributes", CSerializableNamedAttributes(&attributes)));
    const std::string text = ZolvaTest::SaveToString(xml);
    // The stored order is not the order of the SetValue calls: "image" was set first but comes out
    // as item1.
    EXPECT_NE(std::string::npos,
              text.find("<attributes><namedValues itemCount=\"2\"><item0 name=\"base_type\" value=\"KNOB\"/>"
                        "<item1 name=\"image\" value=\"k.png\"/></namedValues></attributes>"))
        << text;

    CNamedAttributes read;
    read.SetValue("stale", "1");
    CSerializableNamedAttributes view(&read);
    EXPECT_TRUE(xml.ReadObject("attributes", view));
    // A count of 2 shows that the read replaces the old content; merging would keep "stale" and
    // give 3.
    EXPECT_EQ(2, read.GetCount());
    EXPECT_STREQ("k.png", read.GetValue("image"));
    EXPECT_STREQ("KNOB", read.GetValue("base_type"));

    CSerializableNamedAttributes none(nullptr);
    EXPECT_FALSE(xml.WriteObject("none", none));
    // Fails although "attributes" is present in xml, because there is no set to read into.
    EXPECT_FALSE(xml.ReadObject("attributes", none));
}
