/*
 * Implements a name-to-text map whose keys are raw character arrays allocated here, so each path
 * that drops an entry must also free its key. Copying goes through the source's iterators and
 * SetValue, so a copy shares no key storage with its source. The constructors set the load factor
 * first, then fill the map.
 */
#include "Zolva/Core/Containers/CNamedAttributes.h"

#include "Zolva/Core/Containers/TMapKeyConverter.h"
#include "Zolva/Core/Containers/TMappedValueConverter.h"
#include "Zolva/Core/Containers/TStdConstValueIterator.h"

#include <cstring>
#include <memory>

namespace Zolva {
namespace Containers {

CNamedAttributes::CNamedAttributes()
{
    m_Values.max_load_factor(1.0f);
}

CNamedAttributes::CNamedAttributes(const CNamedAttributes& other) : IConstNamedAttributes(), INamedAttributes()
{
    m_Values.max_load_factor(1.0f);
    CopyFrom(other);
}

CNamedAttributes::CNamedAttributes(const IConstNamedAttributes& other)
{
    m_Values.max_load_factor(1.0f);
    CopyFrom(other);
}

CNamedAttributes& CNamedAttributes::operator=(const CNamedAttributes& other)
{
    // The cast selects the overload below; without it this operator would call itself forever.
    return *this = static_cast<const IConstNamedAttributes&>(other);
}

CNamedAttributes& CNamedAttributes::operator=(const IConstNamedAttributes& other)
{
    // Clear would empty the source before it could be copied if both were the same set.
    if (&other == static_cast<const IConstNamedAttributes*>(this))
        return *this;
    Clear();
    CopyFrom(other);
    return *this;
}

CNamedAttributes::~CNamedAttributes()
{
    // The map's own destructor would release its nodes but not the arrays its keys point at.
    Clear();
}

void CNamedAttributes::CopyFrom(const IConstNamedAttributes& source)
{
    const std::unique_ptr<IConstValueIterator<char const*>> names(source.CreateNamesIterator());
    const std::unique_ptr<IConstValueIterator<char const*>> values(source.CreateValuesIterator());
    if (!names || !values)
        return;
    names->MoveToFirst();
    values->MoveToFirst();
    // Stops at the shorter of the two walks, so a name is never paired with a missing value.
    while (!names->IsAtEnd() && !values->IsAtEnd())
    {
        SetValue(names->GetCurrent(), values->GetCurrent());
        names->MoveToNext();
        values->MoveToNext();
    }
}

const char* CNamedAttributes::GetValue(const char* name) const
{
    if (!name || m_Values.empty())
        return nullptr;
    const Map::const_iterator found = m_Values.find(name);
    return found == m_Values.end() ? nullptr : found->second.GetString();
}

IConstValueIterator<char const*>* CNamedAttributes::CreateNamesIterator() const
{
    return new TStdConstValueIterator<char const*, Map, TMapKeyConverter>(&m_Values);
}

IConstValueIterator<char const*>* CNamedAttributes::CreateValuesIterator() const
{
    return new TStdConstValueIterator<char const*, Map, TMappedValueConverter<>>(&m_Values);
}

void CNamedAttributes::SetValue(const char* name, const char* value)
{
    if (!name)
        return;
    const Map::iterator found = m_Values.find(name);
    if (found != m_Values.end())
    {
        // The stored key stays as it is; only the text changes, so no new key is allocated.
        found->second.Assign(value ? value : "");
        return;
    }
    if (!*name)
        return;
    // The value is copied before the key is inserted: it may be the text of another entry.
    const Zolva::Core::CCharString copy(value ? value : "");
    const size_t length = std::strlen(name);
    // One extra char holds the terminator: "id" has length 2 and takes 3 chars.
    char* key = new char[length + 1];
    std::memcpy(key, name, length + 1);
    m_Values.emplace(key, copy);
}

void CNamedAttributes::RemoveValue(const char* name)
{
    if (!name || m_Values.empty())
        return;
    const Map::iterator found = m_Values.find(name);
    if (found == m_Values.end())
        return;
    // The key pointer is saved because erase destroys the node holding it, and freed only
    // afterwards so that the map never holds a dangling key.
    const char* key = found->first;
    m_Values.erase(found);
    delete[] key;
}

void CNamedAttributes::Clear()
{
    // After this loop the keys dangle until the map is cleared, so no lookup may come in between.
    for (Map::iterator it = m_Values.begin(); it != m_Values.end(); ++it)
        delete[] it->first;
    m_Values.clear();
}

int CNamedAttributes::GetCount() const
{
    return static_cast<int>(m_Values.size());
}

} // namespace Containers
} // namespace Zolva
