/*
 * Encodes and decodes Base32 against a table of known pairs, then checks that lower case is
 * accepted and that malformed text decodes to 0 bytes with the buffer untouched.
 */
#include "Zolva/Core/Serialization/StreamTestSupport.h"

#include "Zolva/Core/Serialization/Encoding/Base32.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Zolva::Serialization;
using ZolvaTest::TextHolder;

namespace {

struct Case
{
    const char* m_Bytes;
    const char* m_Text;
};

// The test vectors of the Base32 standard.
const Case s_Cases[] = {
    {"", ""},           {"f", "MY======"},         {"fo", "MZXQ===="},
    {"foo", "MZXW6==="}, {"foob", "MZXW6YQ="},      {"fooba", "MZXW6YTB"},
    {"foobar", "MZXW6YTBOI======"},
};

} // namespace

TEST(Base32, StandardVectors_EncodeAndDecode)
{
    for (const Case& c : s_Cases)
    {
        // Measuring with strlen works because none of the byte strings in the table contains a
        // zero byte.
        const unsigned count = static_cast<unsigned>(std::strlen(c.m_Bytes));
        const unsigned length = static_cast<unsigned>(std::strlen(c.m_Text));
        TextHolder text(EncodeBase32(c.m_Bytes, count));
        EXPECT_STREQ(c.m_Text, text.get());
        EXPECT_EQ(length, GetEncodedBase32Size(count));
        if (!length)
            continue;
        // The decoded size counts whole groups of eight characters as five bytes and does not
        // subtract padding. "MY======" gives 5 although DecodeBase32 then writes one byte, so it
        // is a buffer size and not the exact length.
        EXPECT_EQ(length / 8 * 5, GetDecodedBase32Size(c.m_Text, length));
        char buffer[16] = {0};
        EXPECT_EQ(count, DecodeBase32(buffer, c.m_Text, length)) << c.m_Text;
        EXPECT_EQ(0, std::memcmp(c.m_Bytes, buffer, count)) << c.m_Text;
    }
}

TEST(Base32, LowerCaseLetters_AreAccepted)
{
    char buffer[8] = {0};
    EXPECT_EQ(6u, DecodeBase32(buffer, "mzxw6ytboi======", 16));
    // The zeroed buffer supplies the terminator: six bytes are decoded into eight.
    EXPECT_STREQ("foobar", buffer);
}

TEST(Base32, BadTexts_DecodeToNothing)
{
    // In order: an incomplete group, a character outside the alphabet, padding inside a group, a
    // lone character, six characters with two pads (no byte count gives that), and data after a
    // padded group.
    for (const char* text : {"MZXW6YT", "MZXW6YT1", "MZ=W6YTB", "M=======", "MZXW6Y==", "MY======MZXW6YTB"})
    {
        char buffer[16] = {9};
        EXPECT_EQ(0u, DecodeBase32(buffer, text, static_cast<unsigned>(std::strlen(text)))) << text;
        EXPECT_EQ(9, buffer[0]) << text;
    }
    char buffer[8];
    EXPECT_EQ(0u, DecodeBase32(buffer, nullptr, 8));
    EXPECT_EQ(0u, GetDecodedBase32Size("MZXW6YT", 7));
}
