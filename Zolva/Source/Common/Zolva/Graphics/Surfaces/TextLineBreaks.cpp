#include "Zolva/Graphics/Surfaces/TextLineBreaks.h"

#include "Zolva/Graphics/Surfaces/CTextFormat.h"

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

// Cuts a word too wide for the width into pieces that fit, each at least one character; the last piece is left
// in `word` for the caller to continue the line with.
void CutWord(std::string& word, double width, const std::function<double(const std::string&)>& measure,
             std::vector<std::string>& lines)
{
    while (measure(word) > width)
    {
        std::size_t end = CharacterLength(word, 0);
        while (end < word.size())
        {
            const std::size_t next = end + CharacterLength(word, end);
            if (measure(word.substr(0, next)) > width)
                break;
            end = next;
        }
        if (end >= word.size())
            break;
        lines.push_back(word.substr(0, end));
        word.erase(0, end);
    }
}

// Wraps one paragraph (no line ends in it) at spaces.
void WrapParagraph(const std::string& paragraph, double width,
                   const std::function<double(const std::string&)>& measure, std::vector<std::string>& lines)
{
    std::string line;
    std::size_t at = 0;
    bool first = true;
    while (at <= paragraph.size())
    {
        std::size_t end = paragraph.find(' ', at);
        if (end == std::string::npos)
            end = paragraph.size();
        std::string word = paragraph.substr(at, end - at);
        at = end + 1;
        if (first)
        {
            first = false;
            CutWord(word, width, measure, lines);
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
        CutWord(word, width, measure, lines);
        line = word;
    }
    lines.push_back(line);
}

} // namespace

std::vector<std::string> BreakTextLines(const char* text, const CTextFormat& format, int width,
                                        const std::function<double(const std::string&)>& measure)
{
    const std::string whole(text ? text : "");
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
        for (std::size_t at = 0; at <= whole.size(); ++at)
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
        if (wrap)
            WrapParagraph(paragraph, width, measure, lines);
        else
            lines.push_back(paragraph);
    }
    return lines;
}

} // namespace Graphics
} // namespace Zolva
