/*
 * Checks Base64 in both directions: known pairs, malformed texts and random blocks. Two decoders
 * are covered, one that returns a new block and sets a size, and one that fills the caller's
 * buffer and returns the count. Both must agree with the validity check and with the computed
 * decoded size. Failure shows as a null block, a size of 0 and an untouched buffer.
 */
#include "Zolva/Core/Serialization/StreamTestSupport.h"
#include "Support/TestSeed.h"

#include "Zolva/Core/Serialization/Encoding/Base64.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

using namespace Zolva::Serialization;
using ZolvaTest::DataHolder;
using ZolvaTest::TextHolder;

namespace {

struct EncodeCase
{
    const char* m_Bytes;
    // The length is kept apart from the bytes because several of them are zero and would end a
    // strlen early.
    unsigned m_Count;
    const char* m_Text;
};

// The rows cover both padding lengths and no padding. They also reach the last two alphabet
// characters: FB EF BE splits into four groups of value 62, "++++", and FF starts with 63, "/".
const EncodeCase s_EncodeCases[] = {
    {"", 0, ""},
    {"\x00", 1, "AA=="},
    {"\x00\x01", 2, "AAE="},
    {"\x00\x01\x02", 3, "AAEC"},
    {"\xFF", 1, "/w=="},
    {"\xFB\xEF\xBE", 3, "++++"},
    {"Man", 3, "TWFu"},
    {"any carnal pleasure.", 20, "YW55IGNhcm5hbCBwbGVhc3VyZS4="},
    {"content{78341601-E4A6-4c98-88F4-79B2619C9AE1}", 45,
     "Y29udGVudHs3ODM0MTYwMS1FNEE2LTRjOTgtODhGNC03OUIyNjE5QzlBRTF9"},
};

} // namespace

TEST(Base64, Encode_KnownTexts)
{
    for (const EncodeCase& c : s_EncodeCases)
    {
        TextHolder text(EncodeBase64(c.m_Bytes, c.m_Count));
        EXPECT_STREQ(c.m_Text, text.get());
        // The length is rounded up to whole groups of three bytes: 20 bytes give (20 + 2) / 3 = 7
        // groups, or 28 characters.
        EXPECT_EQ(4 * ((c.m_Count + 2) / 3), std::strlen(text.get()));

        const unsigned length = static_cast<unsigned>(std::strlen(c.m_Text));
        EXPECT_TRUE(IsValidBase64(c.m_Text, length));
        EXPECT_EQ(c.m_Count, GetDecodedBase64Size(c.m_Text, length)) << c.m_Text;
        // 99 is no count in the table, so a decoder that forgets to set the size is noticed.
        unsigned size = 99;
        DataHolder bytes(DecodeBase64(c.m_Text, size));
        // This holds for the empty text too: it gives a block of size 0, which keeps it apart from
        // the null of a malformed text.
        ASSERT_NE(nullptr, bytes.get()) << c.m_Text;
        EXPECT_EQ(c.m_Count, size);
        EXPECT_EQ(0, std::memcmp(c.m_Bytes, bytes.get(), c.m_Count));
        // The longest row decodes to 45 bytes, which fits.
        unsigned char buffer[64];
        EXPECT_EQ(c.m_Count, DecodeBase64(buffer, c.m_Text));
        EXPECT_EQ(0, std::memcmp(c.m_Bytes, buffer, c.m_Count));
    }
    TextHolder none(EncodeBase64(nullptr, 5));
    EXPECT_STREQ("", none.get());
}

TEST(Base64, MalformedTexts_DecodeToNothing)
{
    // Besides wrong lengths and misplaced padding, the list has a byte above 127, which is
    // negative where char is signed and must not be used as a table index as it is.
    for (const char* text : {"A", "AAE", "AAECA", "AA!C", "AAE\xC3", "A===", "AB=C", "====", "AA==AAEC", "AA=A"})
    {
        const unsigned length = static_cast<unsigned>(std::strlen(text));
        EXPECT_FALSE(IsValidBase64(text, length)) << text;
        unsigned size = 99;
        EXPECT_EQ(nullptr, DecodeBase64(text, size)) << text;
        EXPECT_EQ(0u, size) << text;
        unsigned char buffer[16] = {7};
        EXPECT_EQ(0u, DecodeBase64(buffer, text)) << text;
        EXPECT_EQ(7, buffer[0]) << text;
    }
    unsigned size = 99;
    EXPECT_EQ(nullptr, DecodeBase64(nullptr, size));
    EXPECT_EQ(0u, size);
    EXPECT_EQ(0u, GetDecodedBase64Size(nullptr, 4));
    EXPECT_EQ(0u, GetDecodedBase64Size("AAE", 3));
    EXPECT_EQ(0u, GetDecodedBase64Size("AAEC", 0));
}

TEST(Base64, RandomBlocks_RoundTrip)
{
    // The seed is printed with each failed check, so the same blocks can be produced again.
    const unsigned seed = ZolvaTest::TestSeed(20240611u);
    std::mt19937 random(seed);
    // The lengths 0 to 69 meet each remainder of a division by three many times, and so each
    // padding length.
    for (unsigned length = 0; length < 70; ++length)
    {
        std::vector<unsigned char> bytes(length);
        for (unsigned char& b : bytes)
            b = static_cast<unsigned char>(random());
        TextHolder text(EncodeBase64(bytes.data(), length));
        unsigned size = 0;
        DataHolder back(DecodeBase64(text.get(), size));
        ASSERT_EQ(length, size) << "seed " << seed;
        // For length 0 the vector's data pointer may be null, which memcmp must not be given, so
        // the comparison is skipped.
        EXPECT_EQ(0, length ? std::memcmp(bytes.data(), back.get(), length) : 0) << "seed " << seed;
    }
}
