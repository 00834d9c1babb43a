#include "Zolva/Graphics/Surfaces/TextLineBreaks.h"

#include "Zolva/Graphics/Surfaces/CTextFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using Zolva::Graphics::BreakTextLines;
using Zolva::Graphics::CTextFormat;
using Zolva::Graphics::LaidOutTextLength;
using Zolva::Graphics::kMaxLaidOutTextBytes;
using Zolva::Graphics::kMaxLaidOutTextLines;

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

// Widths that differ by character ('i' 4, 'm' 16, others 10 pixels), for the cut of long words.
struct SProportional
{
    double operator()(const std::string& piece)
    {
        ++(*m_pCalls);
        double width = 0;
        for (const char c : piece)
            width += c == 'i' ? 4 : c == 'm' ? 16 : (static_cast<unsigned char>(c) & 0xC0) == 0x80 ? 0 : 10;
        if (piece.size() > m_Longest)
            m_Longest = piece.size();
        return width;
    }
    int* m_pCalls;
    size_t m_Longest = 0;
};

// The plain cut: the longest run of whole characters from the start that fits, one character at least.
Lines PlainCut(const std::string& word, double width)
{
    int calls = 0;
    SProportional measure{&calls};
    Lines lines;
    size_t start = 0;
    while (start < word.size())
    {
        size_t end = start;
        do
            ++end;
        while (end < word.size() && (static_cast<unsigned char>(word[end]) & 0xC0) == 0x80);
        size_t best = end;
        while (end < word.size())
        {
            size_t next = end;
            do
                ++next;
            while (next < word.size() && (static_cast<unsigned char>(word[next]) & 0xC0) == 0x80);
            if (measure(word.substr(start, next - start)) > width)
                break;
            best = end = next;
        }
        lines.push_back(word.substr(start, best - start));
        start = best;
    }
    return lines;
}

TEST(BreakTextLines, ALongWordIsCutAsThePlainCutDoesMeasuringPiecesNearALine)
{
    const std::string pattern = "mimimiiimmmabc\xc3\xa9iim";
    for (const size_t length : {1u, 2u, 7u, 31u, 64u, 1000u, 4099u})
        for (const int width : {5, 10, 16, 17, 33, 100, 257})
        {
            std::string word;
            while (word.size() < length)
                word += pattern;
            word.resize(length);
            // Whole characters only: a torn two-byte sequence at the end goes.
            if (!word.empty() && static_cast<unsigned char>(word.back()) == 0xc3)
                word.pop_back();
            SCOPED_TRACE(std::to_string(word.size()) + " bytes in " + std::to_string(width));
            int calls = 0;
            SProportional measure{&calls};
            const Lines lines = BreakTextLines(word.c_str(), Format(true, true), width, std::ref(measure));
            EXPECT_EQ(PlainCut(word, width), lines);
            // Past the one look at the whole word, no piece is longer than about two lines.
            if (lines.size() > 2)
            {
                int inner = 0;
                SProportional pieces{&inner};
                BreakTextLines(word.c_str(), Format(true, true), width, [&](const std::string& piece) {
                    return piece.size() == word.size() ? measure(piece) : pieces(piece);
                });
                size_t longestLine = 0;
                for (const std::string& line : lines)
                    longestLine = std::max(longestLine, line.size());
                EXPECT_LE(pieces.m_Longest, 2 * longestLine + 4);
            }
        }
}

TEST(BreakTextLines, OnlyTheLaidOutPartOfAHugeTextIsRead)
{
    const struct
    {
        std::string text;
        size_t length;
    } cases[] = {
        {"", 0},
        {"short", 5},
        {std::string(kMaxLaidOutTextBytes, 'x'), kMaxLaidOutTextBytes},
        {std::string(kMaxLaidOutTextBytes + 1, 'x'), kMaxLaidOutTextBytes},
        // A character across the bound is left out whole.
        {std::string(kMaxLaidOutTextBytes - 1, 'x') + "\xc3\xa9", kMaxLaidOutTextBytes - 1},
        {std::string(kMaxLaidOutTextBytes - 2, 'x') + "\xe2\x82\xac", kMaxLaidOutTextBytes - 2},
        {std::string(kMaxLaidOutTextBytes - 2, 'x') + "\xc3\xa9", kMaxLaidOutTextBytes},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text.size());
        EXPECT_EQ(c.length, LaidOutTextLength(c.text.c_str()));
    }
    EXPECT_EQ(0u, LaidOutTextLength(nullptr));

    int calls = 0;
    // A million lines give the laid-out lines only.
    std::string lines;
    for (int i = 0; i < 1000000; ++i)
        lines += "a\n";
    EXPECT_EQ(kMaxLaidOutTextLines, BreakTextLines(lines.c_str(), Format(false, false), 0, SMonospace{&calls}).size());
    // A surface asks for the lines that can show at its pitch; at least one, never more than the bound.
    for (const size_t maxLines : {size_t(0), size_t(1), size_t(1000), kMaxLaidOutTextLines + 1})
        EXPECT_EQ(std::min(std::max(maxLines, size_t(1)), kMaxLaidOutTextLines),
                  BreakTextLines(lines.c_str(), Format(false, false), 0, SMonospace{&calls}, maxLines).size());
    calls = 0;
    EXPECT_EQ(100u, BreakTextLines(std::string(20000, 'x').c_str(), Format(false, true), 30, SMonospace{&calls}, 100)
                        .size());
    EXPECT_LT(calls, 1000) << "the pieces past the lines asked for are not measured";
    // A long word in a narrow box ends at the laid-out lines, each a piece of the text's start.
    const std::string word(size_t(16) << 20, 'x');
    const Lines pieces = BreakTextLines(word.c_str(), Format(false, true), 30, SMonospace{&calls});
    ASSERT_EQ(kMaxLaidOutTextLines, pieces.size());
    EXPECT_EQ("xxx", pieces.back());
    // Words: the wrapped lines of the first 64 KiB.
    std::string words;
    while (words.size() < (size_t(4) << 20))
        words += "word ";
    calls = 0;
    const Lines wrapped = BreakTextLines(words.c_str(), Format(true, true), 100, SMonospace{&calls});
    // 13,107 times "word " and a "w" in the first 64 KiB, two words a line.
    EXPECT_EQ(6554u, wrapped.size());
    EXPECT_LE(calls, 2 * int(kMaxLaidOutTextBytes / 5 + 1));
}
