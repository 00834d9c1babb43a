/*
 * Hands each call to a temporary serializer or deserializer built on the held set, which also
 * answers false for a null set.
 */
#include "Zolva/Core/Serialization/NamedAttributes/CSerializableNamedAttributes.h"

#include "Zolva/Core/Serialization/NamedAttributes/CNamedAttributesDeSerializer.h"
#include "Zolva/Core/Serialization/NamedAttributes/CNamedAttributesSerializer.h"

namespace Zolva {
namespace Serialization {

bool CSerializableNamedAttributes::Serialize(IWriteDataStream& stream) const
{
    return CNamedAttributesSerializer(m_pAttributes).Serialize(stream);
}

bool CSerializableNamedAttributes::DeSerialize(const IReadDataStream& stream)
{
    // The set is refilled only after the whole list was read, so a failed read changes nothing.
    return CNamedAttributesDeSerializer(m_pAttributes).DeSerialize(stream);
}

} // namespace Serialization
} // namespace Zolva
