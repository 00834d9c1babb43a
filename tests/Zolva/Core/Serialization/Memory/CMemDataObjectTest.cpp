#include "Zolva/Core/Serialization/StreamTestSupport.h"

#include "Zolva/Core/Serialization/Memory/CDataBuffer.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Core/Serialization/Xml/CXmlDataObject.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <utility>

using namespace Zolva::Serialization;
using namespace ZolvaTest;

namespace {

std::string ReadText(const IReadDataStream& stream, const char* key)
{
    std::unique_ptr<char[]> text;
    if (!stream.ReadString(key, text))
        return "<absent>";
    return text ? text.get() : "<null>";
}

// Every kind once, and a nested object with a nested object.
void FillSample(CMemDataObject& mem)
{
    const unsigned char bytes[] = {0, 0xFF, 0x10};
    ASSERT_TRUE(mem.WriteBool("b", true));
    ASSERT_TRUE(mem.WriteInt("i", -5));
    ASSERT_TRUE(mem.WriteInt64("l", -(int64_t(1) << 40)));
    ASSERT_TRUE(mem.WriteFloat("f", 0.1f));
    ASSERT_TRUE(mem.WriteDouble("d", 0.1));
    ASSERT_TRUE(mem.WriteString("s", "a <text> & more"));
    ASSERT_TRUE(mem.WriteData("x", bytes, sizeof(bytes)));
    ASSERT_TRUE(mem.WriteData("e", nullptr, 0));
    // Objects write their own keys into the nested level, as every serialisable object does.
    CLambdaWriter innermost([](IWriteDataStream& w) { return w.WriteString("leaf", "deep"); });
    CLambdaWriter inner([&](IWriteDataStream& w) { return w.WriteInt("n", 7) && w.WriteObject("m", innermost); });
    ASSERT_TRUE(mem.WriteObject("o", inner));
}

void ExpectSample(const CMemDataObject& mem)
{
    EXPECT_EQ(9, mem.GetCount());
    const unsigned char bytes[] = {0, 0xFF, 0x10};
    ASSERT_NE(nullptr, mem.GetItem("b"));
    EXPECT_TRUE(mem.GetItem("b")->EqualsBool(true));
    EXPECT_TRUE(mem.GetItem("i")->EqualsInt(-5));
    EXPECT_TRUE(mem.GetItem("l")->EqualsInt64(-(int64_t(1) << 40)));
    EXPECT_TRUE(mem.GetItem("f")->EqualsFloat(0.1f));
    EXPECT_TRUE(mem.GetItem("d")->EqualsDouble(0.1));
    EXPECT_TRUE(mem.GetItem("s")->EqualsString("a <text> & more"));
    EXPECT_TRUE(mem.GetItem("x")->EqualsData(bytes, sizeof(bytes)));
    EXPECT_TRUE(mem.GetItem("e")->EqualsData(nullptr, 0));
    int n = 0;
    std::string leaf;
    CLambdaReader innermost([&](const IReadDataStream& r) {
        leaf = ReadText(r, "leaf");
        return true;
    });
    CLambdaReader inner([&](const IReadDataStream& r) { return r.ReadInt("n", n) && r.ReadObject("m", innermost); });
    EXPECT_TRUE(mem.ReadObject("o", inner));
    EXPECT_EQ(7, n);
    EXPECT_EQ("deep", leaf);
}

} // namespace

TEST(CMemDataObject, Kinds_AreNotConverted)
{
    CMemDataObject mem;
    ASSERT_TRUE(mem.WriteInt64("l", 5));
    ASSERT_TRUE(mem.WriteInt("i", 5));
    ASSERT_TRUE(mem.WriteFloat("f", 5));
    ASSERT_TRUE(mem.WriteBool("b", true));
    int i = -1;
    int64_t l = -1;
    double d = -1;
    float f = -1;
    bool b = false;
    EXPECT_FALSE(mem.ReadInt("l", i));
    EXPECT_FALSE(mem.ReadInt64("i", l));
    EXPECT_FALSE(mem.ReadDouble("f", d));
    EXPECT_FALSE(mem.ReadFloat("i", f));
    EXPECT_FALSE(mem.ReadBool("i", b));
    EXPECT_FALSE(mem.ReadInt("b", i));
    EXPECT_EQ(-1, i);
    EXPECT_EQ(-1, l);
    EXPECT_EQ(-1, d);
    EXPECT_EQ(-1, f);
    EXPECT_FALSE(b);
    void* data = nullptr;
    unsigned size = 3;
    EXPECT_FALSE(mem.ReadData("i", data, size));
    std::unique_ptr<char[]> text;
    EXPECT_FALSE(mem.ReadString("i", text));
    EXPECT_EQ(3u, size);
    EXPECT_EQ(nullptr, text.get());
}

TEST(CMemDataObject, EmptyObject_SerializesAsItemsCountAlone)
{
    CMemDataObject empty;
    CMemDataObject target;
    ASSERT_TRUE(empty.Serialize(target));
    EXPECT_EQ(1, target.GetCount());
    int64_t count = -1;
    EXPECT_TRUE(target.ReadInt64("ItemsCount", count));
    EXPECT_EQ(0, count);

    CMemDataObject back;
    ASSERT_TRUE(back.WriteInt("stale", 1));
    EXPECT_TRUE(back.DeSerialize(target));
    EXPECT_EQ(0, back.GetCount());
}

TEST(CMemDataObject, OneInt_HasItsXmlForm)
{
    CMemDataObject mem;
    ASSERT_TRUE(mem.WriteInt("a", 5));
    CXmlDataObject xml("Root");
    ASSERT_TRUE(xml.WriteObject("m", mem));
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Root><m ItemsCount=\"1\" ItemName0=\"a\">"
              "<Item0 type=\"2\" value=\"BQAAAA==\"/></m></Root>",
              SaveToString(xml));

    CMemDataObject back;
    ASSERT_TRUE(xml.ReadObject("m", back));
    EXPECT_EQ(1, back.GetCount());
    int a = 0;
    EXPECT_TRUE(back.ReadInt("a", a));
    EXPECT_EQ(5, a);
}

TEST(CMemDataObject, NestedObject_HasItsXmlForm)
{
    CLambdaWriter inner([](IWriteDataStream& w) { return w.WriteBool("t", true); });
    CMemDataObject mem;
    ASSERT_TRUE(mem.WriteObject("o", inner));
    CXmlDataObject xml("m");
    ASSERT_TRUE(mem.Serialize(xml));
    EXPECT_EQ("<?xml version=\"1.0\" encoding=\"UTF-8\"?><m ItemsCount=\"1\" ItemName0=\"o\"><Item0 type=\"0\">"
              "<value ItemsCount=\"1\" ItemName0=\"t\"><Item0 type=\"1\" value=\"AQ==\"/></value></Item0></m>",
              SaveToString(xml));
}

TEST(CMemDataObject, EveryKind_RoundTripsThroughMemoryAndXmlText)
{
    CMemDataObject mem;
    FillSample(mem);

    CMemDataObject viaMemory;
    CMemDataObject stream;
    ASSERT_TRUE(mem.Serialize(stream));
    ASSERT_TRUE(viaMemory.DeSerialize(stream));
    ExpectSample(viaMemory);

    CXmlDataObject xml("Preset");
    ASSERT_TRUE(mem.Serialize(xml));
    char* text = nullptr;
    ASSERT_TRUE(xml.SaveToString(&text));
    TextHolder holder(text);
    CXmlDataObject parsed("Any");
    ASSERT_TRUE(parsed.Parse(text, std::strlen(text)));
    CMemDataObject viaXml;
    ASSERT_TRUE(viaXml.DeSerialize(parsed));
    ExpectSample(viaXml);
}

TEST(CMemDataObject, CopyAndAssignment_AreDeep)
{
    CFixedContext context("c");
    CMemDataObject mem(&context);
    FillSample(mem);
    CMemDataObject copy(mem);
    EXPECT_EQ(&context, copy.GetContext());
    mem.Clear();
    ExpectSample(copy);

    CMemDataObject assigned;
    ASSERT_TRUE(assigned.WriteInt("old", 1));
    assigned = copy;
    EXPECT_FALSE(assigned.HasKey("old"));
    EXPECT_EQ(&context, assigned.GetContext());
    copy.Clear();
    ExpectSample(assigned);

    assigned = std::as_const(assigned);
    ExpectSample(assigned);
}

TEST(CMemDataObject, AssignmentFromOwnNestedObject_IsSafe)
{
    CMemDataObject mem;
    FillSample(mem);
    const CMemDataObject* nested = mem.GetItem("o")->GetNestedObject();
    ASSERT_NE(nullptr, nested);
    mem = *nested;
    int n = 0;
    EXPECT_TRUE(mem.ReadInt("n", n));
    EXPECT_EQ(7, n);
    EXPECT_TRUE(mem.HasKey("m"));
    EXPECT_FALSE(mem.HasKey("o"));
}

TEST(CMemDataObject, WriteObjectFromTheValueItReplaces_IsSafe)
{
    CMemDataObject mem;
    FillSample(mem);
    const CMemDataObject* nested = mem.GetItem("o")->GetNestedObject();
    ASSERT_TRUE(mem.WriteObject("o", *nested));
    CMemDataObject back;
    EXPECT_TRUE(mem.ReadObject("o", back));
    EXPECT_EQ(2, back.GetCount());
    EXPECT_TRUE(back.GetItem("n")->EqualsInt(7));
}

TEST(CMemDataObject, NestedObjects_GetTheContext)
{
    CFixedContext context("c");
    CMemDataObject mem(&context);
    CLambdaWriter inner([](IWriteDataStream& w) { return w.WriteInt("x", 1); });
    ASSERT_TRUE(mem.WriteObject("o", inner));
    EXPECT_EQ(&context, mem.GetItem("o")->GetNestedObject()->GetContext());
    CMemDataObject back(&context);
    CMemDataObject stream;
    ASSERT_TRUE(mem.Serialize(stream));
    ASSERT_TRUE(back.DeSerialize(stream));
    EXPECT_EQ(&context, back.GetItem("o")->GetNestedObject()->GetContext());
}

// Stored documents from outside: every malformed one answers false quickly, without a crash.
struct BadDocumentCase
{
    const char* m_Name;
    const char* m_Xml;
    int m_ItemsKept;
};

const BadDocumentCase s_BadDocuments[] = {
    {"missing ItemsCount", "<m ItemName0=\"a\"><Item0 type=\"2\" value=\"BQAAAA==\"/></m>", 0},
    {"negative ItemsCount", "<m ItemsCount=\"-1\" ItemName0=\"a\"><Item0 type=\"2\" value=\"BQAAAA==\"/></m>", 0},
    {"unparsable ItemsCount", "<m ItemsCount=\"many\"/>", 0},
    {"huge ItemsCount",
     "<m ItemsCount=\"9223372036854775807\" ItemName0=\"a\"><Item0 type=\"2\" value=\"BQAAAA==\"/></m>", 1},
    {"count above the items",
     "<m ItemsCount=\"3\" ItemName0=\"a\" ItemName2=\"c\"><Item0 type=\"2\" value=\"BQAAAA==\"/>"
     "<Item2 type=\"2\" value=\"BQAAAA==\"/></m>",
     1},
    {"missing name", "<m ItemsCount=\"1\"><Item0 type=\"2\" value=\"BQAAAA==\"/></m>", 0},
    {"int of 3 bytes", "<m ItemsCount=\"1\" ItemName0=\"a\"><Item0 type=\"2\" value=\"BQAA\"/></m>", 0},
    {"double of 4 bytes", "<m ItemsCount=\"1\" ItemName0=\"a\"><Item0 type=\"4\" value=\"BQAAAA==\"/></m>", 0},
    {"unterminated string", "<m ItemsCount=\"1\" ItemName0=\"a\"><Item0 type=\"5\" value=\"YWJj\"/></m>", 0},
    {"unknown kind", "<m ItemsCount=\"1\" ItemName0=\"a\"><Item0 type=\"9\" value=\"BQAAAA==\"/></m>", 0},
    {"negative kind", "<m ItemsCount=\"1\" ItemName0=\"a\"><Item0 type=\"-1\" value=\"\"/></m>", 0},
    {"missing kind", "<m ItemsCount=\"1\" ItemName0=\"a\"><Item0 value=\"BQAAAA==\"/></m>", 0},
    {"bad Base64", "<m ItemsCount=\"1\" ItemName0=\"a\"><Item0 type=\"2\" value=\"BQA*AA==\"/></m>", 0},
    {"object without value", "<m ItemsCount=\"1\" ItemName0=\"a\"><Item0 type=\"0\"/></m>", 0},
    {"object with a bad item",
     "<m ItemsCount=\"1\" ItemName0=\"a\"><Item0 type=\"0\"><value ItemsCount=\"1\"/></Item0></m>", 0},
};

TEST(CMemDataObject, MalformedDocuments_AnswerFalseAndKeepTheGoodItemsBefore)
{
    for (const BadDocumentCase& c : s_BadDocuments)
    {
        CXmlDataObject xml("m");
        ASSERT_TRUE(xml.Parse(c.m_Xml, std::strlen(c.m_Xml))) << c.m_Name;
        CMemDataObject mem;
        ASSERT_TRUE(mem.WriteInt("stale", 1));
        EXPECT_FALSE(mem.DeSerialize(xml)) << c.m_Name;
        EXPECT_FALSE(mem.HasKey("stale")) << c.m_Name;
        EXPECT_EQ(c.m_ItemsKept, mem.GetCount()) << c.m_Name;
        if (c.m_ItemsKept)
        {
            EXPECT_TRUE(mem.GetItem("a")->EqualsInt(5)) << c.m_Name;
        }
    }
}

TEST(CMemDataObject, DuplicateNames_KeepTheFirstItem)
{
    const char text[] = "<m ItemsCount=\"2\" ItemName0=\"a\" ItemName1=\"a\"><Item0 type=\"2\" value=\"AQAAAA==\"/>"
                        "<Item1 type=\"2\" value=\"AgAAAA==\"/></m>";
    CXmlDataObject xml("m");
    ASSERT_TRUE(xml.Parse(text, sizeof(text) - 1));
    CMemDataObject mem;
    EXPECT_TRUE(mem.DeSerialize(xml));
    EXPECT_EQ(1, mem.GetCount());
    EXPECT_TRUE(mem.GetItem("a")->EqualsInt(1));
}

TEST(CMemDataObject, HundredThousandItems_LoadFromXmlInLinearTime)
{
    // 100,000 items in the element mode, as text. Each item used to be looked up by a scan over all the
    // element's children, which took minutes; with the stream's index the load takes a second or so. The bound
    // is far above that and far below the old time, so it shows a relapse without timing anything finely.
    const int count = 100000;
    std::string text = "<Root><ItemsCount>" + std::to_string(count) + "</ItemsCount>";
    for (int i = 0; i < count; ++i)
    {
        const std::string index = std::to_string(i);
        text += "<ItemName" + index + ">k" + index + "</ItemName" + index + "><Item" + index +
                "><type>2</type><value>AQAAAA==</value></Item" + index + ">";
    }
    text += "</Root>";
    CXmlDataObject xml("Root", 1);
    ASSERT_TRUE(xml.Parse(text.c_str(), text.size()));
    CMemDataObject mem;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(mem.DeSerialize(xml));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(count, mem.GetCount());
    EXPECT_TRUE(mem.GetItem("k0")->EqualsInt(1));
    EXPECT_TRUE(mem.GetItem("k99999")->EqualsInt(1));
    EXPECT_LT(seconds, 30.0);
}

TEST(CMemDataObject, WrittenAsAnObject_ReadsBackIntoAnInMemoryObject)
{
    CMemDataObject inner;
    ASSERT_TRUE(inner.WriteInt("n", 7));
    ASSERT_TRUE(inner.WriteString("s", "t"));
    for (int i = 0; i < 2; ++i)
    {
        CMemDataObject mem;
        CXmlDataObject xml("Root");
        IReadWriteDataStream& stream = i == 0 ? static_cast<IReadWriteDataStream&>(mem) : xml;
        ASSERT_TRUE(stream.WriteObject("o", inner));
        CMemDataObject back;
        ASSERT_TRUE(stream.ReadObject("o", back));
        EXPECT_EQ(2, back.GetCount());
        EXPECT_TRUE(back.GetItem("n")->EqualsInt(7));
        EXPECT_TRUE(back.GetItem("s")->EqualsString("t"));
    }
}

TEST(CMemDataObject, ReadObjectOfAScalar_AnswersFalse)
{
    CMemDataObject mem;
    ASSERT_TRUE(mem.WriteInt("i", 1));
    CLambdaReader reader([](const IReadDataStream&) { return true; });
    EXPECT_FALSE(mem.ReadObject("i", reader));
    EXPECT_EQ(0, reader.GetCalls());
}
