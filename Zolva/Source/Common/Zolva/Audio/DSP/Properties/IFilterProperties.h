#pragma once

#include "Zolva/Audio/DSP/Properties/IConstFilterProperties.h"
#include "Zolva/Core/Containers/IValueVector.h"
#include "Zolva/Core/Containers/IVector.h"

namespace Zolva {
namespace Audio {
namespace DSP {

// The writable face of a filter's input values: storing an item adds a reference to it and releases the one it
// replaces.
class IFilterProperties : public virtual IConstFilterProperties
{
public:
    using IConstFilterProperties::GetCurvesValues;
    using IConstFilterProperties::GetCustomPropertiesValues;
    using IConstFilterProperties::GetDirtyFlags;
    using IConstFilterProperties::GetParamsValues;
    using IConstFilterProperties::GetStringsValues;
    using IConstFilterProperties::GetSurfacesValues;

    virtual Zolva::Containers::IValueVector<double>& GetParamsValues() = 0;
    virtual Zolva::Containers::IValueVector<StringItem*>& GetStringsValues() = 0;
    virtual Zolva::Containers::IValueVector<CurveItem*>& GetCurvesValues() = 0;
    virtual Zolva::Containers::IValueVector<SurfaceItem*>& GetSurfacesValues() = 0;
    virtual Zolva::Containers::IValueVector<CustomPropertyItem*>& GetCustomPropertiesValues() = 0;
    virtual Zolva::Containers::IVector<Zolva::Core::IDirty>& GetDirtyFlags(int kind) = 0;
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva
