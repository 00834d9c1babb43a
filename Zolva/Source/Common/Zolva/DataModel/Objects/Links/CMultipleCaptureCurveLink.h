#pragma once

#include "Zolva/DataModel/Objects/ICaptureCurve.h"
#include "Zolva/DataModel/TMultipleCaptureObjectLink.h"
#include "Zolva/Math/TNFunctionsAggregate.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// The curve multi-link: combines the sources' curves pointwise, in source order, with its operation (a sum until
// told otherwise) and writes the combination into the targets; the source whose change is propagated is never
// written (see TMultipleCaptureObjectLink). With no sources it writes a curve that is 0 everywhere. Each update
// clones every source curve.
class CMultipleCaptureCurveLink : public TMultipleCaptureObjectLink<IConstCaptureCurve, ICaptureCurve>
{
    typedef TMultipleCaptureObjectLink<IConstCaptureCurve, ICaptureCurve> Base;

public:
    typedef Math::TNFunctionsAggregate<Math::IFunction> Operation;

    CMultipleCaptureCurveLink();
    // Disables the link and removes its sources; deletes the operation.
    ~CMultipleCaptureCurveLink() override;

    // Keeps an empty clone of the operation (the caller keeps the one it passed), then updates the targets if
    // enabled and not trigger on modify.
    void SetOperation(const Operation& operation);

protected:
    void UpdateTargets(IConstCaptureCurve* changed) override;

private:
    Operation* m_pOperation;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
