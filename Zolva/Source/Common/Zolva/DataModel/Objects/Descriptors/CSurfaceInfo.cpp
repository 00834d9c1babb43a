/*
 * Supplies the constructors of the surface descriptor, which hand the axes to TAxesInfo in the
 * order x, y, z; GetZInfo relies on z being at index 2.
 */
#include "Zolva/DataModel/Objects/Descriptors/CSurfaceInfo.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

CSurfaceInfo::CSurfaceInfo(const char* name, const char* comment)
    : TAxesInfo(name, comment, {nullptr, nullptr, nullptr}, nullptr)
{}

CSurfaceInfo::CSurfaceInfo(const char* name, const char* comment, const IConstParamInfo& xInfo,
                           const IConstParamInfo& yInfo, const IConstParamInfo& zInfo,
                           const Math::IBinaryFunction* defaultSurface)
    : TAxesInfo(name, comment, {&xInfo, &yInfo, &zInfo}, defaultSurface)
{}

// The cast selects the TAxesInfo constructor that reads through the interface, so both copying
// constructors behave alike.
CSurfaceInfo::CSurfaceInfo(const CSurfaceInfo& other)
    : IConstObjectInfo(), IConstSurfaceInfo(), TAxesInfo(static_cast<const IConstSurfaceInfo&>(other))
{}

CSurfaceInfo::CSurfaceInfo(const IConstSurfaceInfo& other) : TAxesInfo(other) {}

CSurfaceInfo::~CSurfaceInfo() {}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
