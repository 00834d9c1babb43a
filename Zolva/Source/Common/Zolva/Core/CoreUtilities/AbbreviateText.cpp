#include "Zolva/Core/CoreUtilities/AbbreviateText.h"

#include "Zolva/Core/CoreUtilities/SqueezeSpaces.h"

#include <string>
#include <vector>

namespace Zolva {
namespace CoreUtilities {

using Zolva::Core::CCharString;

namespace {

// Character classes of the classic locale's fixed table; bytes above 127 belong to none.
bool IsLower(char c)
{
    return c >= 'a' && c <= 'z';
}

bool IsLetter(char c)
{
    return IsLower(c) || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool IsPunctuation(char c)
{
    return c > ' ' && c < 127 && !IsLetter(c) && !IsDigit(c);
}

bool IsDroppablePunctuation(char c)
{
    return IsPunctuation(c) && c != '(' && c != ')';
}

bool IsVowel(char c)
{
    return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y';
}

// One removal pass over the words, from the last word to the first. `removes(word, index)` tells whether the
// character at `index` of the word (as it stood when the pass began) goes; `order` lists the indices to visit
// for a word of the given length. Returns false once the excess has reached zero.
template <class Order, class Removes>
bool RunPass(std::vector<std::string>& words, int& excess, Order order, Removes removes)
{
    for (size_t w = words.size(); w-- > 0;)
    {
        if (excess <= 0)
            return false;
        const std::string word = words[w];
        std::vector<bool> removed(word.size(), false);
        for (int index : order(static_cast<int>(word.size())))
        {
            if (excess <= 0)
                break;
            if (removes(word, index))
            {
                removed[static_cast<size_t>(index)] = true;
                --excess;
            }
        }
        std::string kept;
        for (size_t i = 0; i < word.size(); ++i)
            if (!removed[i])
                kept += word[i];
        words[w] = kept;
    }
    return excess > 0;
}

// Indices from the last character down to the first.
std::vector<int> Backwards(int length)
{
    std::vector<int> order;
    for (int i = length - 1; i >= 0; --i)
        order.push_back(i);
    return order;
}

// The inner characters from the second-to-last down to the second, then the last (never the first).
std::vector<int> InnerThenLast(int length)
{
    std::vector<int> order;
    for (int i = length - 2; i >= 1; --i)
        order.push_back(i);
    if (length > 1)
        order.push_back(length - 1);
    return order;
}

} // namespace

CCharString AbbreviateText(const CCharString& text, int maxLength, bool dropPunctuation)
{
    const int length = text.GetLength();
    if (length < maxLength)
        return text;
    const char* source = text.GetString();
    int spaces = 0;
    for (int i = 0; i < length; ++i)
        if (source[i] == ' ')
            ++spaces;
    int excess = length - maxLength - spaces;
    if (excess <= 0)
        return DropSpacesFromEnd(text, maxLength);

    std::vector<std::string> words;
    std::string word;
    for (int i = 0; i <= length; ++i)
    {
        if (i == length || source[i] == ' ')
        {
            if (!word.empty())
                words.push_back(word);
            word.clear();
        }
        else
            word += source[i];
    }

    const auto isRemovable = [dropPunctuation](char c) {
        return IsLower(c) || (dropPunctuation && IsDroppablePunctuation(c));
    };
    bool more = true;
    if (dropPunctuation)
        more = RunPass(words, excess, Backwards,
                       [](const std::string& w, int i) { return IsDroppablePunctuation(w[static_cast<size_t>(i)]); });
    if (more)
        more = RunPass(words, excess, Backwards,
                       [](const std::string& w, int i) { return i > 0 && IsVowel(w[static_cast<size_t>(i)]); });
    if (more)
        more = RunPass(words, excess, Backwards, [&isRemovable](const std::string& w, int i) {
            const size_t at = static_cast<size_t>(i);
            return i > 0 && isRemovable(w[at]) && w[at] == w[at - 1];
        });
    if (more)
        RunPass(words, excess, InnerThenLast,
                [&isRemovable](const std::string& w, int i) { return isRemovable(w[static_cast<size_t>(i)]); });

    std::string joined;
    for (const std::string& w : words)
        joined += w;
    if (excess > 0)
        joined.resize(excess < static_cast<int>(joined.size()) ? joined.size() - static_cast<size_t>(excess) : 0);
    return CCharString(joined.c_str());
}

CCharString DropSpacesFromEnd(const CCharString& text, int maxLength)
{
    return SqueezeSpaces(text, maxLength);
}

} // namespace CoreUtilities
} // namespace Zolva
