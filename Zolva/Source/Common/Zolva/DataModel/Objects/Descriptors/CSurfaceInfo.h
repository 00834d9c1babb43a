#pragma once

#include "Zolva/DataModel/Objects/Descriptors/IConstSurfaceInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/TAxesInfo.h"
#include "Zolva/Math/Functions/CConstantBinaryFunction.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// The descriptor of a surface z = f(x, y): a TAxesInfo with x and y (coordinate) axes and a z (value) axis. Unless
// given one by the value constructor, a copy, CopyFrom or SetDefaultSurface, its default surface is derived: the
// constant function of two variables at the z axis' default value. A copied default is a clone of the source's,
// which no longer follows this descriptor's z axis; an explicit default never becomes a derived one again.
class CSurfaceInfo : public TAxesInfo<IConstSurfaceInfo, 3, Math::IBinaryFunction, Math::CConstantBinaryFunction,
                                      &IConstSurfaceInfo::GetDefaultSurface>
{
public:
    // All three axes real-valued with range and default 0 and empty texts; no explicit default.
    explicit CSurfaceInfo(const char* name = "", const char* comment = "");
    // Axes copied from x, y and z; the explicit default is a clone of the given surface, none for null.
    CSurfaceInfo(const char* name, const char* comment, const IConstParamInfo& xInfo, const IConstParamInfo& yInfo,
                 const IConstParamInfo& zInfo, const Math::IBinaryFunction* defaultSurface);
    // Axes, name and comment copied; the explicit default is a clone of the other's GetDefaultSurface. The change
    // event starts without listeners.
    CSurfaceInfo(const CSurfaceInfo& other);
    explicit CSurfaceInfo(const IConstSurfaceInfo& other);
    // Notifies nothing; listeners still registered are forgotten, not deleted.
    ~CSurfaceInfo() override;

    const Math::IBinaryFunction& GetDefaultSurface() const override { return GetDefaultFunction(); }
    const IConstParamInfo& GetZInfo() const override { return m_Axes[2]; }
    const IConstParamInfo& GetZInfo() override { return m_Axes[2]; }
    // Copies the z axis from the descriptor; the axis notifies once, and so does this descriptor.
    void SetZInfo(const IConstParamInfo& zInfo) { m_Axes[2].CopyFrom(zInfo); }
    // The z axis descriptor itself, for configuring it setter by setter.
    CParamInfo& GetZParamInfo() { return m_Axes[2]; }
    // Holds a clone of the surface as the explicit default (it may be the current default) and notifies once.
    void SetDefaultSurface(const Math::IBinaryFunction& defaultSurface) { SetDefaultFunction(defaultSurface); }

    // CopyFrom.
    CSurfaceInfo& operator=(const IConstSurfaceInfo& other)
    {
        CopyFrom(other);
        return *this;
    }
    CSurfaceInfo& operator=(const CSurfaceInfo& other) { return *this = static_cast<const IConstSurfaceInfo&>(other); }
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
