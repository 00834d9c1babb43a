#include "Zolva/SkinEngine/Objects/CSkinModelExposure.h"

#include <cstring>

namespace Zolva {
namespace AppEngine {

CSkinModelExposure::CSkinModelExposure() : m_MatchesEverything(false)
{
    m_Ids.max_load_factor(1.0f);
}

CSkinModelExposure::~CSkinModelExposure()
{
    Clear();
}

void CSkinModelExposure::Add(const char* id)
{
    if (!id || !*id)
        return;
    // Each '.' ends a prefix; the whole id is the last one.
    int length = 0;
    for (; id[length]; ++length)
        if (id[length] == '.')
            Store(id, length);
    Store(id, length);
}

bool CSkinModelExposure::Contains(const char* id) const
{
    // An empty set, and one holding the pattern "*", answer without hashing: the factory asks the sets about every
    // id of a model.
    if (!id || (m_Ids.empty() && m_Patterns.empty()))
        return false;
    if (m_MatchesEverything)
        return true;
    if (m_Ids.find(id) != m_Ids.end())
        return true;
    for (const Core::CCharString& pattern : m_Patterns)
        if (Core::CCharString::WildcardMatch(id, pattern.GetString(), true, '\0'))
            return true;
    return false;
}

void CSkinModelExposure::Clear()
{
    for (Ids::iterator it = m_Ids.begin(); it != m_Ids.end();)
    {
        const char* copy = *it;
        it = m_Ids.erase(it);
        delete[] copy;
    }
    m_Patterns.clear();
    m_MatchesEverything = false;
}

void CSkinModelExposure::Store(const char* id, int length)
{
    Core::CCharString prefix;
    prefix.AppendChars(id, length);
    if (std::memchr(id, '*', static_cast<std::size_t>(length)))
    {
        if (length == 1)
            m_MatchesEverything = true;
        m_Patterns.insert(prefix);
        return;
    }
    if (m_Ids.find(prefix.GetString()) != m_Ids.end())
        return;
    char* copy = new char[length + 1];
    std::memcpy(copy, id, static_cast<std::size_t>(length));
    copy[length] = '\0';
    m_Ids.insert(copy);
}

} // namespace AppEngine
} // namespace Zolva
