#pragma once

#include "Zolva/Core/Containers/NamedAttributesFwd.h"
#include "Zolva/Core/Serialization/IDeSerialize.h"

namespace Zolva {
namespace Serialization {

// Reads a named-attributes set from the object "namedValues" that CNamedAttributesSerializer writes. From a
// complete stream the set becomes exactly the pairs read. From an incremental stream (an undo state) the
// current pairs, in name order, are the list that the stream's items update: an absent "namedValues", count or
// item keeps what the set holds, an item key present replaces that pair. Holds the set without owning it.
class CNamedAttributesDeSerializer : public virtual IDeSerialize
{
public:
    explicit CNamedAttributesDeSerializer(Zolva::Containers::CNamedAttributes* attributes)
        : m_pAttributes(attributes)
    {
    }

    // True when the set was read (always for an absent "namedValues" in an incremental stream). Bad input (a
    // missing count, item, name or value in a complete stream, a negative count, an unreadable new item)
    // answers false and leaves the set as it was. False without a set.
    bool DeSerialize(const IReadDataStream& stream) override;

private:
    Zolva::Containers::CNamedAttributes* m_pAttributes;
};

} // namespace Serialization
} // namespace Zolva
