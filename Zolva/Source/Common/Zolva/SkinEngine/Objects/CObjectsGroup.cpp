/*
 * Keeps a keyed set of model objects and turns the value changes of its members into one event of
 * its own. The dictionary drives everything: adding or removing an entry raises its events, whose
 * listeners here attach m_ChangeForwarder to the member's event provider or detach it. A
 * notification from a followed member then passes through the forwarder to m_ValueChangedEvent.
 * Because members can share a provider, a count over the current members decides when to attach
 * and detach.
 */
#include "Zolva/SkinEngine/Objects/CObjectsGroup.h"

#include "Zolva/Core/Runtime/TDynamicInterface.h"
#include "Zolva/SkinEngine/Objects/TModelObjectKind.h"

#include <memory>

namespace Zolva {
namespace AppEngine {

namespace {

typedef Runtime::TDynamicInterface<Core::IValueChangedEventProvider> CGroupMemberSource;

// The value-changed event provider that a member answers, or null.
Core::IValueChangedEventProvider* FindGroupMemberSource(Runtime::IDynamicObject* member)
{
    if (!member)
        return nullptr;
    return CGroupMemberSource::Find(*member, TModelObjectKind<Core::IValueChangedEventProvider>::GetId());
}

} // namespace

CObjectsGroup::CObjectsGroup()
    : m_Objects(nullptr), m_MemberAdded(this, &CObjectsGroup::OnMemberAdded),
      m_MemberRemoved(this, &CObjectsGroup::OnMemberRemoved),
      m_ChangeForwarder(this, &CObjectsGroup::OnMemberValueChanged)
{
    // Listening starts before any member can exist, so each later addition or removal, also one
    // made directly through GetObjects, passes through these handlers.
    m_Objects.GetObjectAddedEvent().AddListener(m_MemberAdded);
    m_Objects.GetObjectRemovedEvent().AddListener(m_MemberRemoved);
}

CObjectsGroup::~CObjectsGroup()
{
    // Must run while the removal listener is still attached: clearing raises the removed events,
    // and their handler takes m_ChangeForwarder off the members' providers. In the other order,
    // members that outlive the group would keep a listener that no longer exists.
    Disconnect();
    m_Objects.GetObjectAddedEvent().RemoveListener(&m_MemberAdded);
    m_Objects.GetObjectRemovedEvent().RemoveListener(&m_MemberRemoved);
}

void CObjectsGroup::Disconnect()
{
    m_Objects.Clear();
}

const DataModel::IConstObjectInfo& CObjectsGroup::GetInfo() const
{
    return m_Info;
}

DataModel::IObjectInfo& CObjectsGroup::GetInfo()
{
    return m_Info;
}

const ISkinDynamicObjectsDictionary& CObjectsGroup::GetObjects() const
{
    return m_Objects;
}

bool CObjectsGroup::AddObject(const char* key, Runtime::IDynamicObject* object)
{
    return m_Objects.Add(key, object, false);
}

void CObjectsGroup::RemoveObject(const char* key)
{
    m_Objects.Remove(key);
}

ISkinDynamicObjectsDictionary& CObjectsGroup::GetObjects()
{
    return m_Objects;
}

Core::IEventProvider& CObjectsGroup::GetValueChangedEvent()
{
    return m_ValueChangedEvent;
}

void CObjectsGroup::OnMemberAdded(ISkinDynamicObjectsDictionary::Entry& entry)
{
    // The entry is already a member: follow its source only when no other key holds the same source.
    Core::IValueChangedEventProvider* source = FindGroupMemberSource(entry.object);
    // An object added as "a" and then as "b" counts 1, then 2, so it gets one listener and a
    // change is forwarded once.
    if (source && CountMembersWithSource(source) == 1)
        source->GetValueChangedEvent().AddListener(m_ChangeForwarder);
}

void CObjectsGroup::OnMemberRemoved(ISkinDynamicObjectsDictionary::Entry& entry)
{
    // The entry is still a member: stop following its source only when it is the last key that holds it.
    Core::IValueChangedEventProvider* source = FindGroupMemberSource(entry.object);
    // With the same object under "a" and "b", removing "a" counts 2 and keeps the listener;
    // removing "b" counts 1 and detaches it.
    if (source && CountMembersWithSource(source) == 1)
        source->GetValueChangedEvent().RemoveListener(&m_ChangeForwarder);
}

void CObjectsGroup::OnMemberValueChanged()
{
    m_ValueChangedEvent.Notify();
}

int CObjectsGroup::CountMembersWithSource(const Core::IValueChangedEventProvider* source) const
{
    int count = 0;
    const std::unique_ptr<Containers::IConstIterator<Runtime::IDynamicObject>> members(m_Objects.GetConstObjects());
    for (members->MoveToFirst(); !members->IsAtEnd(); members->MoveToNext())
    {
        const Runtime::IDynamicObject& member = members->GetCurrent();
        // Compares providers, not member objects or keys. Every member is queried on each count,
        // so all of them must still be alive whenever one with a provider is added or removed.
        if (CGroupMemberSource::Find(member, TModelObjectKind<Core::IValueChangedEventProvider>::GetId()) == source)
            ++count;
    }
    return count;
}

} // namespace AppEngine
} // namespace Zolva
