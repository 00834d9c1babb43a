// The contract every named-key data stream keeps, run against the in-memory object and the XML object in
// each of its storage modes.
#include "StreamTestSupport.h"

#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Core/Serialization/Xml/CXmlDataObject.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

using namespace Zolva::Serialization;
using ZolvaTest::CFixedContext;
using ZolvaTest::CLambdaReader;
using ZolvaTest::CLambdaWriter;
using ZolvaTest::DataHolder;
using ZolvaTest::TextHolder;

namespace {

// Factory parameter for the typed tests: Type names the concrete stream and Make hands the fixture
// a fresh one.
struct MemStream
{
    typedef CMemDataObject Type;
    static std::unique_ptr<Type> Make() { return std::unique_ptr<Type>(new Type()); }
};

// The mode is a template argument because typed tests vary by type, not by value. It is passed
// unchanged to the constructor, so XmlStream<0>, <1> and <2> become three separate test
// parameters.
template <int Mode>
struct XmlStream
{
    typedef CXmlDataObject Type;
    static std::unique_ptr<Type> Make() { return std::unique_ptr<Type>(new Type("Root", Mode)); }
};

// GoogleTest builds a new fixture for each test, so no test sees keys that another one wrote. The
// base class depends on the type parameter, which is why the tests must reach the stream through
// this->m_Stream.
template <class Factory>
class DataStreamContract : public ::testing::Test
{
protected:
    DataStreamContract() : m_Stream(Factory::Make()) {}
    std::unique_ptr<typename Factory::Type> m_Stream;
};

// The order here decides the test names: GetName looks them up by position in this list.
typedef ::testing::Types<MemStream, XmlStream<0>, XmlStream<1>, XmlStream<2>> StreamTypes;

class StreamNames
{
public:
    // GoogleTest passes the position of the type in StreamTypes, so index 2 is XmlStream<1> and
    // gives "XmlElements". The index is not checked against the array; a type added to the list
    // needs its name added at the same position.
    template <class T>
    static std::string GetName(int index)
    {
        static const char* const names[] = {"Mem", "XmlAttributes", "XmlElements", "XmlTypedElements"};
        return names[index];
    }
};

TYPED_TEST_SUITE(DataStreamContract, StreamTypes, StreamNames);

// Reads block "d" into the caller's buffer announced as capacity bytes (no buffer asks for the size only): whether
// the read succeeded, and the size it reported.
std::pair<bool, unsigned> ReadIntoBuffer(const IReadDataStream& s, void* const buffer, unsigned capacity)
{
    // ReadData takes the size by reference: capacity goes in and the size of the block comes out,
    // also when the read is refused.
    unsigned size = capacity;
    // The pointer parameter is const so that it cannot bind to void*&. That selects the overload
    // filling the caller's buffer instead of the one handing out a new block.
    const bool read = s.ReadData("d", buffer, size);
    return {read, size};
}

TYPED_TEST(DataStreamContract, AbsentKey_EveryReadAnswersFalseAndKeepsOutputs)
{
    auto& s = *this->m_Stream;
    bool b = true;
    int i = 7;
    int64_t l = 8;
    float f = 1.5f;
    double d = 2.5;
    // The outputs start with recognizable values, and the pointers start non-null, so that a read
    // which clears its output before failing is noticed as well.
    std::unique_ptr<char[]> text(new char[1]());
    char* const textBefore = text.get();
    char* raw = reinterpret_cast<char*>(&i);
    void* data = &i;
    int signedSize = 3;
    unsigned size = 4;
    unsigned char buffer[4] = {9, 9, 9, 9};
    CLambdaReader reader([](const IReadDataStream&) { return true; });

    EXPECT_FALSE(s.ReadBool("k", b));
    EXPECT_FALSE(s.ReadInt("k", i));
    EXPECT_FALSE(s.ReadInt64("k", l));
    EXPECT_FALSE(s.ReadFloat("k", f));
    EXPECT_FALSE(s.ReadDouble("k", d));
    EXPECT_FALSE(s.ReadString("k", text));
    EXPECT_FALSE(s.ReadString("k", raw));
    EXPECT_FALSE(s.ReadData("k", data, signedSize));
    EXPECT_FALSE(s.ReadData("k", data, size));
    // The array decays to a temporary pointer, so this call reaches the caller-buffer overload,
    // while the two calls before it use the allocating ones with a signed and an unsigned size.
    EXPECT_FALSE(s.ReadData("k", buffer, size));
    EXPECT_FALSE(s.ReadObject("k", reader));
    EXPECT_FALSE(s.HasKey("k"));

    EXPECT_TRUE(b);
    EXPECT_EQ(7, i);
    EXPECT_EQ(8, l);
    EXPECT_EQ(1.5f, f);
    EXPECT_EQ(2.5, d);
    EXPECT_EQ(textBefore, text.get());
    EXPECT_EQ(reinterpret_cast<char*>(&i), raw);
    EXPECT_EQ(&i, data);
    EXPECT_EQ(3, signedSize);
    EXPECT_EQ(4u, size);
    EXPECT_EQ(9, buffer[0]);
    // An absent object must not run the reader at all; an empty level passed to it would let the
    // callback succeed.
    EXPECT_EQ(0, reader.GetCalls());
    // A complete stream says that an absent key is really missing, not merely left out because it
    // did not change.
    EXPECT_FALSE(s.IsIncremental());
}

TYPED_TEST(DataStreamContract, Scalars_RoundTripExactly)
{
    auto& s = *this->m_Stream;
    const int ints[] = {0, 1, -1, INT_MIN, INT_MAX};
    const int64_t longs[] = {0, -1, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max()};
    // Values that lose something in a careless text conversion: the sign of negative zero,
    // denormals, the limits and infinity. 16777217 is 2^24 + 1, which a float cannot hold, so the
    // literal is already rounded to 16777216 before it is written.
    const float floats[] = {0.1f, -0.0f, 0.5f, 1e-5f, FLT_MAX, FLT_MIN, std::numeric_limits<float>::denorm_min(),
                            16777217.0f, std::numeric_limits<float>::infinity()};
    const double doubles[] = {0.1, -2.0 / 3.0, 1e20, DBL_MAX, DBL_MIN, 123456789.123456789,
                              std::numeric_limits<double>::denorm_min(), -std::numeric_limits<double>::infinity()};

    for (bool value : {false, true})
    {
        ASSERT_TRUE(s.WriteBool("v", value));
        // Starts as the opposite of the expected value, so a read that returns true without
        // storing anything fails the comparison. All kinds share the key "v", so each write also
        // has to replace the value before it, even one of another kind.
        bool read = !value;
        EXPECT_TRUE(s.ReadBool("v", read));
        EXPECT_EQ(value, read);
    }
    for (int value : ints)
    {
        ASSERT_TRUE(s.WriteInt("v", value));
        int read = 12345;
        EXPECT_TRUE(s.ReadInt("v", read));
        EXPECT_EQ(value, read);
    }
    for (int64_t value : longs)
    {
        ASSERT_TRUE(s.WriteInt64("v", value));
        int64_t read = 12345;
        EXPECT_TRUE(s.ReadInt64("v", read));
        EXPECT_EQ(value, read);
    }
    for (float value : floats)
    {
        ASSERT_TRUE(s.WriteFloat("v", value));
        float read = 12345;
        EXPECT_TRUE(s.ReadFloat("v", read)) << value;
        // Compares the bits, because -0.0f == 0.0f holds and an ordinary comparison would miss a
        // lost sign.
        EXPECT_EQ(0, std::memcmp(&value, &read, sizeof(value))) << value << " read as " << read;
    }
    for (double value : doubles)
    {
        ASSERT_TRUE(s.WriteDouble("v", value));
        double read = 12345;
        EXPECT_TRUE(s.ReadDouble("v", read)) << value;
        EXPECT_EQ(0, std::memcmp(&value, &read, sizeof(value))) << value << " read as " << read;
    }
}

TYPED_TEST(DataStreamContract, NotANumber_RoundTrips)
{
    auto& s = *this->m_Stream;
    ASSERT_TRUE(s.WriteDouble("d", std::numeric_limits<double>::quiet_NaN()));
    ASSERT_TRUE(s.WriteFloat("f", std::numeric_limits<float>::quiet_NaN()));
    double d = 0;
    float f = 0;
    EXPECT_TRUE(s.ReadDouble("d", d));
    EXPECT_TRUE(s.ReadFloat("f", f));
    // NaN is the one value that differs from itself. The bits are not compared, so the contract
    // asks for some NaN back, not for the same payload.
    EXPECT_NE(d, d);
    EXPECT_NE(f, f);
}

TYPED_TEST(DataStreamContract, StringsAndBlocks_RoundTrip)
{
    auto& s = *this->m_Stream;
    // Covers the empty text, characters with a meaning in XML markup, whitespace that an XML
    // parser may normalize, and multi-byte UTF-8 sequences.
    const char* const texts[] = {"", "text", "<a & b> \"q\" 'x'", "tab\tand\nline", "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC"};
    for (const char* value : texts)
    {
        ASSERT_TRUE(s.WriteString("s", value));
        std::unique_ptr<char[]> read;
        EXPECT_TRUE(s.ReadString("s", read)) << value;
        // An empty text is still a present value: it comes back as an array holding just the
        // terminator, never as null.
        ASSERT_NE(nullptr, read);
        EXPECT_STREQ(value, read.get());
        // The raw form hands out the same text as a new[] array of the caller's.
        char* raw = nullptr;
        EXPECT_TRUE(s.ReadString("s", raw)) << value;
        // The holder gets the array before the assertion, since a failing ASSERT leaves the test
        // at once.
        TextHolder rawHolder(raw);
        ASSERT_NE(nullptr, raw);
        EXPECT_STREQ(value, raw);
    }
    for (unsigned length : {0u, 1u, 2u, 3u, 4u, 255u})
    {
        std::vector<unsigned char> bytes(length);
        // The pattern starts 11, 48, 85, 122. As 37 is odd, no byte value repeats within 255
        // bytes, so a swapped or shifted byte shows. Index 145 gives 145 * 37 + 11 = 5376 = 21 *
        // 256, a zero byte, which would cut the longest block short if it were handled as text.
        for (unsigned i = 0; i < length; ++i)
            bytes[i] = static_cast<unsigned char>(i * 37 + 11);
        ASSERT_TRUE(s.WriteData("d", bytes.data(), length));
        void* read = nullptr;
        // Neither 999 nor the -5 below is a valid answer, so the read has to store the size even
        // for an empty block.
        unsigned size = 999;
        EXPECT_TRUE(s.ReadData("d", read, size));
        DataHolder holder(read);
        ASSERT_EQ(length, size);
        // An empty block reads successfully with size 0 and a null pointer, so callers must judge
        // by the return value and not by the pointer.
        if (length)
            EXPECT_EQ(0, std::memcmp(bytes.data(), read, length));
        else
            EXPECT_EQ(nullptr, read);
        int signedSize = -5;
        void* again = nullptr;
        EXPECT_TRUE(s.ReadData("d", again, signedSize));
        DataHolder againHolder(again);
        EXPECT_EQ(static_cast<int>(length), signedSize);
    }
}

TYPED_TEST(DataStreamContract, WriteString_NullWritesEmptyText)
{
    auto& s = *this->m_Stream;
    ASSERT_TRUE(s.WriteString("s", nullptr));
    std::unique_ptr<char[]> read;
    EXPECT_TRUE(s.ReadString("s", read));
    ASSERT_NE(nullptr, read);
    EXPECT_STREQ("", read.get());
}

TYPED_TEST(DataStreamContract, IntThenStringUnderOneKey_OnlyTheStringIsLeft)
{
    auto& s = *this->m_Stream;
    ASSERT_TRUE(s.WriteInt("k", 42));
    ASSERT_TRUE(s.WriteString("k", "hello"));
    EXPECT_TRUE(s.HasKey("k"));
    int value = -1;
    // The failed read also has to keep the output, as for an absent key.
    EXPECT_FALSE(s.ReadInt("k", value));
    EXPECT_EQ(-1, value);
    std::unique_ptr<char[]> text;
    ASSERT_TRUE(s.ReadString("k", text));
    EXPECT_STREQ("hello", text.get());
}

TYPED_TEST(DataStreamContract, ObjectThenScalarUnderOneKey_ReplacesTheObject)
{
    auto& s = *this->m_Stream;
    CLambdaWriter inner([](IWriteDataStream& w) { return w.WriteInt("x", 1); });
    ASSERT_TRUE(s.WriteObject("k", inner));
    ASSERT_TRUE(s.WriteInt("k", 5));
    int x = 0;
    CLambdaReader reader([&](const IReadDataStream& r) { return r.ReadInt("x", x); });
    // Were the old object still there beside the number, the callback would run and set x to 1.
    EXPECT_FALSE(s.ReadObject("k", reader));
    EXPECT_EQ(0, x);
    int value = 0;
    EXPECT_TRUE(s.ReadInt("k", value));
    EXPECT_EQ(5, value);
}

TYPED_TEST(DataStreamContract, CallerBufferReadData_QueriesSizeAndRefusesShortBuffers)
{
    auto& s = *this->m_Stream;
    const unsigned char bytes[] = {1, 2, 3, 4, 5};
    ASSERT_TRUE(s.WriteData("d", bytes, sizeof(bytes)));

    // A null buffer asks for the size, and that succeeds although the announced capacity is 0.
    EXPECT_EQ(std::make_pair(true, 5u), ReadIntoBuffer(s, nullptr, 0));

    unsigned char buffer[8] = {0};
    // Four bytes are too few for five: the call fails and copies nothing, but still reports 5, so
    // the caller can allocate and try again.
    EXPECT_EQ(std::make_pair(false, 5u), ReadIntoBuffer(s, buffer, 4));
    EXPECT_EQ(0, buffer[0]);

    // A larger buffer is fine. The size drops from the capacity 8 to the 5 bytes stored, and the
    // bytes behind them stay untouched.
    EXPECT_EQ(std::make_pair(true, 5u), ReadIntoBuffer(s, buffer, sizeof(buffer)));
    EXPECT_EQ(0, std::memcmp(bytes, buffer, 5));
    EXPECT_EQ(0, buffer[5]);
}

TYPED_TEST(DataStreamContract, CallerBufferReadData_EmptyBlock)
{
    auto& s = *this->m_Stream;
    ASSERT_TRUE(s.WriteData("d", nullptr, 0));
    // The announced 99 must be replaced by 0; a size left as it was would look like a block of 99
    // bytes.
    EXPECT_EQ(std::make_pair(true, 0u), ReadIntoBuffer(s, nullptr, 99));
    unsigned char buffer[1] = {7};
    EXPECT_EQ(std::make_pair(true, 0u), ReadIntoBuffer(s, buffer, 0));
    EXPECT_EQ(7, buffer[0]);
}

TYPED_TEST(DataStreamContract, NestedObjects_RoundTripAtAnyDepth)
{
    auto& s = *this->m_Stream;
    CLambdaWriter level2([](IWriteDataStream& w) { return w.WriteString("leaf", "deep"); });
    CLambdaWriter level1([&](IWriteDataStream& w) { return w.WriteInt("n", 1) && w.WriteObject("inner", level2); });
    ASSERT_TRUE(s.WriteObject("outer", level1));
    // The key "n" exists at both levels, 1 inside "outer" and 0 at the top. Each level has its own
    // names, so neither write may disturb the other.
    ASSERT_TRUE(s.WriteInt("n", 0));

    std::string leaf;
    int n1 = -1;
    CLambdaReader read2([&](const IReadDataStream& r) {
        std::unique_ptr<char[]> text;
        const bool ok = r.ReadString("leaf", text);
        if (ok)
            leaf = text.get();
        return ok;
    });
    // The && stops at the first failing read, and its result becomes the result of ReadObject, so
    // a failure at the inner level reaches the outermost call.
    CLambdaReader read1([&](const IReadDataStream& r) { return r.ReadInt("n", n1) && r.ReadObject("inner", read2); });
    EXPECT_TRUE(s.ReadObject("outer", read1));
    EXPECT_EQ(1, n1);
    EXPECT_EQ("deep", leaf);
    int n0 = -1;
    EXPECT_TRUE(s.ReadInt("n", n0));
    EXPECT_EQ(0, n0);
}

TYPED_TEST(DataStreamContract, FailedNestedCalls_AreReportedAndKeepWhatWasWritten)
{
    auto& s = *this->m_Stream;
    // The write stands before the false, so the key is stored and the callback fails afterwards.
    // The failure is reported, but nothing is rolled back: the reader below still finds 1 under
    // "a".
    CLambdaWriter failing([](IWriteDataStream& w) { return w.WriteInt("a", 1) && false; });
    EXPECT_FALSE(s.WriteObject("o", failing));
    int a = 0;
    CLambdaReader reader([&](const IReadDataStream& r) { return r.ReadInt("a", a) && false; });
    EXPECT_FALSE(s.ReadObject("o", reader));
    EXPECT_EQ(1, a);
}

TYPED_TEST(DataStreamContract, RemoveKeyAndClear)
{
    auto& s = *this->m_Stream;
    CLambdaWriter inner([](IWriteDataStream& w) { return w.WriteInt("x", 1); });
    ASSERT_TRUE(s.WriteInt("a", 1));
    ASSERT_TRUE(s.WriteObject("o", inner));
    // Removing answers whether the key is gone afterwards, so an absent key counts as success.
    EXPECT_TRUE(s.RemoveKey("absent"));
    EXPECT_TRUE(s.RemoveKey("a"));
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_TRUE(s.HasKey("o"));
    ASSERT_TRUE(s.WriteInt("b", 2));
    s.Clear();
    EXPECT_FALSE(s.HasKey("o"));
    EXPECT_FALSE(s.HasKey("b"));
}

TYPED_TEST(DataStreamContract, NullNames_AreRefusedWithoutHarm)
{
    auto& s = *this->m_Stream;
    int value = 3;
    EXPECT_FALSE(s.WriteInt(nullptr, 1));
    EXPECT_FALSE(s.ReadInt(nullptr, value));
    EXPECT_FALSE(s.HasKey(nullptr));
    // A null name can never be present, so removing it succeeds just as for an absent key, whereas
    // reads, writes and HasKey answer false.
    EXPECT_TRUE(s.RemoveKey(nullptr));
    EXPECT_EQ(3, value);
}

// The undo history hands its context to every level of a snapshot; readers look at it at any depth.
TEST(DataStreamContext, NestedStreamsSeeTheParentsContextAtAnyDepth)
{
    CFixedContext context("Undo");
    CMemDataObject mem(&context);
    CXmlDataObject xml("Root");
    xml.SetContext(&context);

    // The casts give both pointers one type, which the braced list needs to be iterated.
    for (IReadWriteDataStream* stream :
         {static_cast<IReadWriteDataStream*>(&mem), static_cast<IReadWriteDataStream*>(&xml)})
    {
        // Filled by the callbacks in the order they run: level2, level3, read2, read3, which gives
        // the four entries expected below. The entries are compared as plain addresses, so the
        // context interface has to lie at the very start of the CFixedContext object.
        std::vector<const void*> seen;
        CLambdaWriter level3([&](IWriteDataStream& w) {
            seen.push_back(w.GetContext());
            return w.WriteInt("x", 1);
        });
        CLambdaWriter level2([&](IWriteDataStream& w) {
            seen.push_back(w.GetContext());
            return w.WriteObject("c", level3);
        });
        ASSERT_TRUE(stream->WriteObject("b", level2));
        CLambdaReader read3([&](const IReadDataStream& r) {
            seen.push_back(r.GetContext());
            return true;
        });
        CLambdaReader read2([&](const IReadDataStream& r) {
            seen.push_back(r.GetContext());
            return r.ReadObject("c", read3);
        });
        ASSERT_TRUE(stream->ReadObject("b", read2));
        ASSERT_EQ(4u, seen.size());
        for (const void* c : seen)
            EXPECT_EQ(static_cast<const void*>(&context), c);
        // The callbacks see nested levels only, so the top level is checked here, through the
        // reading interface.
        EXPECT_EQ(static_cast<const Zolva::Containers::IConstNamedAttributes*>(&context),
                  static_cast<IReadDataStream*>(stream)->GetContext());
    }
}

} // namespace
