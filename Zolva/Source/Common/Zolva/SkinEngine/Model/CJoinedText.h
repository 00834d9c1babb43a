#pragma once

#include <cstddef>
#include <cstring>
#include <memory>

namespace Zolva {
namespace AppEngine {

// Two texts one after the other (a null text counts as empty), kept inside the object unless long: for the derived
// ids and prefixed attribute names that the skin model and its factory build by the thousand, without an
// allocation each. Not copyable.
class CJoinedText
{
public:
    CJoinedText(const char* first, const char* second)
    {
        if (!first)
            first = "";
        if (!second)
            second = "";
        const std::size_t firstLength = std::strlen(first);
        const std::size_t secondLength = std::strlen(second);
        if (firstLength + secondLength < sizeof(m_Local))
            m_pText = m_Local;
        else
        {
            m_pLong.reset(new char[firstLength + secondLength + 1]);
            m_pText = m_pLong.get();
        }
        std::memcpy(m_pText, first, firstLength);
        std::memcpy(m_pText + firstLength, second, secondLength + 1);
    }
    CJoinedText(const CJoinedText&) = delete;
    CJoinedText& operator=(const CJoinedText&) = delete;

    const char* GetString() const { return m_pText; }

private:
    char m_Local[120];
    std::unique_ptr<char[]> m_pLong;
    char* m_pText;
};

} // namespace AppEngine
} // namespace Zolva
