/*
 * Checks the stored form of an object whose class is known only by its type id: "isNull", then
 * "type", then the content as a nested object under a key made from that id. The early tests look
 * at the keys and the XML text directly, including null objects, missing ids and failing writes.
 * The last one goes full circle: it saves a buffer, parses the text again, creates an object from
 * the stored id and reads the content into it.
 */
#include "Zolva/Core/Serialization/StreamTestSupport.h"

#include "Zolva/Core/Runtime/CObjectsFactory.h"
#include "Zolva/Core/Serialization/Memory/CDataBuffer.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Core/Serialization/Typed/CTypeSerializer.h"
#include "Zolva/Core/Serialization/Xml/CXmlDataObject.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <string>

using namespace Zolva::Serialization;
using ZolvaTest::CLambdaWriter;
using ZolvaTest::SaveToString;
using ZolvaTest::TextHolder;

namespace {

const char* const s_DoubleId = "{78341601-E4A6-4c98-88F4-79B2619C9AE1}";
// The key that MakeContentKey must return for s_DoubleId. It is spelled out instead of computed,
// so a change in the way keys are made shows up as a failing test.
const char* const s_DoubleContentKey = "Y29udGVudHs3ODM0MTYwMS1FNEE2LTRjOTgtODhGNC03OUIyNjE5QzlBRTF9";

// A typed object with a chosen id that writes one value.
class CTypedValue : public ITypeSerializable
{
public:
    // Keeps the id pointer without copying the text, so the id must outlive the object. A null id
    // is allowed and stands for an object without a type id.
    CTypedValue(const char* id, double value) : m_pId(id), m_Value(value) {}
    const char* GetTypeId() const override { return m_pId; }
    bool Serialize(IWriteDataStream& stream) const override { return stream.WriteDouble("v", m_Value); }
    bool DeSerialize(const IReadDataStream& stream) override { return stream.ReadDouble("v", m_Value); }

private:
    const char* m_pId;
    double m_Value;
};

// The reading side that owners of typed members follow: "isNull", "type", a new object of that class from the
// registry, then its content (or the older plain "content" key).
std::unique_ptr<CDataBuffer> ReadTypedBuffer(const IReadDataStream& stream)
{
    // Starts as true so that nothing is treated as an object unless the stream says so.
    bool isNull = true;
    std::unique_ptr<char[]> type;
    if (!stream.ReadBool("isNull", isNull) || isNull || !stream.ReadString("type", type))
        return nullptr;
    // The static_cast relies on CreateObject handing out a pointer that fits the requested
    // CDataBuffer::TypeId.
    std::unique_ptr<CDataBuffer> buffer(
        static_cast<CDataBuffer*>(Zolva::Runtime::CreateObject(type.get(), CDataBuffer::TypeId)));
    if (!buffer)
        return nullptr;
    TextHolder key(CTypeSerializer::MakeContentKey(type.get()));
    // The plain key is tried whenever the first read returns false, whether its key was missing or
    // its content failed.
    if (!stream.ReadObject(key.get(), *buffer) && !stream.ReadObject("content", *buffer))
        return nullptr;
    return buffer;
}

} // namespace

TEST(CTypeSerializer, NullObject_WritesOnlyIsNull)
{
    CMemDataObject mem;
    EXPECT_TRUE(CTypeSerializer(nullptr).Serialize(mem));
    EXPECT_EQ(1, mem.GetCount());
    EXPECT_TRUE(mem.GetItem("isNull")->EqualsBool(true));
}

TEST(CTypeSerializer, Object_WritesTypeAndContentUnderItsKey)
{
    CTypedValue object(s_DoubleId, 0.5);
    CMemDataObject mem;
    EXPECT_TRUE(CTypeSerializer(&object).Serialize(mem));
    EXPECT_EQ(3, mem.GetCount());
    EXPECT_TRUE(mem.GetItem("isNull")->EqualsBool(false));
    EXPECT_TRUE(mem.GetItem("type")->EqualsString(s_DoubleId));
    // ASSERT rather than EXPECT, because the next line dereferences the item.
    ASSERT_NE(nullptr, mem.GetItem(s_DoubleContentKey));
    EXPECT_TRUE(mem.GetItem(s_DoubleContentKey)->GetNestedObject()->GetItem("v")->EqualsDouble(0.5));

    TextHolder key(CTypeSerializer::MakeContentKey(s_DoubleId));
    EXPECT_STREQ(s_DoubleContentKey, key.get());
    EXPECT_EQ(60u, std::strlen(key.get()));
    // The key becomes an XML element name, where the braces of the id would not be allowed.
    for (const char* p = key.get(); *p; ++p)
        EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(*p))) << key.get();
}

TEST(CTypeSerializer, WrittenTwiceIntoXml_ReplacesTheKeys)
{
    CTypedValue first(s_DoubleId, 0.5);
    CTypedValue second(s_DoubleId, 0.25);
    CXmlDataObject xml("Root");
    ASSERT_TRUE(xml.WriteObject("m", CTypeSerializer(&first)));
    // The same key again: the expected text has a single "m" holding 0.25, so the second write
    // replaced the first instead of adding an element.
    ASSERT_TRUE(xml.WriteObject("m", CTypeSerializer(&second)));
    EXPECT_EQ(std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Root><m isNull=\"0\" type=\"") + s_DoubleId +
                  "\"><" + s_DoubleContentKey + " v=\"0.25\"/></m></Root>",
              SaveToString(xml));
    // Written straight into the root this time, so "isNull" and "type" become attributes of Root
    // and the content element lands beside the "m" already there. The second write again replaces,
    // leaving one content element with 0.25.
    ASSERT_TRUE(CTypeSerializer(&first).Serialize(xml));
    ASSERT_TRUE(CTypeSerializer(&second).Serialize(xml));
    EXPECT_EQ(std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Root isNull=\"0\" type=\"") + s_DoubleId +
                  "\"><m isNull=\"0\" type=\"" + s_DoubleId + "\"><" + s_DoubleContentKey + " v=\"0.25\"/></m><" +
                  s_DoubleContentKey + " v=\"0.25\"/></Root>",
              SaveToString(xml));
}

TEST(CTypeSerializer, ObjectWithoutTypeId_WritesOnlyIsNullFalse)
{
    CTypedValue object(nullptr, 1);
    CMemDataObject mem;
    // The write counts as a success, although ReadTypedBuffer would return null for this form
    // because it has no "type".
    EXPECT_TRUE(CTypeSerializer(&object).Serialize(mem));
    EXPECT_EQ(1, mem.GetCount());
    EXPECT_TRUE(mem.GetItem("isNull")->EqualsBool(false));
}

TEST(CTypeSerializer, FailedWrites_EndWithFalse)
{
    CTypedValue object(s_DoubleId, 1);
    CXmlDataObject broken("Root");
    // A lone "<" cannot be parsed. The failed parse leaves an object that takes no more writes, so
    // even the single "isNull" of a null object fails.
    ASSERT_FALSE(broken.Parse("<", 1));
    EXPECT_FALSE(CTypeSerializer(&object).Serialize(broken));
    EXPECT_FALSE(CTypeSerializer(nullptr).Serialize(broken));

    // A class id that makes no XML name cannot be written as an element key in the attribute mode.
    CTypedValue odd("not a name", 1);
    CXmlDataObject xml("Root");
    EXPECT_FALSE(CTypeSerializer(&odd).Serialize(xml));
    std::unique_ptr<char[]> type;
    // "type" was written before the content key failed, so it stays in the stream after the false
    // result.
    EXPECT_TRUE(xml.ReadString("type", type));
    EXPECT_STREQ("not a name", type.get());
}

TEST(CTypeSerializer, RegisteredClass_IsCreatedAgainFromItsSavedForm)
{
    CDataBuffer buffer;
    ASSERT_TRUE(buffer.SetString("kept"));
    CXmlDataObject xml("Root");
    ASSERT_TRUE(xml.WriteObject("member", CTypeSerializer(&buffer)));
    char* text = nullptr;
    ASSERT_TRUE(xml.SaveToString(&text));
    TextHolder holder(text);

    // The root name differs from the saved "Root" on purpose of the check: parsing and reading
    // "member" must work regardless.
    CXmlDataObject parsed("Any");
    ASSERT_TRUE(parsed.Parse(text, std::strlen(text)));
    std::unique_ptr<CDataBuffer> back;
    ZolvaTest::CLambdaReader reader([&](const IReadDataStream& r) {
        // Filled from inside ReadObject through the captured reference. Returning false for null
        // reports a failed creation to the caller.
        back = ReadTypedBuffer(r);
        return back != nullptr;
    });
    ASSERT_TRUE(parsed.ReadObject("member", reader));
    EXPECT_TRUE(back->EqualsString("kept"));
}
