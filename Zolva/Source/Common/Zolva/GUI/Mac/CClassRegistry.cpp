/*
 * Keeps a locked hash table from class name to Objective-C class. Record fills it, Lookup reads
 * it, and Dispose or the destructor takes entries out and disposes their class pairs. The keys are
 * heap copies owned by the registry, so every removal also has to free the name.
 */
#include "Zolva/GUI/Mac/CClassRegistry.h"

#include "Zolva/Core/Core/CAutoLock.h"

#include <cstring>

namespace Zolva {
namespace GUI {
namespace Private {

std::size_t CClassRegistry::SHash::operator()(const char* text) const
{
    std::uint32_t hash = 2166136261u;
    // Bytes are read as unsigned, so 0xE9 enters the hash as 233 and not as a sign-extended
    // negative. Empty text skips the loop and yields the start value.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
    {
        hash ^= *p;
        hash *= 16777619u;
    }
    return hash;
}

CClassRegistry& CClassRegistry::GetInstance()
{
    static CClassRegistry s_Registry;
    return s_Registry;
}

CClassRegistry::CClassRegistry() : m_Classes(17)
{
    m_Classes.max_load_factor(1.0f);
}

CClassRegistry::~CClassRegistry()
{
    Core::CAutoLock lock(m_Lock);
    for (auto& entry : m_Classes)
    {
        objc_disposeClassPair(entry.second);
        delete[] entry.first;
    }
    m_Classes.clear();
}

void CClassRegistry::Record(Class cls)
{
    const char* name = class_getName(cls);
    if (!name)
        return;
    Core::CAutoLock lock(m_Lock);
    const auto found = m_Classes.find(name);
    if (found != m_Classes.end())
    {
        found->second = cls;
        return;
    }
    char* copy = new char[std::strlen(name) + 1];
    std::strcpy(copy, name);
    m_Classes.emplace(copy, cls);
}

void CClassRegistry::Dispose(const char* name)
{
    if (!name)
        return;
    Core::CAutoLock lock(m_Lock);
    const auto found = m_Classes.find(name);
    if (found == m_Classes.end())
        return;
    // The key is saved before the erase and freed after it, because the table may still read the
    // key while removing the entry.
    const char* copy = found->first;
    objc_disposeClassPair(found->second);
    m_Classes.erase(found);
    delete[] copy;
}

Class CClassRegistry::Lookup(const char* name) const
{
    if (!name)
        return Nil;
    Core::CAutoLock lock(m_Lock);
    const auto found = m_Classes.find(name);
    return found == m_Classes.end() ? Nil : found->second;
}

} // namespace Private
} // namespace GUI
} // namespace Zolva
