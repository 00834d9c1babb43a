/*
 * Drives a target parameter one way from a source parameter through a mapping function.
 * UpdateTarget does the writing, and the setters call it directly when the mapping changes. The
 * reference value, the source value seen last, serves both as the base for difference mode and as
 * the test for trigger on modify. A listener on the target's descriptor follows the target through
 * the attach and detach hooks.
 */
#include "Zolva/DataModel/Objects/Links/CCaptureParamLink.h"

#include "Zolva/DataModel/Objects/CaptureObjects/ClampParamValue.h"
#include "Zolva/DataModel/Objects/Links/MapParamValue.h"
#include "Zolva/DataModel/ResponseCurves.h"
#include "Zolva/Math/FunctionsLibrary/SharedFunctions.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

namespace {

// Equal in the sense of trigger on modify: a comparison involving NaN counts as equal.
bool SameValue(double a, double b)
{
    return !(a < b) && !(a > b);
}

} // namespace

CCaptureParamLink::CCaptureParamLink(IConstCaptureParam* source, ICaptureParam* target)
    : Base(source, target),
      m_MappingFunction(&Math::FunctionsLibrary::GetIdentityFunction(), false),
      m_Reverse(false),
      m_Normalized(false),
      m_DiffMode(false),
      m_ReferenceValue(0.0),
      m_TargetInfoListener(this, &CCaptureParamLink::OnTargetInfoChanged)
{
    // The base constructor ran its own hooks only: listen to a target given here as SetTarget would.
    OnTargetAttached();
}

CCaptureParamLink::~CCaptureParamLink()
{
    // Called here because the base destructor can no longer reach this class's override, and the
    // listener is a member about to be destroyed.
    OnTargetDetaching();
}

void CCaptureParamLink::SetReverse(bool reverse)
{
    if (reverse == m_Reverse)
        return;
    m_Reverse = reverse;
    // With trigger on modify set, the new mapping waits for the next change of the source.
    if (!m_TriggerOnModify)
        UpdateTarget();
    m_ReverseChangedEvent.Notify();
}

bool CCaptureParamLink::IsReverse() const
{
    return m_Reverse;
}

Core::IEventProvider& CCaptureParamLink::GetReverseChangedEvent()
{
    return m_ReverseChangedEvent;
}

void CCaptureParamLink::SetMappingFunction(const Math::IFunction* function, bool owned)
{
    if (!function)
        return;
    m_MappingFunction.Set(function, owned);
    if (!m_TriggerOnModify)
        UpdateTarget();
}

void CCaptureParamLink::SetResponseCurve(int kind)
{
    const Math::IFunction* mapping = nullptr;
    const Math::IFunction* inverse = nullptr;
    GetMappingFunctions(kind, mapping, inverse);
    // A one-way link needs no way back, so the inverse is dropped.
    SetMappingFunction(mapping, false);
}

void CCaptureParamLink::SetNormalized(bool normalized)
{
    if (normalized == m_Normalized)
        return;
    m_Normalized = normalized;
    if (!m_TriggerOnModify)
        UpdateTarget();
}

bool CCaptureParamLink::IsNormalized() const
{
    return m_Normalized;
}

void CCaptureParamLink::SetDiffMode(bool diffMode)
{
    if (diffMode == m_DiffMode)
        return;
    m_DiffMode = diffMode;
    if (!diffMode && !m_TriggerOnModify)
        UpdateTarget();
}

bool CCaptureParamLink::IsDiffMode() const
{
    return m_DiffMode;
}

double CCaptureParamLink::MapValue(double value) const
{
    double sourceMin = 0.0, sourceMax = 1.0, targetMin = 0.0, targetMax = 1.0;
    if (IConstCaptureParam* source = GetSource())
    {
        sourceMin = source->GetInfo().GetMin();
        sourceMax = source->GetInfo().GetMax();
    }
    if (ICaptureParam* target = GetTarget())
    {
        targetMin = target->GetInfo().GetMin();
        targetMax = target->GetInfo().GetMax();
    }
    // With an identity function, normalised and reversed, source range 0..10 and target range
    // 0..100, a value of 2 becomes 0.2, then 0.8, then 80. Not normalised, it becomes (100 - 2) +
    // 0 = 98.
    return MapParamValue(*m_MappingFunction.Get(), value, m_Normalized, m_Reverse, sourceMin, sourceMax, targetMin,
                         targetMax);
}

void CCaptureParamLink::UpdateTarget()
{
    IConstCaptureParam* source = GetSource();
    if (!source)
        return;
    const double value = source->GetValue();
    if (m_TriggerOnModify && SameValue(value, m_ReferenceValue))
    {
        // Matters for NaN, which compares as equal: a NaN reference left in place would match each
        // later value and block further updates.
        m_ReferenceValue = value;
        return;
    }
    if (ICaptureParam* target = GetTarget())
    {
        // With an identity function, a reference of 0.2, a source at 0.5 and a target at 0.4, the
        // target is given 0.5 + 0.4 - 0.2 = 0.7.
        if (m_DiffMode)
            target->SetValue((MapValue(value) + target->GetValue()) - MapValue(m_ReferenceValue));
        else
            target->SetValue(MapValue(value));
    }
    m_ReferenceValue = value;
}

bool CCaptureParamLink::WouldChangeTarget() const
{
    IConstCaptureParam* source = GetSource();
    ICaptureParam* target = GetTarget();
    if (!source || !target)
        return false;
    const double value = source->GetValue();
    if (m_TriggerOnModify && SameValue(value, m_ReferenceValue))
        return false;
    const double current = target->GetValue();
    // Must stay the same formula as in UpdateTarget, or the prediction and the write would
    // disagree.
    const double written = m_DiffMode ? (MapValue(value) + current) - MapValue(m_ReferenceValue) : MapValue(value);
    return ParamValueDiffers(ClampParamValue(written, target->GetInfo().GetMin(), target->GetInfo().GetMax()),
                             current);
}

void CCaptureParamLink::OnEnabled()
{
    // Without this the first update in difference mode would count the source's whole distance
    // from an old reference as a movement.
    if (IConstCaptureParam* source = GetSource())
        m_ReferenceValue = source->GetValue();
}

void CCaptureParamLink::OnTargetDetaching()
{
    // Needs GetTarget to still return the old target, so this hook has to run before the pointer
    // changes.
    if (ICaptureParam* target = GetTarget())
        target->GetInfo().GetEventProvider().RemoveListener(&m_TargetInfoListener);
}

void CCaptureParamLink::OnTargetAttached()
{
    if (ICaptureParam* target = GetTarget())
        target->GetInfo().GetEventProvider().AddListener(&m_TargetInfoListener);
}

void CCaptureParamLink::OnTargetInfoChanged()
{
    // A new target range can alter the mapped result while the source stands still. This goes
    // through the source-changed handler, not straight to UpdateTarget as the setters do.
    if (!m_TriggerOnModify)
        OnSourceValueChanged();
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
