/*
 * Pairs a run-time typed value with its descriptor and lends out both by reference; a null value
 * is replaced at construction, so reads need no null check.
 */
#include "Zolva/DataModel/Objects/CaptureObjects/CConstCaptureCustomProperty.h"

#include "Zolva/DataModel/Objects/Descriptors/CEmptyDynamicPropertyValue.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// For null the owned argument is ignored: even (nullptr, false) owns the new empty value, which
// would otherwise leak.
CConstCaptureCustomProperty::CConstCaptureCustomProperty(const IDynamicPropertyValue* value, bool owned)
    : TConstCaptureObjectBase(value ? value : new CEmptyDynamicPropertyValue(), value ? owned : true)
{
}

CConstCaptureCustomProperty::~CConstCaptureCustomProperty() {}

const IDynamicPropertyValue& CConstCaptureCustomProperty::GetValue() const
{
    return *m_Value.Get();
}

CCustomPropertyInfo& CConstCaptureCustomProperty::GetCustomPropertyInfo()
{
    return m_Info;
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
