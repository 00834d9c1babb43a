#include "Zolva/Graphics/Surfaces/TextLineBreaks.h"

#include "Zolva/Graphics/Surfaces/CTextFormat.h"

#include <algorithm>

namespace Zolva {
namespace Graphics {

namespace {

// The byte length of the UTF-8 sequence that starts at `at` (1 for a stray continuation byte), within `end`.
std::size_t CharacterLength(const std::string& text, std::size_t at)
{
    std::size_t length = 1;
    while (at + length < text.size() && (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80)
        ++length;
    return length;
}

// The first character boundary at or after `at`, within the text.
std::size_t BoundaryFrom(const std::string& text, std::size_t at)
{
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
        ++at;
    return at < text.size() ? at : text.size();
}

// The end of the longest piece of the word from `start` that fits the width, at least one character: lengths are
// doubled until a piece is too wide (or the word ends), then the interval is halved, so no piece measured is longer
// than twice the one that fits.
std::size_t FittingPieceEnd(const std::string& word, std::size_t start, double width,
                            const std::function<double(const std::string&)>& measure)
{
    std::size_t good = start + CharacterLength(word, start);
    std::size_t bad = std::string::npos;
    while (good < word.size())
    {
        const std::size_t probe = BoundaryFrom(word, start + 2 * (good - start));
        if (measure(word.substr(start, probe - start)) > width)
        {
            bad = probe;
            break;
        }
        good = probe;
    }
    while (bad != std::string::npos)
    {
        const std::size_t middle = BoundaryFrom(word, good + (bad - good) / 2);
        if (middle <= good || middle >= bad)
            break;
        if (measure(word.substr(start, middle - start)) > width)
            bad = middle;
        else
            good = middle;
    }
    return good;
}

// Cuts a word too wide for the width into pieces that fit, each at least one character; the last piece is left
// in `word` for the caller to continue the line with.
void CutWord(std::string& word, double width, const std::function<double(const std::string&)>& measure,
             std::vector<std::string>& lines, std::size_t maxLines)
{
    if (measure(word) <= width)
        return;
    std::size_t start = 0;
    while (lines.size() < maxLines)
    {
        const std::size_t end = FittingPieceEnd(word, start, width, measure);
        if (end >= word.size())
            break;
        lines.push_back(word.substr(start, end - start));
        start = end;
    }
    word.erase(0, start);
}

// Wraps one paragraph (no line ends in it) at spaces.
void WrapParagraph(const std::string& paragraph, double width,
                   const std::function<double(const std::string&)>& measure, std::vector<std::string>& lines,
                   std::size_t maxLines)
{
    std::string line;
    std::size_t at = 0;
    bool first = true;
    while (at <= paragraph.size() && lines.size() < maxLines)
    {
        std::size_t end = paragraph.find(' ', at);
        if (end == std::string::npos)
            end = paragraph.size();
        std::string word = paragraph.substr(at, end - at);
        at = end + 1;
        if (first)
        {
            first = false;
            CutWord(word, width, measure, lines, maxLines);
            line = word;
            continue;
        }
        const std::string candidate = line + " " + word;
        if (measure(candidate) <= width)
        {
            line = candidate;
            continue;
        }
        // The spaces at the wrap are dropped: a run of spaces only lengthens the line it ends.
        if (word.empty())
            continue;
        lines.push_back(line);
        CutWord(word, width, measure, lines, maxLines);
        line = word;
    }
    lines.push_back(line);
}

} // namespace

std::size_t LaidOutTextLength(const char* text)
{
    if (!text)
        return 0;
    std::size_t length = 0;
    while (length <= kMaxLaidOutTextBytes && text[length])
        ++length;
    if (length <= kMaxLaidOutTextBytes)
        return length;
    length = kMaxLaidOutTextBytes;
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
        --length;
    return length;
}

std::vector<std::string> BreakTextLines(const char* text, const CTextFormat& format, int width,
                                        const std::function<double(const std::string&)>& measure,
                                        std::size_t maxLines)
{
    maxLines = std::max<std::size_t>(1, std::min(maxLines, kMaxLaidOutTextLines));
    const std::string whole(text ? text : "", LaidOutTextLength(text));
    const bool wrap = format.IsWordBreak() && width > 0;
    std::vector<std::string> lines;
    if (format.IsSingleLine() && !wrap)
    {
        lines.push_back(whole);
        return lines;
    }
    std::vector<std::string> paragraphs;
    if (format.IsSingleLine())
        paragraphs.push_back(whole);
    else
    {
        std::size_t start = 0;
        for (std::size_t at = 0; at <= whole.size() && paragraphs.size() < maxLines; ++at)
        {
            if (at < whole.size() && whole[at] != '\n' && whole[at] != '\r')
                continue;
            paragraphs.push_back(whole.substr(start, at - start));
            if (at + 1 < whole.size() && whole[at] == '\r' && whole[at + 1] == '\n')
                ++at;
            start = at + 1;
        }
    }
    for (const std::string& paragraph : paragraphs)
    {
        if (lines.size() >= maxLines)
            break;
        if (wrap)
            WrapParagraph(paragraph, width, measure, lines, maxLines);
        else
            lines.push_back(paragraph);
    }
    if (lines.size() > maxLines)
        lines.resize(maxLines);
    return lines;
}

} // namespace Graphics
} // namespace Zolva
