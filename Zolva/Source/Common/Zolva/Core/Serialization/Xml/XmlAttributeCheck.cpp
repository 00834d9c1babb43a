#include "Zolva/Core/Serialization/Xml/XmlAttributeCheck.h"

#include <algorithm>
#include <cstring>

namespace Zolva {
namespace Serialization {

namespace {

constexpr size_t kLongestNameShown = 64;

bool StartsWith(const char* p, const char* end, const char* prefix)
{
    const size_t n = std::strlen(prefix);
    return size_t(end - p) >= n && std::memcmp(p, prefix, n) == 0;
}

// The position just after the first `terminator` at or after `p`, or `end` when there is none.
const char* SkipPast(const char* p, const char* end, const char* terminator)
{
    const char* found = std::search(p, end, terminator, terminator + std::strlen(terminator));
    return found == end ? end : found + std::strlen(terminator);
}

// The name of the tag that starts at `tag` (just after its "<" and any "/"), shortened for a message.
std::string TagName(const char* tag, const char* end)
{
    std::string name;
    for (const char* p = tag; p < end && name.size() < kLongestNameShown; ++p)
    {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c <= ' ' || c == '/' || c == '>' || c == '"' || c == '\'' || c == 0x7F)
            break;
        name += char(c);
    }
    return name;
}

} // namespace

bool CheckXmlAttributeCounts(const char* text, size_t length, size_t maxPerElement, uint64_t maxPairs,
                             std::string& reason)
{
    if (!text)
        return true;
    const char* const begin = text;
    const char* const end = begin + strnlen(text, length);
    uint64_t pairs = 0;
    const char* p = begin;
    while (p < end)
    {
        p = static_cast<const char*>(std::memchr(p, '<', size_t(end - p)));
        if (!p)
            break;
        // The library's markup other than tags, each skipped to its end as the library reads it.
        if (StartsWith(p, end, "<?"))
        {
            p = SkipPast(p + 2, end, "?>");
            continue;
        }
        if (StartsWith(p, end, "<!--"))
        {
            p = SkipPast(p + 4, end, "-->");
            continue;
        }
        if (StartsWith(p, end, "<![CDATA["))
        {
            p = SkipPast(p + 9, end, "]]>");
            continue;
        }
        if (StartsWith(p, end, "<!"))
        {
            p = SkipPast(p + 2, end, ">");
            continue;
        }
        // A start, end or empty-element tag: the library reads attributes in each of them. Every attribute has
        // one quoted value, and no quote ends a tag or starts an attribute inside a value.
        const char* const tag = p;
        ++p;
        size_t count = 0;
        while (p < end && *p != '>')
        {
            if (*p != '"' && *p != '\'')
            {
                ++p;
                continue;
            }
            if (++count > maxPerElement)
            {
                const char* name = tag + 1;
                if (name < end && *name == '/')
                    ++name;
                const size_t line = 1 + size_t(std::count(begin, tag, '\n'));
                reason = "the element \"" + TagName(name, end) + "\" on line " + std::to_string(line) +
                         " has more than " + std::to_string(maxPerElement) + " attributes";
                return false;
            }
            const void* closing = std::memchr(p + 1, *p, size_t(end - p - 1));
            p = closing ? static_cast<const char*>(closing) + 1 : end;
        }
        pairs += uint64_t(count) * (count ? count - 1 : 0) / 2;
        if (pairs > maxPairs)
        {
            reason = "its elements hold more than " + std::to_string(maxPairs) +
                     " pairs of attributes in all (an element of n attributes holds n (n - 1) / 2)";
            return false;
        }
    }
    return true;
}

} // namespace Serialization
} // namespace Zolva
