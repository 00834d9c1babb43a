#include "Zolva/Core/CoreUtilities/AbbreviateText.h"
#include "Zolva/Core/CoreUtilities/SqueezeSpaces.h"

#include <gtest/gtest.h>

#include <cstring>

using Zolva::Core::CCharString;
using namespace Zolva::CoreUtilities;

TEST(AbbreviateText, DropsSpacesThenVowelsDoublesAndInnerLetters)
{
    struct Case
    {
        const char* text;
        int maxLength;
        bool dropPunctuation;
        const char* expected;
    } cases[] = {
        {"Frequency Band 1", 8, false, "FrqncBd1"},
        {"Output Gain", 8, false, "OutputGn"},
        {"Output Gain", 10, false, "OutputGain"},
        {"Interpolation Mode", 8, false, "IntrplnM"},
        {"Bypass", 4, false, "Bpss"},
        {"Output Gain", 4, true, "OttG"},
        {"Low-Cut (Hz)", 6, true, "LCt(H)"},
        // Without dropping punctuation it stays and inner letters go instead.
        {"Low-Cut (Hz)", 6, false, "L-C(H)"},
        // Spaces alone are enough: only the ones nearest the end go.
        {"x y z", 4, false, "x yz"},
        {"x y z", 3, false, "xyz"},
        // A run of three equal letters keeps one.
        {"Bzzzk", 3, false, "Bzk"},
        // The last word loses its vowels first, from its end; a first character is never a candidate.
        {"Audio Input", 8, false, "AudiInpt"},
        {"Audio Input", 9, false, "AudioInpt"},
        {"Ea Ou", 2, false, "EO"},
        // Nothing removable: the end is cut.
        {"ABCDEFGH", 4, false, "ABCD"},
        {"A.B.C.D", 4, false, "A.B."},
        {"A.B.C.D", 4, true, "ABCD"},
        {"abc", 0, false, ""},
        {"abc", -2, false, ""},
        // Bytes above 127 belong to no class and only the final cut removes them.
        {"A\xe9\xe9\xe9", 2, true, "A\xe9"},
    };
    for (const Case& c : cases)
    {
        const CCharString result = AbbreviateText(CCharString(c.text), c.maxLength, c.dropPunctuation);
        EXPECT_STREQ(c.expected, result.GetString())
            << "'" << c.text << "' / " << c.maxLength << (c.dropPunctuation ? " drop" : "");
        EXPECT_LE(result.GetLength(), c.maxLength < 0 ? 0 : c.maxLength);
    }
}

TEST(AbbreviateText, TextThatFitsIsUnchanged)
{
    struct Case
    {
        const char* text;
        int maxLength;
    } cases[] = {{"Gain", 8}, {"Out Gain", 8}, {"a b c d", 7}, {"", 0}, {"", 4}};
    for (const Case& c : cases)
        for (bool drop : {false, true})
            EXPECT_STREQ(c.text, AbbreviateText(CCharString(c.text), c.maxLength, drop).GetString())
                << "'" << c.text << "' / " << c.maxLength;
}

TEST(DropSpacesFromEnd, DropsTheSpacesNearestTheEnd)
{
    struct Case
    {
        const char* text;
        int maxLength;
        const char* expected;
    } cases[] = {
        {"a b c d", 5, "a bcd"}, {"a b c d", 7, "a b c d"}, {"a b c d", 9, "a b c d"},
        {"a b", 0, "ab"},        {"a  b ", 3, "a b"},         {"abc", 1, "abc"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.expected, DropSpacesFromEnd(CCharString(c.text), c.maxLength).GetString())
            << "'" << c.text << "' / " << c.maxLength;
}

TEST(SqueezeSpaces, JoinsTheWordsAroundTheLastSpaces)
{
    struct Case
    {
        const char* text;
        int maxLength;
        const char* expected;
    } cases[] = {
        {"Low Band Gain", 12, "Low BandGain"},
        {"Low Band Gain", 11, "LowBandGain"},
        {"Low Band Gain", 13, "Low Band Gain"},
        {"LowBandGain", 4, "LowBandGain"},
        {"a  b ", 3, "a b"},
        {"a b", 0, "ab"},
        {"", 0, ""},
        {" ", 0, ""},
    };
    for (const Case& c : cases)
    {
        EXPECT_STREQ(c.expected, SqueezeSpaces(CCharString(c.text), c.maxLength).GetString())
            << "'" << c.text << "' / " << c.maxLength;
        // The older name gives the same text.
        EXPECT_STREQ(c.expected, DropSpacesFromEnd(CCharString(c.text), c.maxLength).GetString());
    }
}
