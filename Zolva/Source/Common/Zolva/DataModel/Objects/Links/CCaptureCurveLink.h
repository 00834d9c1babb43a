#pragma once

#include "Zolva/DataModel/Objects/ICaptureCurve.h"
#include "Zolva/DataModel/TCaptureObjectLink.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// The link of curves: the target takes the source's value unchanged. See TBaseCaptureObjectLink.
class CCaptureCurveLink : public TCaptureObjectLink<IConstCaptureCurve, ICaptureCurve>
{
public:
    explicit CCaptureCurveLink(IConstCaptureCurve* source = nullptr, ICaptureCurve* target = nullptr);
    ~CCaptureCurveLink() override;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
