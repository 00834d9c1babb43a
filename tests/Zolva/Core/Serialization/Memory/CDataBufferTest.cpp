/*
 * Exercises a buffer that holds one value along with its kind and size, from the setters through
 * the getters and comparisons to copying the value into a stream. Getters and comparisons answer
 * for the stored kind without converting, and a new set replaces whatever was there. A buffer can
 * also save itself as a "type" and "value" pair and restore itself from one, where a missing value
 * is treated differently by complete and incremental streams. CMemDataObject serves as source,
 * target and storage, and its items are inspected as buffers through GetItem.
 */
#include "Zolva/Core/Serialization/StreamTestSupport.h"

#include "Zolva/Core/Runtime/CObjectsFactory.h"
#include "Zolva/Core/Serialization/Memory/CDataBuffer.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace Zolva::Serialization;
using ZolvaTest::CLambdaReader;
using ZolvaTest::CLambdaWriter;

TEST(CDataBuffer, NewBuffer_IsEmptyAndAnswersNothing)
{
    CDataBuffer buffer;
    EXPECT_EQ(CDataBuffer::KindNone, buffer.GetKind());
    EXPECT_EQ(0u, buffer.GetSize());
    int i = 3;
    char* text = nullptr;
    EXPECT_FALSE(buffer.GetInt(i));
    EXPECT_FALSE(buffer.GetString(text));
    EXPECT_EQ(3, i);
    CMemDataObject target;
    // Without a kind there is no write to choose, so nothing is written and the target does not
    // even gain the key.
    EXPECT_FALSE(buffer.WriteTo(target, "x"));
    EXPECT_FALSE(target.HasKey("x"));

    // The constructor argument sets the size but no kind. Four bytes would fit an int, yet GetInt
    // refuses, because the kind decides.
    CDataBuffer sized(4);
    EXPECT_EQ(4u, sized.GetSize());
    EXPECT_EQ(CDataBuffer::KindNone, sized.GetKind());
    EXPECT_FALSE(sized.GetInt(i));
}

TEST(CDataBuffer, Setters_StoreKindAndSizeOfTheirTable)
{
    struct Case
    {
        const char* m_Name;
        std::function<bool(CDataBuffer&)> m_Set;
        int m_Kind;
        unsigned m_Size;
    };
    // The size of "abc" is 4 because the terminator counts. A null string and an empty block have
    // size 0 but keep their kind. The kinds stand here as plain numbers on purpose of checking
    // their values: Serialize writes the kind as the int "type", so renumbering the constants
    // would change the meaning of stored data.
    const Case cases[] = {
        {"bool", [](CDataBuffer& b) { return b.SetBool(true); }, 1, 1},
        {"int", [](CDataBuffer& b) { return b.SetInt(-2); }, 2, 4},
        {"float", [](CDataBuffer& b) { return b.SetFloat(1.5f); }, 3, 4},
        {"double", [](CDataBuffer& b) { return b.SetDouble(1.5); }, 4, 8},
        {"string", [](CDataBuffer& b) { return b.SetString("abc"); }, 5, 4},
        {"null string", [](CDataBuffer& b) { return b.SetString(nullptr); }, 5, 0},
        {"data", [](CDataBuffer& b) { return b.SetData("xy", 2); }, 6, 2},
        {"empty data", [](CDataBuffer& b) { return b.SetData("xy", 0); }, 6, 0},
        {"int64", [](CDataBuffer& b) { return b.SetInt64(-2); }, 7, 8},
        {"object", [](CDataBuffer& b) { return b.SetObject(CMemDataObject()); }, 0, CDataBuffer::ObjectSize},
    };
    for (const Case& c : cases)
    {
        CDataBuffer buffer;
        // Each setter starts from a filled buffer and must replace the kind and the size of the
        // old text, not just its bytes.
        ASSERT_TRUE(buffer.SetString("previous value"));
        EXPECT_TRUE(c.m_Set(buffer)) << c.m_Name;
        EXPECT_EQ(c.m_Kind, buffer.GetKind()) << c.m_Name;
        EXPECT_EQ(c.m_Size, buffer.GetSize()) << c.m_Name;
    }
}

TEST(CDataBuffer, Getters_AnswerOnlyTheirOwnKind)
{
    CDataBuffer buffer;
    // Four different bytes, so a value stored in the wrong byte order or cut short would not
    // compare equal.
    ASSERT_TRUE(buffer.SetInt(0x01020304));
    int i = 0;
    EXPECT_TRUE(buffer.GetInt(i));
    EXPECT_EQ(0x01020304, i);
    float f = 9;
    int64_t l = 9;
    bool b = false;
    double d = 9;
    char* text = nullptr;
    void* data = nullptr;
    unsigned size = 9;
    CLambdaReader reader([](const IReadDataStream&) { return true; });
    // A float is as large as an int, four bytes, so the size alone cannot tell them apart; the
    // refusal has to come from the kind.
    EXPECT_FALSE(buffer.GetFloat(f));
    EXPECT_FALSE(buffer.GetInt64(l));
    EXPECT_FALSE(buffer.GetBool(b));
    EXPECT_FALSE(buffer.GetDouble(d));
    EXPECT_FALSE(buffer.GetString(text));
    EXPECT_FALSE(buffer.GetData(data, size));
    EXPECT_FALSE(buffer.GetObject(reader));
    EXPECT_EQ(9, f);
    EXPECT_EQ(9, l);
    EXPECT_EQ(9u, size);
    EXPECT_EQ(0, reader.GetCalls());
}

// Texts and blocks copied out: DataBuffersTest.cpp.

TEST(CDataBuffer, Equals_ComparesKindSizeAndValue)
{
    CDataBuffer buffer;
    ASSERT_TRUE(buffer.SetFloat(0.5f));
    EXPECT_TRUE(buffer.EqualsFloat(0.5f));
    EXPECT_FALSE(buffer.EqualsFloat(0.25f));
    // The number is the same, but the stored kind is float. Comparisons do not convert, just as
    // EqualsInt(-1) below fails on an int64 holding -1.
    EXPECT_FALSE(buffer.EqualsDouble(0.5));
    ASSERT_TRUE(buffer.SetInt64(-1));
    EXPECT_TRUE(buffer.EqualsInt64(-1));
    EXPECT_FALSE(buffer.EqualsInt(-1));
    ASSERT_TRUE(buffer.SetBool(false));
    EXPECT_TRUE(buffer.EqualsBool(false));
    EXPECT_FALSE(buffer.EqualsBool(true));

    // Null and empty text are not symmetric here: a stored null equals null but not "", while a
    // stored "" equals both "" and null. Which one is stored therefore matters.
    ASSERT_TRUE(buffer.SetString(nullptr));
    EXPECT_TRUE(buffer.EqualsString(nullptr));
    EXPECT_FALSE(buffer.EqualsString(""));
    ASSERT_TRUE(buffer.SetString(""));
    EXPECT_TRUE(buffer.EqualsString(""));
    EXPECT_TRUE(buffer.EqualsString(nullptr));
    EXPECT_FALSE(buffer.EqualsString("x"));

    ASSERT_TRUE(buffer.SetData(nullptr, 0));
    EXPECT_TRUE(buffer.EqualsData(nullptr, 0));
    // With length 0 the pointer plays no part, so any pointer equals an empty block.
    EXPECT_TRUE(buffer.EqualsData("x", 0));
    EXPECT_FALSE(buffer.EqualsData("x", 1));
    ASSERT_TRUE(buffer.SetData("ab", 2));
    EXPECT_TRUE(buffer.EqualsData("ab", 2));
    EXPECT_FALSE(buffer.EqualsData("ac", 2));
    EXPECT_FALSE(buffer.EqualsData("ab", 1));
    // A null pointer with a non-zero length is answered with false although the size matches.
    EXPECT_FALSE(buffer.EqualsData(nullptr, 2));
}

TEST(CDataBuffer, CallerBufferGetData_FollowsTheStreamRules)
{
    CDataBuffer buffer;
    ASSERT_TRUE(buffer.SetData("abcd", 4));
    unsigned size = 0;
    // The cast yields a temporary, which cannot bind to void*&, so the caller-buffer overload is
    // chosen. A null buffer asks for the size only.
    EXPECT_TRUE(buffer.GetData(static_cast<void*>(nullptr), size));
    EXPECT_EQ(4u, size);
    char out[4] = {0};
    // The size has to be set again before each call, since the one before overwrote it with the
    // block's 4 bytes.
    size = 3;
    EXPECT_FALSE(buffer.GetData(static_cast<void*>(out), size));
    EXPECT_EQ(4u, size);
    EXPECT_EQ(0, out[0]);
    size = 4;
    EXPECT_TRUE(buffer.GetData(static_cast<void*>(out), size));
    EXPECT_EQ(0, std::memcmp("abcd", out, 4));
}

TEST(CDataBuffer, WriteTo_UsesTheWriteOfItsKind)
{
    CMemDataObject source;
    const unsigned char bytes[] = {1, 2};
    ASSERT_TRUE(source.WriteBool("b", true));
    ASSERT_TRUE(source.WriteInt("i", 3));
    ASSERT_TRUE(source.WriteInt64("l", 4));
    ASSERT_TRUE(source.WriteFloat("f", 5));
    ASSERT_TRUE(source.WriteDouble("d", 6));
    ASSERT_TRUE(source.WriteString("s", "7"));
    ASSERT_TRUE(source.WriteData("x", bytes, 2));
    ASSERT_TRUE(source.WriteData("e", nullptr, 0));
    CLambdaWriter inner([](IWriteDataStream& w) { return w.WriteInt("n", 8); });
    ASSERT_TRUE(source.WriteObject("o", inner));

    CMemDataObject target;
    // Writes each item to the target under its own name. The checks below look at the buffers and
    // not at converted values, so an int arriving as an int64 would fail.
    ASSERT_TRUE(source.WriteTo(target));
    EXPECT_EQ(source.GetCount(), target.GetCount());
    EXPECT_TRUE(target.GetItem("b")->EqualsBool(true));
    EXPECT_TRUE(target.GetItem("i")->EqualsInt(3));
    EXPECT_TRUE(target.GetItem("l")->EqualsInt64(4));
    EXPECT_TRUE(target.GetItem("f")->EqualsFloat(5));
    EXPECT_TRUE(target.GetItem("d")->EqualsDouble(6));
    EXPECT_TRUE(target.GetItem("s")->EqualsString("7"));
    EXPECT_TRUE(target.GetItem("x")->EqualsData(bytes, 2));
    // The empty block must arrive as a block of size 0 and not be dropped.
    EXPECT_TRUE(target.GetItem("e")->EqualsData(nullptr, 0));
    ASSERT_EQ(CDataBuffer::KindObject, target.GetItem("o")->GetKind());
    EXPECT_TRUE(target.GetItem("o")->GetNestedObject()->GetItem("n")->EqualsInt(8));
}

TEST(CDataBuffer, NullString_IsWrittenAsEmptyText)
{
    CDataBuffer buffer;
    ASSERT_TRUE(buffer.SetString(nullptr));
    CMemDataObject target;
    // Streams know no null text, so the difference between null and "" ends here: the copy equals
    // "", which the source buffer does not.
    EXPECT_TRUE(buffer.WriteTo(target, "s"));
    EXPECT_TRUE(target.GetItem("s")->EqualsString(""));
}

TEST(CDataBuffer, SerializeAndDeSerialize_WriteTypeAndValue)
{
    CDataBuffer buffer;
    ASSERT_TRUE(buffer.SetDouble(2.5));
    CMemDataObject stream;
    ASSERT_TRUE(buffer.Serialize(stream));
    EXPECT_TRUE(stream.GetItem("type")->EqualsInt(CDataBuffer::KindDouble));
    // The value is saved as the raw bytes of the double, eight of them in memory order, not as a
    // number, so it can be read back only together with "type".
    const double value = 2.5;
    EXPECT_TRUE(stream.GetItem("value")->EqualsData(&value, sizeof(value)));

    CDataBuffer back;
    // Restoring has to discard the old text and its kind, not merely fill an empty buffer.
    ASSERT_TRUE(back.SetString("replaced"));
    EXPECT_TRUE(back.DeSerialize(stream));
    EXPECT_TRUE(back.EqualsDouble(2.5));
    EXPECT_EQ(CDataBuffer::TypeId, std::string(back.GetTypeId()));
    // Spelled out in full so that a changed id is noticed; the comparison with TypeId alone would
    // follow any change.
    EXPECT_STREQ("{E39EF26D-BED5-40a7-8E3F-F563B4FC5CCE}", back.GetTypeId());
}

TEST(CDataBuffer, Registry_CreatesEmptyBuffersByItsId)
{
    using namespace Zolva::Runtime;
    EXPECT_STREQ("Serialization::CDataBuffer", TTypeInfo<CDataBuffer>::GetInstance().GetName());
    EXPECT_STREQ(CDataBuffer::TypeId, TTypeInfo<CDataBuffer>::GetInstance().GetId());
    EXPECT_TRUE(ImplementsInterface(CDataBuffer::TypeId, CDataBuffer::TypeId));

    // The caller owns the created object, hence the unique_ptr around it.
    std::unique_ptr<CDataBuffer> buffer(static_cast<CDataBuffer*>(CreateObject(CDataBuffer::TypeId)));
    ASSERT_NE(nullptr, buffer);
    EXPECT_EQ(CDataBuffer::KindNone, buffer->GetKind());
    EXPECT_EQ(0u, buffer->GetSize());

    // The second id asks for an interface. The class does not implement this one, so nothing is
    // created even though the class id is known.
    EXPECT_EQ(nullptr, CreateObject(CDataBuffer::TypeId, "{D7393EC0-18C1-4733-B0B0-26C5E5CBFBE9}"));
    // Ids are compared with regard to case. The real one mixes both, as in "BED5-40a7", so it has
    // to be copied exactly.
    EXPECT_EQ(nullptr, CreateObject("{e39ef26d-bed5-40a7-8e3f-f563b4fc5cce}"));
}

namespace {

// A complete in-memory stream presented as an incremental one (an undo state).
class CIncrementalView : public IReadDataStream
{
public:
    // Keeps a reference, so the data must outlive the view.
    explicit CIncrementalView(const CMemDataObject& data) : m_Data(data) {}
    // The one answer that differs from the wrapped stream; the other calls are passed straight on.
    bool IsIncremental() const override { return true; }
    bool ReadBool(const char* n, bool& v) const override { return m_Data.ReadBool(n, v); }
    bool ReadInt(const char* n, int& v) const override { return m_Data.ReadInt(n, v); }
    bool ReadInt64(const char* n, int64_t& v) const override { return m_Data.ReadInt64(n, v); }
    bool ReadFloat(const char* n, float& v) const override { return m_Data.ReadFloat(n, v); }
    bool ReadDouble(const char* n, double& v) const override { return m_Data.ReadDouble(n, v); }
    bool ReadString(const char* n, std::unique_ptr<char[]>& v) const override { return m_Data.ReadString(n, v); }
    bool ReadData(const char* n, void*& d, int& s) const override { return m_Data.ReadData(n, d, s); }
    bool ReadData(const char* n, void*& d, unsigned& s) const override { return m_Data.ReadData(n, d, s); }
    // The wrapped stream supplies the nested level itself, so the view changes the answer of
    // IsIncremental for the top level only.
    bool ReadObject(const char* n, IDeSerialize& o) const override { return m_Data.ReadObject(n, o); }
    // The const pointer selects the caller-buffer overload again; passed on as a plain void*&, the
    // call would hand out a new block instead.
    bool ReadData(const char* n, void* const& b, unsigned& s) const override { return m_Data.ReadData(n, b, s); }
    const Zolva::Containers::IConstNamedAttributes* GetContext() const override { return m_Data.GetContext(); }

private:
    const CMemDataObject& m_Data;
};

} // namespace

TEST(CDataBuffer, ObjectWithoutValue_IsKeptEmptyOnlyFromAnIncrementalStream)
{
    CMemDataObject stream;
    // Announces an object but has no "value" key, which is what a change without details looks
    // like.
    ASSERT_TRUE(stream.WriteInt("type", CDataBuffer::KindObject));

    CDataBuffer complete;
    // In a complete stream the missing value is an error, and the buffer stays without a kind.
    EXPECT_FALSE(complete.DeSerialize(stream));
    EXPECT_EQ(CDataBuffer::KindNone, complete.GetKind());

    CDataBuffer incremental;
    // Here the absent value can mean "not changed". The call still returns false, but the buffer
    // becomes an object with an empty nested level, so the kind is not lost.
    EXPECT_FALSE(incremental.DeSerialize(CIncrementalView(stream)));
    EXPECT_EQ(CDataBuffer::KindObject, incremental.GetKind());
    ASSERT_NE(nullptr, incremental.GetNestedObject());
    EXPECT_EQ(0, incremental.GetNestedObject()->GetCount());
}
