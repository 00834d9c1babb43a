/*
 * Checks the conversion of an int to four characters packed in a 32-bit code, once as text and
 * once as the raw integer.
 */
#include "Zolva/SkinEngine/Utilities/NumberToFourCharCode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Unpacks from the top byte down, with shifts 24, 16, 8 and 0: 0x30303231 gives "0021".
std::string Text(uint32_t code)
{
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8)
        text += static_cast<char>((code >> shift) & 0xff);
    return text;
}

TEST(NumberToFourCharCode, LastFourDigitsRightAlignedAndPaddedWithZeros)
{
    const struct
    {
        int number;
        // A minus sign takes one of the four places, after the padding.
        const char* code;
    } cases[] = {{0, "0000"}, {1, "0001"}, {21, "0021"}, {130, "0130"}, {9999, "9999"}, {123456, "3456"},
                 {-7, "00-7"}, {2147483647, "3647"}};
    for (const auto& c : cases)
        EXPECT_EQ(c.code, Text(Zolva::SkinEngine::NumberToFourCharCode(c.number))) << c.number;
}

TEST(NumberToFourCharCode, PacksTheFirstCharacterIntoTheTopByte)
{
    EXPECT_EQ(0x30303231u, Zolva::SkinEngine::NumberToFourCharCode(21));
}

} // namespace
