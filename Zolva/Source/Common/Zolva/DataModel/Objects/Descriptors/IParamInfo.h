#pragma once

#include "Zolva/DataModel/IObjectInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstParamInfo.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// The writable face of a parameter descriptor. SetName and SetComment are those of IObjectInfo. Setters notify
// the change event after the change: text setters and the converter setter always, numeric setters only when
// the value changes; CopyFrom exactly once.
class IParamInfo : public virtual IConstParamInfo, public virtual IObjectInfo
{
public:
    virtual void SetType(int type) = 0;
    // A null unit is kept as null.
    virtual void SetUnit(const char* unit) = 0;
    virtual void SetMin(double min) = 0;
    virtual void SetDefaultValue(double defaultValue) = 0;
    virtual void SetMax(double max) = 0;
    // Holds the converter, owned when `owned` is true; a null converter is ignored.
    virtual void SetValueToText(IParamValueToText* valueToText, bool owned) = 0;
    // Copies everything from the source, converter and mapper as owned clones.
    virtual void CopyFrom(const IConstParamInfo& source) = 0;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
