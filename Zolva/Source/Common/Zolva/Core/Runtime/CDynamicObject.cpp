#include "Zolva/Core/Runtime/CDynamicObject.h"

#include "Zolva/Core/Runtime/TypeTexts.h"

#include <cstring>

namespace Zolva {
namespace Runtime {

template <> const char* TTypeInfo<IDynamicObject>::s_pName = TypeTexts::IDynamicObjectName;
template <> const char* TTypeInfo<IDynamicObject>::s_pId = TypeTexts::IDynamicObjectId;
template <> const char* TTypeInfo<CDynamicObject>::s_pName = TypeTexts::CDynamicObjectName;
template <> const char* TTypeInfo<CDynamicObject>::s_pId = TypeTexts::CDynamicObjectId;

CDynamicObject::CDynamicObject()
{
    m_Members.max_load_factor(1.0f);
}

CDynamicObject::CDynamicObject(int expectedCount)
{
    m_Members.max_load_factor(1.0f);
    if (expectedCount > 0)
        m_Members.reserve(static_cast<Map::size_type>(expectedCount));
}

CDynamicObject::~CDynamicObject()
{
    for (Map::iterator it = m_Members.begin(); it != m_Members.end(); ++it)
        delete it->second;
    for (Map::iterator it = m_Members.begin(); it != m_Members.end(); ++it)
        delete[] it->first;
    m_Members.clear();
}

bool CDynamicObject::AddObject(Member* member, const char* name)
{
    if (!member)
        return false;
    if (!name || m_Members.find(name) != m_Members.end())
    {
        delete member;
        return false;
    }
    const std::size_t length = std::strlen(name);
    char* copy = new char[length + 1];
    std::memcpy(copy, name, length + 1);
    m_Members.emplace(copy, member);
    return true;
}

void CDynamicObject::RemoveObject(const char* name)
{
    if (!name)
        return;
    Map::iterator it = m_Members.find(name);
    if (it == m_Members.end())
        return;
    Member* member = it->second;
    const char* key = it->first;
    m_Members.erase(it);
    delete member;
    delete[] key;
}

const CDynamicObject::Member* CDynamicObject::Find(const char* name) const
{
    if (!name || m_Members.empty())
        return nullptr;
    Map::const_iterator it = m_Members.find(name);
    return it == m_Members.end() ? nullptr : it->second;
}

IDynamicObject* CDynamicObject::GetObject(const char* name)
{
    const Member* member = Find(name);
    return member ? const_cast<Member*>(member)->Get() : nullptr;
}

const IDynamicObject* CDynamicObject::GetObject(const char* name) const
{
    const Member* member = Find(name);
    return member ? member->Get() : nullptr;
}

} // namespace Runtime
} // namespace Zolva
