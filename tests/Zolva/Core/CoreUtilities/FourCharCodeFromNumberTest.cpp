/*
 * Checks that a number becomes a four-character code from the last four characters of its decimal
 * text.
 */
#include "Zolva/Core/CoreUtilities/FourCharCodeFromNumber.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string FourCharCodeText(uint32_t code)
{
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8)
        text += static_cast<char>((code >> shift) & 0xff);
    return text;
}

TEST(FourCharCodeFromNumber, LastFourDigitsRightAlignedAndPaddedWithZeros)
{
    // The minus sign counts as a character and the zeros go before it, so -7 gives "00-7"; in
    // longer numbers it is cut off with the leading digits.
    const struct
    {
        int number;
        const char* code;
    } cases[] = {{0, "0000"}, {1, "0001"}, {7, "0007"}, {21, "0021"}, {130, "0130"}, {9999, "9999"}, {12345, "2345"},
                 {123456, "3456"}, {-7, "00-7"}, {2147483647, "3647"}, {-2147483647 - 1, "3648"}};
    for (const auto& c : cases)
        EXPECT_EQ(c.code, FourCharCodeText(Zolva::CoreUtilities::FourCharCodeFromNumber(c.number))) << c.number;
}

TEST(FourCharCodeFromNumber, PacksTheFirstCharacterIntoTheTopByte)
{
    // "0021" is the bytes 30 30 32 31 in hexadecimal, first character highest.
    EXPECT_EQ(0x30303231u, Zolva::CoreUtilities::FourCharCodeFromNumber(21));
}

} // namespace
