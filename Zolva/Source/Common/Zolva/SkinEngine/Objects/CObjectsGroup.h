#pragma once

#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Commands/TArgCommand.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/DataModel/CObjectInfo.h"
#include "Zolva/DataModel/IObjectsGroup.h"
#include "Zolva/SkinEngine/Objects/CDynamicObjectsDictionary.h"

namespace Zolva {
namespace AppEngine {

// The objects group of skin models (the GROUP element): model objects that exist in the model, gathered under keys
// (an alias or the member's own id) so that they are saved, copied and captured as one value. The group owns none
// of its members; a member destroyed elsewhere must leave the group first (Disconnect, or removal from GetObjects).
//
// Value changes: whenever a member that has a value-changed event notifies it, the group's value-changed event
// fires once, synchronously, on the notifying thread. An object that is a member under several keys is followed
// once, as long as one of its keys remains. Members without a value-changed event (actions) are held but forward
// nothing.
//
// Not copyable. Not synchronised: used on its model's thread.
class CObjectsGroup : public virtual DataModel::IObjectsGroup
{
public:
    // An empty descriptor and no members.
    CObjectsGroup();
    CObjectsGroup(const CObjectsGroup&) = delete;
    CObjectsGroup& operator=(const CObjectsGroup&) = delete;
    // Disconnects, then forgets its listeners.
    ~CObjectsGroup() override;

    // Removes every member (none is deleted) and stops following their value changes.
    void Disconnect() override;
    const DataModel::IConstObjectInfo& GetInfo() const override;
    DataModel::IObjectInfo& GetInfo() override;
    const ISkinDynamicObjectsDictionary& GetObjects() const override;
    // A taken key: false, the first member stays, nothing is logged (the members have no message log).
    bool AddObject(const char* key, Runtime::IDynamicObject* object) override;
    // AddObject with the object by reference: the add member of the group's deferred connections (GROUP), which hand
    // over a name and the object found.
    bool AddMember(const char* key, Runtime::IDynamicObject& object) { return AddObject(key, &object); }
    // Drops the member held under the key (an absent key changes nothing): the release of a member whose object
    // leaves the model.
    void RemoveObject(const char* key);
    ISkinDynamicObjectsDictionary& GetObjects() override;
    Core::IEventProvider& GetValueChangedEvent() override;

private:
    void OnMemberAdded(ISkinDynamicObjectsDictionary::Entry& entry);
    void OnMemberRemoved(ISkinDynamicObjectsDictionary::Entry& entry);
    void OnMemberValueChanged();
    // How many members answer with `source` as their value-changed event provider.
    int CountMembersWithSource(const Core::IValueChangedEventProvider* source) const;

    DataModel::CObjectInfo m_Info;
    CDynamicObjectsDictionary m_Objects;
    Core::CEventProvider m_ValueChangedEvent;
    Core::TArgCommand<CObjectsGroup, ISkinDynamicObjectsDictionary::Entry&> m_MemberAdded;
    Core::TArgCommand<CObjectsGroup, ISkinDynamicObjectsDictionary::Entry&> m_MemberRemoved;
    Core::TCommand<CObjectsGroup> m_ChangeForwarder;
};

} // namespace AppEngine
} // namespace Zolva
