/*
 * Builds curve descriptors by forwarding texts, axes in the order x, y and an optional default
 * curve to TAxesInfo.
 */
#include "Zolva/DataModel/Objects/Descriptors/CCurveInfo.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

CCurveInfo::CCurveInfo(const char* name, const char* comment) : TAxesInfo(name, comment, {nullptr, nullptr}, nullptr) {}

CCurveInfo::CCurveInfo(const char* name, const char* comment, const IConstParamInfo& xInfo,
                       const IConstParamInfo& yInfo, const Math::IFunction* defaultCurve)
    : TAxesInfo(name, comment, {&xInfo, &yInfo}, defaultCurve)
{}

// The cast selects the base constructor taking the interface, the one the next constructor uses
// too; both interfaces are virtual bases, so the most derived class initialises them.
CCurveInfo::CCurveInfo(const CCurveInfo& other)
    : IConstObjectInfo(), IConstCurveInfo(), TAxesInfo(static_cast<const IConstCurveInfo&>(other))
{}

CCurveInfo::CCurveInfo(const IConstCurveInfo& other) : TAxesInfo(other) {}

CCurveInfo::~CCurveInfo() {}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
