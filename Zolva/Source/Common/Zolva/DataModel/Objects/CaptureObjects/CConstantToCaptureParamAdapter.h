#pragma once

#include "Zolva/Core/Core/Ownership/TOwnershipWithClone.h"
#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/TConstCaptureObjectBase.h"
#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"
#include "Zolva/Math/Functions/IConstant.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// A read-only live parameter whose value is the current value of a constant (a formula's result): the base of the
// parameters that the model factory builds from formulas. GetValue reads the constant at every call, without
// caching and without clamping to the descriptor's range. Nothing of its own notifies or captures: the derived
// class that drives the constant notifies the value-changed event (protected) when the formula's result changes,
// and follows the gestures of its sources with the protected BeginCapture and EndCapture. Not synchronised: used on its owner's thread. Not copyable.
class CConstantToCaptureParamAdapter
    : public TConstCaptureObjectBase<IConstCaptureParam, CParamInfo, Core::TOwnershipWithClone<const Math::IConstant>>
{
public:
    // Holds the constant with the given ownership; an unowned constant must outlive this object. Null holds a
    // new, owned constant at 0. The descriptor is real-valued with range and default 0 and empty texts.
    explicit CConstantToCaptureParamAdapter(const Math::IConstant* constant = nullptr, bool owned = true);
    // Notifies nothing, then deletes the constant when owned; listeners still registered are forgotten.
    ~CConstantToCaptureParamAdapter() override;

    CConstantToCaptureParamAdapter(const CConstantToCaptureParamAdapter&) = delete;
    CConstantToCaptureParamAdapter& operator=(const CConstantToCaptureParamAdapter&) = delete;

    // The constant's current value.
    double GetValue() const override;

    // The embedded descriptor, for its creator to configure.
    CParamInfo& GetParamInfo();
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
