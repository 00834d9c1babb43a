#pragma once

#include "Zolva/Core/Core/Ownership/TOwnershipWithClone.h"
#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureCustomProperty.h"
#include "Zolva/DataModel/Objects/CaptureObjects/TConstCaptureObjectBase.h"
#include "Zolva/DataModel/Objects/Descriptors/CCustomPropertyInfo.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// A read-only live custom property: a property value (never null) described by an embedded custom-property
// descriptor, with the capture events. Nothing of its own changes the value or captures; derived classes do
// (CCaptureCustomProperty). The captured flag stays false unless a derived class sets it. Not synchronised: used
// on its owner's thread. Not copyable.
class CConstCaptureCustomProperty
    : public TConstCaptureObjectBase<IConstCaptureCustomProperty, CCustomPropertyInfo,
                                     Core::TOwnershipWithClone<const IDynamicPropertyValue>>
{
public:
    // Holds the value with the given ownership; an unowned value must outlive this object. Null holds a new,
    // owned empty value. The descriptor has empty name and comment and an empty default value.
    explicit CConstCaptureCustomProperty(const IDynamicPropertyValue* value = nullptr, bool owned = true);
    // Notifies nothing, then deletes the value when owned; listeners still registered are forgotten.
    ~CConstCaptureCustomProperty() override;

    CConstCaptureCustomProperty(const CConstCaptureCustomProperty&) = delete;
    CConstCaptureCustomProperty& operator=(const CConstCaptureCustomProperty&) = delete;

    // The value currently held; valid until it is replaced or this object goes away.
    const IDynamicPropertyValue& GetValue() const override;

    // The embedded descriptor, for its creator to configure.
    CCustomPropertyInfo& GetCustomPropertyInfo();
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
