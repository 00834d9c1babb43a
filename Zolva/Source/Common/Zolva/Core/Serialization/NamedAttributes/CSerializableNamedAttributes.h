#pragma once

#include "Zolva/Core/Containers/NamedAttributesFwd.h"
#include "Zolva/Core/Serialization/ISerializable.h"

namespace Zolva {
namespace Serialization {

// The stored form of one attribute set, as an object of its own: writes and reads the set through
// CNamedAttributesSerializer and CNamedAttributesDeSerializer (the object "namedValues"), so that a set can stand
// wherever a serialisable object is expected (a nested value, a named pointer). Holds the set without owning it.
class CSerializableNamedAttributes : public virtual ISerializable
{
public:
    explicit CSerializableNamedAttributes(Zolva::Containers::CNamedAttributes* attributes)
        : m_pAttributes(attributes)
    {
    }

    // False without a set.
    bool Serialize(IWriteDataStream& stream) const override;
    bool DeSerialize(const IReadDataStream& stream) override;

    Zolva::Containers::CNamedAttributes* GetAttributes() const { return m_pAttributes; }

private:
    Zolva::Containers::CNamedAttributes* m_pAttributes;
};

} // namespace Serialization
} // namespace Zolva
