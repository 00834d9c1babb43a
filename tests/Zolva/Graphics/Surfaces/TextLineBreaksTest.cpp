#include "Zolva/Graphics/Surfaces/TextLineBreaks.h"

#include "Zolva/Graphics/Surfaces/CTextFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Zolva::Graphics::BreakTextLines;
using Zolva::Graphics::CTextFormat;

namespace {

typedef std::vector<std::string> Lines;

// Ten pixels a character (a UTF-8 sequence counts once), and a count of the calls.
struct SMonospace
{
    double operator()(const std::string& piece)
    {
        ++(*m_pCalls);
        int characters = 0;
        for (const char c : piece)
            characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
        return 10.0 * characters;
    }
    int* m_pCalls;
};

CTextFormat Format(bool singleLine, bool wordBreak)
{
    CTextFormat format;
    format.SetSingleLine(singleLine);
    format.SetWordBreak(wordBreak);
    return format;
}

} // namespace

TEST(BreakTextLines, LineEndsAndWordBreakMakeTheLines)
{
    const struct
    {
        const char* text;
        bool singleLine, wordBreak;
        int width;
        Lines lines;
    } cases[] = {
        // One line unless the format asks for more.
        {"one two\nthree", true, false, 30, {"one two\nthree"}},
        {"one two three", true, true, 0, {"one two three"}},
        {"one two three", true, true, -5, {"one two three"}},
        {nullptr, true, false, 0, {""}},
        {nullptr, false, true, 50, {""}},
        // Line ends start lines in multi-line text, in each of their forms; an empty line stays.
        {"one\ntwo\r\nthree\rfour", false, false, 0, {"one", "two", "three", "four"}},
        {"one\n\ntwo\n", false, false, 0, {"one", "", "two", ""}},
        {"one two", false, false, 10, {"one two"}},
        // Word break wraps at spaces within the width: the spaces at a wrap go.
        {"one two three", true, true, 70, {"one two", "three"}},
        {"one two three", true, true, 130, {"one two three"}},
        {"one two three", true, true, 129, {"one two", "three"}},
        {"one  two", true, true, 30, {"one", "two"}},
        {"one two", true, true, 30, {"one", "two"}},
        {" one", true, true, 40, {" one"}},
        {"a b c d e", true, true, 30, {"a b", "c d", "e"}},
        // Single-line text keeps its line ends as characters; multi-line text wraps each line.
        {"one two\nthree four", false, true, 80, {"one two", "three", "four"}},
        // A word wider than the line is cut between characters, whole UTF-8 sequences, one at least.
        {"abcdefgh ij", true, true, 30, {"abc", "def", "gh", "ij"}},
        {"ab \xc3\xa9\xc3\xa9\xc3\xa9", true, true, 20, {"ab", "\xc3\xa9\xc3\xa9", "\xc3\xa9"}},
        {"abc", true, true, 5, {"a", "b", "c"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.text ? c.text : "(null)") + " in " + std::to_string(c.width));
        int calls = 0;
        EXPECT_EQ(c.lines, BreakTextLines(c.text, Format(c.singleLine, c.wordBreak), c.width, SMonospace{&calls}));
    }
}

TEST(BreakTextLines, MeasuresAboutOncePerWord)
{
    std::string text;
    for (int word = 0; word < 2000; ++word)
        text += "word ";
    int calls = 0;
    const Lines lines = BreakTextLines(text.c_str(), Format(true, true), 100, SMonospace{&calls});
    ASSERT_EQ(1000u, lines.size());
    EXPECT_EQ("word word", lines.front());
    EXPECT_LE(calls, 2 * 2001);
}
