#pragma once

#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/Core/Core/Ownership/TOwnership.h"
#include "Zolva/DataModel/IReverse.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/DataModel/TCaptureObjectLink.h"
#include "Zolva/Math/Functions/IFunction.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// The parameter link: writes the source value mapped through a function into the target (see
// TBaseCaptureObjectLink for forwarding and gestures).
//
// Mapping (MapValue): normalised, the source value is brought onto 0..1 with the source's range, mapped, reversed
// (1 - y) when asked and spread over the target's range; not normalised, it is mapped as it is and, when reversed,
// mirrored within the target's range ((max - y) + min). The target clamps what it is given.
//
// Differential mode: the target moves by the mapped change of the source since the last update (the reference
// value, taken when the link is enabled), so several sources can push one target. Switching back to normal mode
// writes the mapped source value.
//
// The setters and a change of the target's descriptor re-apply the mapping at once, whether the link is enabled or
// paused or not, unless trigger on modify is set. The mapping function starts as the library's identity, not owned.
class CCaptureParamLink : public TCaptureObjectLink<IConstCaptureParam, ICaptureParam>, public virtual IReverse
{
    typedef TCaptureObjectLink<IConstCaptureParam, ICaptureParam> Base;

public:
    explicit CCaptureParamLink(IConstCaptureParam* source = nullptr, ICaptureParam* target = nullptr);
    // Stops listening to the target's descriptor and deletes an owned mapping function, then disconnects.
    ~CCaptureParamLink() override;

    // Re-applies the mapping when the flag changes (unless trigger on modify), then notifies the reverse-changed
    // event.
    void SetReverse(bool reverse) override;
    bool IsReverse() const override;
    Core::IEventProvider& GetReverseChangedEvent() override;

    // The function must not be null (a null function is ignored). An owned function is deleted by the link when it
    // is replaced or the link goes away.
    void SetMappingFunction(const Math::IFunction* function, bool owned);
    // The mapping function of the response-curve kind (the model attribute "response_curve"), not owned.
    void SetResponseCurve(int kind);
    void SetNormalized(bool normalized);
    bool IsNormalized() const;
    void SetDiffMode(bool diffMode);
    bool IsDiffMode() const;
    // The mapping of one source value. A missing source or target counts as the range 0..1.
    double MapValue(double value) const;

protected:
    void UpdateTarget() override;
    // Compares what UpdateTarget would write, clamped to the target's range, with the target's value.
    bool WouldChangeTarget() const override;
    void OnEnabled() override;
    void OnTargetDetaching() override;
    void OnTargetAttached() override;

private:
    void OnTargetInfoChanged();

    Core::TOwnership<const Math::IFunction> m_MappingFunction;
    bool m_Reverse;
    Core::CEventProvider m_ReverseChangedEvent;
    bool m_Normalized;
    bool m_DiffMode;
    double m_ReferenceValue;
    Core::TCommand<CCaptureParamLink> m_TargetInfoListener;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
