/*
 * Keeps named members in a vector and finds them by comparing names in order. Both AddObject forms
 * end in Add, which refuses a name already present, so Position can stop at the first match. An
 * object handed over as owned is consumed whether or not the add succeeds.
 */
#include "Zolva/Core/Runtime/CDynamicObject.h"

#include "Zolva/Core/Core/Strings/DuplicateText.h"
#include "Zolva/Core/Runtime/TypeTexts.h"

#include <cstring>

namespace Zolva {
namespace Runtime {

template <> const char* TTypeInfo<IDynamicObject>::s_pName = TypeTexts::IDynamicObjectName;
template <> const char* TTypeInfo<IDynamicObject>::s_pId = TypeTexts::IDynamicObjectId;
template <> const char* TTypeInfo<CDynamicObject>::s_pName = TypeTexts::CDynamicObjectName;
template <> const char* TTypeInfo<CDynamicObject>::s_pId = TypeTexts::CDynamicObjectId;

CDynamicObject::CDynamicObject() {}

CDynamicObject::CDynamicObject(int expectedCount)
{
    // A negative count would turn into a huge unsigned size in the cast.
    if (expectedCount > 0)
        m_Members.reserve(static_cast<Members::size_type>(expectedCount));
}

CDynamicObject::~CDynamicObject()
{
    // All objects are released before any name is freed, so a lookup made from a member's
    // destructor still compares valid texts.
    for (SMember& entry : m_Members)
        entry.member.Set(nullptr, true);
    for (SMember& entry : m_Members)
        delete[] entry.name;
    m_Members.clear();
}

CDynamicObject::Members::const_iterator CDynamicObject::Position(const char* name) const
{
    Members::const_iterator it = m_Members.begin();
    for (; it != m_Members.end(); ++it)
        if (std::strcmp(it->name, name) == 0)
            break;
    return it;
}

bool CDynamicObject::Add(IDynamicObject* object, bool owned, const char* name)
{
    // The null test must come first, because Position passes the name to strcmp.
    if (!name || Position(name) != m_Members.end())
    {
        if (owned)
            delete object;
        return false;
    }
    m_Members.push_back(SMember{Core::DuplicateText(name), Member(object, owned)});
    return true;
}

bool CDynamicObject::AddObject(Member* member, const char* name)
{
    if (!member)
        return false;
    // Ownership is read before the holder is emptied, and the object is detached so that deleting
    // the holder does not take it along.
    const bool owned = member->IsOwned();
    IDynamicObject* object = member->Detach();
    delete member;
    return Add(object, owned, name);
}

bool CDynamicObject::AddObject(IDynamicObject* object, bool owned, const char* name)
{
    if (!object)
        return false;
    return Add(object, owned, name);
}

void CDynamicObject::RemoveObject(const char* name)
{
    if (!name)
        return;
    Members::const_iterator position = Position(name);
    if (position == m_Members.end())
        return;
    // Turns the const position into a writable iterator through its offset.
    Members::iterator it = m_Members.begin() + (position - m_Members.begin());
    // The member goes before its name, as in the destructor.
    Member member(std::move(it->member));
    char* key = it->name;
    // The entry leaves the vector before its object is deleted, so a destructor calling back into
    // this object no longer finds the name. Erasing does not free the raw name pointer, hence the
    // saved key.
    m_Members.erase(it);
    member.Set(nullptr, true);
    delete[] key;
}

IDynamicObject* CDynamicObject::GetObject(const char* name)
{
    if (!name)
        return nullptr;
    Members::const_iterator position = Position(name);
    return position == m_Members.end() ? nullptr : m_Members[position - m_Members.begin()].member.Get();
}

const IDynamicObject* CDynamicObject::GetObject(const char* name) const
{
    if (!name)
        return nullptr;
    Members::const_iterator position = Position(name);
    return position == m_Members.end() ? nullptr : position->member.Get();
}

} // namespace Runtime
} // namespace Zolva
