#pragma once

#include "Zolva/Core/Core/Ownership/TOwnership.h"
#include "Zolva/Core/Runtime/IDynamicObject.h"
#include "Zolva/Core/Runtime/TTypeInfo.h"

#include <vector>

namespace Zolva {
namespace Runtime {

// A dynamic object holding its members by name. Each member is a TOwnership of IDynamicObject kept by this
// object (the member's object is deleted with it only when the holder owns it); names are copied. The members
// are the few interfaces one object answers under, so they sit in one small array searched in order. Not
// copyable. Belongs to one thread.
class CDynamicObject : public virtual IDynamicObject
{
public:
    typedef Zolva::Core::TOwnership<IDynamicObject> Member;

    CDynamicObject();
    // Makes room for the expected number of members.
    explicit CDynamicObject(int expectedCount);
    CDynamicObject(const CDynamicObject&) = delete;
    CDynamicObject& operator=(const CDynamicObject&) = delete;
    // Deletes every member holder, then the names.
    ~CDynamicObject() override;

    // Takes ownership of member (allocated with new) under a copy of name. When the name is already present, or
    // null, member is deleted (with its object, if owned) and the result is false. A null member adds nothing.
    bool AddObject(Member* member, const char* name);
    // The same without a heap holder: adds object, owned or not, under a copy of name. When the name is already
    // present, or null, an owned object is deleted and the result is false. A null object adds nothing.
    bool AddObject(IDynamicObject* object, bool owned, const char* name);
    // Deletes the member of that name (with its object, if owned) and the name; no effect when absent.
    void RemoveObject(const char* name);

    IDynamicObject* GetObject(const char* name) override;
    const IDynamicObject* GetObject(const char* name) const override;

    int GetCount() const { return static_cast<int>(m_Members.size()); }

private:
    struct SMember
    {
        char* name;
        Member member;
    };
    typedef std::vector<SMember> Members;

    Members::const_iterator Position(const char* name) const;
    bool Add(IDynamicObject* object, bool owned, const char* name);

    // Names are new[] copies owned by this object.
    Members m_Members;
};

template <> const char* TTypeInfo<CDynamicObject>::s_pName;
template <> const char* TTypeInfo<CDynamicObject>::s_pId;

} // namespace Runtime
} // namespace Zolva
