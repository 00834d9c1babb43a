#pragma once

#include "Zolva/Core/Core/Ownership/TOwnership.h"
#include "Zolva/Core/Runtime/CDynamicObject.h"
#include "Zolva/Core/Runtime/IDynamicObject.h"

namespace Zolva {
namespace Runtime {

// One interface I of an object, as a member of a dynamic object: how an object that is not itself dynamic (a
// parameter, a string, an event) answers under an interface id. The member holds the interface, owned or not; it
// has no members of its own.
//
// Readers do not use the member directly but Find, which also accepts objects that implement I and answer with
// themselves (custom property values do).
template <class I>
class TDynamicInterface : public virtual IDynamicObject
{
public:
    // Deletes the object when owned.
    TDynamicInterface(I* object, bool owned) : m_Object(object, owned) {}
    TDynamicInterface(const TDynamicInterface&) = delete;
    TDynamicInterface& operator=(const TDynamicInterface&) = delete;

    I* Get() { return m_Object.Get(); }
    const I* Get() const { return m_Object.Get(); }

    IDynamicObject* GetObject(const char*) override { return nullptr; }
    const IDynamicObject* GetObject(const char*) const override { return nullptr; }

    // Adds the interface to `target` as its member named `id` (an interface id), owned or not by the member; false
    // when the name is taken or null (an owned object is then deleted, as CDynamicObject::AddObject deletes a
    // refused member). A null object adds nothing.
    static bool AddTo(CDynamicObject& target, const char* id, I* object, bool owned)
    {
        if (!object)
            return false;
        return target.AddObject(new TDynamicInterface(object, owned), true, id);
    }

    // The interface I that `object` answers under `id`: the object held by its member of that name, or the member
    // itself when it is an I; null when there is no such member or it is neither.
    static I* Find(IDynamicObject& object, const char* id)
    {
        IDynamicObject* member = object.GetObject(id);
        if (!member)
            return nullptr;
        if (TDynamicInterface* held = dynamic_cast<TDynamicInterface*>(member))
            return held->Get();
        return dynamic_cast<I*>(member);
    }

    static const I* Find(const IDynamicObject& object, const char* id)
    {
        const IDynamicObject* member = object.GetObject(id);
        if (!member)
            return nullptr;
        if (const TDynamicInterface* held = dynamic_cast<const TDynamicInterface*>(member))
            return held->Get();
        return dynamic_cast<const I*>(member);
    }

private:
    Core::TOwnership<I> m_Object;
};

} // namespace Runtime
} // namespace Zolva
