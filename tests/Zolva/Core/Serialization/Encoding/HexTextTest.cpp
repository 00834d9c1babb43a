/*
 * Checks hexadecimal text: encoding gives upper-case pairs, decoding takes either case, and bad
 * input gives 0 bytes without touching the buffer.
 */
#include "Zolva/Core/Serialization/StreamTestSupport.h"

#include "Zolva/Core/Serialization/Encoding/HexText.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Zolva::Serialization;
using ZolvaTest::TextHolder;

TEST(HexText, Encode_UpperCaseDigitPairs)
{
    // The length is passed explicitly because the first byte is zero; strlen would find nothing to
    // encode.
    TextHolder text(EncodeHex("\x00\x1F\xA0\xFF", 4));
    EXPECT_STREQ("001FA0FF", text.get());
    EXPECT_EQ(8u, GetEncodedHexSize(4));
    TextHolder empty(EncodeHex(nullptr, 3));
    EXPECT_STREQ("", empty.get());
}

TEST(HexText, Decode_EitherCase)
{
    unsigned char buffer[4] = {0};
    EXPECT_EQ(4u, GetDecodedHexSize("001fA0Ff", 8));
    EXPECT_EQ(4u, DecodeHex(buffer, "001fA0Ff", 8));
    EXPECT_EQ(0, std::memcmp("\x00\x1F\xA0\xFF", buffer, 4));
}

TEST(HexText, BadTexts_DecodeToNothing)
{
    struct Case
    {
        const char* m_Text;
        unsigned m_Length;
    };
    // An empty text gives 0 just as a bad one does, so the result alone does not tell them apart.
    // "12 4" has an even length and fails only because of the space.
    const Case cases[] = {{"", 0}, {"0", 1}, {"ABC", 3}, {"0G", 2}, {"12 4", 4}, {nullptr, 2}};
    for (const Case& c : cases)
    {
        unsigned char buffer[4] = {9, 9, 9, 9};
        EXPECT_EQ(0u, DecodeHex(buffer, c.m_Text, c.m_Length)) << (c.m_Text ? c.m_Text : "null");
        EXPECT_EQ(9, buffer[0]);
    }
    EXPECT_EQ(0u, GetDecodedHexSize("ABC", 3));
    // The text is valid here; the null buffer alone makes the result 0.
    EXPECT_EQ(0u, DecodeHex(nullptr, "AB", 2));
}
