#pragma once

#include "Zolva/Core/Runtime/TTypeInfo.h"
#include "Zolva/DataModel/IConstObjectInfo.h"
#include "Zolva/DataModel/Objects/Mappers/IParamPositionMapper.h"
#include "Zolva/DataModel/Objects/ValueTexts/IParamValueToText.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// The read-only face of a parameter descriptor: what a numeric value is (its value type, EParamType), how it is
// named, its unit and range, its default, how it is shown as text and how it maps to control positions. Nothing
// orders minimum, maximum and default value. The converter and the mapper stay owned by the descriptor; the
// pointers are valid until the descriptor replaces them or goes away. Known to the class registry as
// "IConstParamInfo".
class IConstParamInfo : public virtual IConstObjectInfo
{
public:
    virtual int GetType() const = 0;
    // May be null.
    virtual const char* GetUnit() const = 0;
    // Never null in a CParamInfo.
    virtual const IParamValueToText* GetValueToText() const = 0;
    // Never null in a CParamInfo.
    virtual const IParamPositionMapper* GetPositionMapper() const = 0;
    virtual double GetMin() const = 0;
    virtual double GetDefaultValue() const = 0;
    virtual double GetMax() const = 0;
};

} // namespace Objects
} // namespace DataModel

namespace Runtime {

template <> const char* TTypeInfo<DataModel::Objects::IConstParamInfo>::s_pName;
template <> const char* TTypeInfo<DataModel::Objects::IConstParamInfo>::s_pId;

} // namespace Runtime
} // namespace Zolva
