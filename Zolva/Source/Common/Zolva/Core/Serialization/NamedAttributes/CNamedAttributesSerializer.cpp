/*
 * Copies the set into a temporary list sorted by name and writes that as one nested object, so the
 * output does not follow the set's own iteration order.
 */
#include "Zolva/Core/Serialization/NamedAttributes/CNamedAttributesSerializer.h"

#include "Zolva/Core/Containers/CNamedAttributes.h"
#include "Zolva/Core/Serialization/NamedAttributes/NamedAttributesList.h"
#include "Zolva/Core/Serialization/Containers/TStdContainerSerializer.h"

namespace Zolva {
namespace Serialization {

bool CNamedAttributesSerializer::Serialize(IWriteDataStream& stream) const
{
    // Checked before the set is dereferenced; without one, the stream stays untouched.
    if (!m_pAttributes)
        return false;
    NamedAttributesList list;
    CollectSortedPairs(*m_pAttributes, list);
    const TStdContainerSerializer<NamedAttributesList> writer(list, "item");
    return stream.WriteObject("namedValues", writer);
}

} // namespace Serialization
} // namespace Zolva
