#include "Zolva/DataModel/Objects/Links/CMultipleCaptureCurveLink.h"

#include "Zolva/Math/Functions/TFunctionsOperation.h"

#include <memory>

namespace Zolva {
namespace DataModel {
namespace Objects {

CMultipleCaptureCurveLink::CMultipleCaptureCurveLink() : m_pOperation(new Math::CFunctionsSum(0, true)) {}

CMultipleCaptureCurveLink::~CMultipleCaptureCurveLink()
{
    delete m_pOperation;
}

void CMultipleCaptureCurveLink::SetOperation(const Operation& operation)
{
    // A copy owns what it holds; emptied, it owns the clones it is given from now on.
    Operation* copy = operation.CloneAggregate();
    copy->Clear();
    delete m_pOperation;
    m_pOperation = copy;
    if (IsEnabled() && !m_TriggerOnModify)
        WriteTargets(nullptr);
}

void CMultipleCaptureCurveLink::UpdateTargets(IConstCaptureCurve* changed)
{
    // Combined in an empty copy of the operation, which owns the clones: a target that is also a source may run
    // another update from inside SetValue, and that one must not empty the combination this one is writing.
    const std::unique_ptr<Operation> combination(m_pOperation->CloneAggregate());
    const Items& sources = GetSources();
    combination->SetCount(static_cast<int>(sources.size()));
    int index = 0;
    for (const CItem& item : sources)
        combination->SetFunction(index++, item.m_pSource->GetValue().Clone());
    for (ICaptureCurve* target : GetTargets())
        if (!IsSource(*target, changed) && !ClosesLoop(*target, true))
            target->SetValue(*combination);
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
