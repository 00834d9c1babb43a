#pragma once

#include "Zolva/Core/Serialization/ISerialize.h"
#include "Zolva/DataModel/IConstObjectsGroup.h"

namespace Zolva {
namespace AppEngine {

// Writes the content of an objects group: each member's value (SerializeModelObjectValue) under the member's key,
// in the group's own order. Made on the stack around one WriteObject; holds the group by reference.
class CObjectsGroupContentSerializer : public virtual Serialization::ISerialize
{
public:
    explicit CObjectsGroupContentSerializer(const DataModel::IConstObjectsGroup& group);

    // True when every member was written (true for an empty group); a member that fails (of a kind without a
    // value, or a nested group that fails) does not stop the others. A group that is, directly or through nested
    // groups, a member of itself writes its own content only once: the inner occurrence fails.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;

private:
    const DataModel::IConstObjectsGroup& m_Group;
};

} // namespace AppEngine
} // namespace Zolva
