#pragma once

#include "Zolva/Core/Core/Ownership/TOwnershipWithClone.h"
#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureCurve.h"
#include "Zolva/DataModel/Objects/CaptureObjects/TConstCaptureObjectBase.h"
#include "Zolva/DataModel/Objects/Descriptors/CCurveInfo.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// A read-only live curve y = f(x): a function (never null) described by an embedded curve descriptor, with the
// capture events. Nothing of its own changes the function or captures; derived classes do (CCaptureCurve, and the
// formula curves that hand in their own function and notify the events themselves). The captured flag stays false
// unless a derived class sets it. Not synchronised: used on its owner's thread. Not copyable.
class CConstCaptureCurve
    : public TConstCaptureObjectBase<IConstCaptureCurve, CCurveInfo,
                                     Core::TOwnershipWithClone<const Math::IFunction>>
{
public:
    // Holds the function with the given ownership; an unowned function must outlive this object. Null holds an
    // owned clone of the library's identity function, y = x. The descriptor has empty name and comment.
    explicit CConstCaptureCurve(const Math::IFunction* function = nullptr, bool owned = true);
    // Notifies nothing, then deletes the function when owned; listeners still registered are forgotten.
    ~CConstCaptureCurve() override;

    CConstCaptureCurve(const CConstCaptureCurve&) = delete;
    CConstCaptureCurve& operator=(const CConstCaptureCurve&) = delete;

    // The function currently held; valid until it is replaced or this object goes away.
    const Math::IFunction& GetValue() const override;

    // The embedded descriptor, for its creator to configure.
    CCurveInfo& GetCurveInfo();
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
