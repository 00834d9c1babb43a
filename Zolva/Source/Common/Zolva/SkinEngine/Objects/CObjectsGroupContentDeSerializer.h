#pragma once

#include "Zolva/Core/Serialization/IDeSerialize.h"
#include "Zolva/DataModel/IObjectsGroup.h"

namespace Zolva {
namespace AppEngine {

// Reads the content of an objects group: each member's value (DeSerializeModelObjectValue) under the member's
// key. Keys of the stream that name no member are ignored. Made on the stack around one ReadObject; holds the group
// by reference.
class CObjectsGroupContentDeSerializer : public virtual Serialization::IDeSerialize
{
public:
    explicit CObjectsGroupContentDeSerializer(DataModel::IObjectsGroup& group);

    // True when every member was read (true for an empty group); a member that fails does not stop the others.
    // Members absent from the stream take their defaults (complete stream) or keep their values (incremental
    // stream). The members are those of the group when the read starts; a listener that changes the group during
    // the read does not disturb it (a member it removed is skipped). A group that is, directly or through nested
    // groups, a member of itself reads its own content only once: the inner occurrence fails.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

private:
    DataModel::IObjectsGroup& m_Group;
};

} // namespace AppEngine
} // namespace Zolva
