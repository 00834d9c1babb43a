#pragma once

#include "Zolva/DataModel/IConstObjectInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/IAuxiliaryObject.h"
#include "Zolva/DataModel/Objects/Descriptors/IDynamicPropertyValue.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// The read-only descriptor of a custom property: its name, comment, the property value it has before anything is
// set, and an optional auxiliary object.
class IConstCustomPropertyInfo : public virtual IConstObjectInfo
{
public:
    // The default property value, held by the descriptor; valid until the descriptor replaces it or goes away.
    virtual const IDynamicPropertyValue& GetDefaultValue() const = 0;
    // The auxiliary object held by the descriptor, or null.
    virtual const IAuxiliaryObject* GetAuxiliaryObject() const = 0;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
