#pragma once

#include "Zolva/Core/Core/Ownership/TOwnershipWithClone.h"
#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureSurface.h"
#include "Zolva/DataModel/Objects/CaptureObjects/TConstCaptureObjectBase.h"
#include "Zolva/DataModel/Objects/Descriptors/CSurfaceInfo.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// A read-only live surface z = f(x, y): a function of two variables (never null) described by an embedded surface
// descriptor, with the capture events. Nothing of its own changes the function or captures; derived classes do
// (CCaptureSurface, and the formula surfaces that hand in their own function and notify the events themselves).
// The captured flag stays false unless a derived class sets it. Not synchronised: used on its owner's thread. Not
// copyable.
class CConstCaptureSurface
    : public TConstCaptureObjectBase<IConstCaptureSurface, CSurfaceInfo,
                                     Core::TOwnershipWithClone<const Math::IBinaryFunction>>
{
public:
    // Holds the function with the given ownership; an unowned function must outlive this object. Null holds an
    // owned clone of the library's average, z = (x + y) / 2. The descriptor has empty name and comment.
    explicit CConstCaptureSurface(const Math::IBinaryFunction* function = nullptr, bool owned = true);
    // Notifies nothing, then deletes the function when owned; listeners still registered are forgotten.
    ~CConstCaptureSurface() override;

    CConstCaptureSurface(const CConstCaptureSurface&) = delete;
    CConstCaptureSurface& operator=(const CConstCaptureSurface&) = delete;

    // The function currently held; valid until it is replaced or this object goes away.
    const Math::IBinaryFunction& GetValue() const override;

    // The embedded descriptor, for its creator to configure.
    CSurfaceInfo& GetSurfaceInfo();
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
