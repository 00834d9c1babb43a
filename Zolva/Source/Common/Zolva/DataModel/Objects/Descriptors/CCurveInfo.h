#pragma once

#include "Zolva/DataModel/Objects/Descriptors/IConstCurveInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/TAxesInfo.h"
#include "Zolva/Math/Functions/CConstantFunction.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// The descriptor of a curve y = f(x): a TAxesInfo with an x axis and a y (value) axis, whose derived default curve is
// the constant function at the y axis' default value. The default is explicit when set by the value constructor, a
// copy, CopyFrom or SetDefaultCurve; a copy holds a clone of whatever default the source returned, so it no longer
// follows its own y axis, and nothing turns an explicit default back into a derived one.
class CCurveInfo
    : public TAxesInfo<IConstCurveInfo, 2, Math::IFunction, Math::CConstantFunction, &IConstCurveInfo::GetDefaultCurve>
{
public:
    // Both axes real-valued with range and default 0 and empty texts; no explicit default.
    explicit CCurveInfo(const char* name = "", const char* comment = "");
    // Axes copied from x and y; the explicit default is a clone of the given curve, none for null.
    CCurveInfo(const char* name, const char* comment, const IConstParamInfo& xInfo, const IConstParamInfo& yInfo,
               const Math::IFunction* defaultCurve);
    // Axes, name and comment copied; the explicit default is a clone of the other's GetDefaultCurve. The change
    // event starts without listeners.
    CCurveInfo(const CCurveInfo& other);
    explicit CCurveInfo(const IConstCurveInfo& other);
    // Notifies nothing; listeners still registered are forgotten, not deleted.
    ~CCurveInfo() override;

    const Math::IFunction& GetDefaultCurve() const override { return GetDefaultFunction(); }
    // Holds a clone of the curve as the explicit default (it may be the current default) and notifies once.
    void SetDefaultCurve(const Math::IFunction& defaultCurve) { SetDefaultFunction(defaultCurve); }

    // CopyFrom.
    CCurveInfo& operator=(const IConstCurveInfo& other)
    {
        CopyFrom(other);
        return *this;
    }
    CCurveInfo& operator=(const CCurveInfo& other) { return *this = static_cast<const IConstCurveInfo&>(other); }
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
