#pragma once

#include "Zolva/Core/Containers/NamedAttributesFwd.h"
#include "Zolva/Core/Serialization/ISerialize.h"

namespace Zolva {
namespace Serialization {

// Writes a named-attributes set as the object "namedValues": the int "itemCount", then one object per pair,
// "item0", "item1", ..., each with the strings "name" and "value", in ascending byte order of the names
// (strcmp). Through the XML data object in attribute mode, {a=1, b=2} becomes
//   <namedValues itemCount="2"><item0 name="a" value="1"/><item1 name="b" value="2"/></namedValues>
// Holds the set without owning it.
class CNamedAttributesSerializer : public virtual ISerialize
{
public:
    explicit CNamedAttributesSerializer(const Zolva::Containers::CNamedAttributes* attributes)
        : m_pAttributes(attributes)
    {
    }

    // True when every write succeeded; false without a set.
    bool Serialize(IWriteDataStream& stream) const override;

private:
    const Zolva::Containers::CNamedAttributes* m_pAttributes;
};

} // namespace Serialization
} // namespace Zolva
