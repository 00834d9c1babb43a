#pragma once

#include "Zolva/Core/Serialization/ISerialize.h"

namespace Zolva {
namespace Serialization {

class ITypeSerializable;

// Writes a member held through an interface together with its class id, so that a reader can create an object
// of the same class through the class registry before reading its content. Into the level the caller opened
// for the member it writes:
//   "isNull"      bool: true when there is no object (nothing else is written then);
//   "type"        string: the object's class id;
//   content key   object: the object's own content, under the Base64 text of "content" followed by the class id
//                 (letters and digits only for a braced GUID, so a valid XML name).
// Holds the object without owning it.
class CTypeSerializer : public virtual ISerialize
{
public:
    explicit CTypeSerializer(const ITypeSerializable* object) : m_pObject(object) {}

    // False at the first failed write; the keys written before it stay.
    bool Serialize(IWriteDataStream& stream) const override;

    // The content key of a class id: a new[] text the caller frees with delete[].
    static char* MakeContentKey(const char* typeId);

private:
    const ITypeSerializable* m_pObject;
};

} // namespace Serialization
} // namespace Zolva
