/*
 * Reduces the values of several source parameters to one number, shapes it and writes it to the
 * targets. UpdateTargets applies the trigger, calls ComputeMuxValue once, then tests each target
 * through WouldChange before WriteTarget. The setters store their setting first and then call
 * WriteTargets with null, which stands for a refresh that no source's change caused.
 */
#include "Zolva/DataModel/Objects/Links/CMultipleCaptureParamLink.h"

#include "Zolva/Core/Containers/TStdConstIterator.h"
#include "Zolva/Core/Core/Values/TValue.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ClampParamValue.h"
#include "Zolva/DataModel/ResponseCurves.h"
#include "Zolva/Math/Functions/NormalizeValue.h"

#include <list>

namespace Zolva {
namespace DataModel {
namespace Objects {

namespace {

// The lookup fills a pair of functions; only the forward mapping is used here.
const Math::IFunction* ResponseCurveFunction(int kind)
{
    const Math::IFunction* mapping = nullptr;
    const Math::IFunction* inverse = nullptr;
    GetMappingFunctions(kind, mapping, inverse);
    return mapping;
}

double Normalized(const IConstCaptureParam& param)
{
    return Math::NormalizeValue(param.GetValue(), param.GetInfo().GetMin(), param.GetInfo().GetMax());
}

} // namespace

// Both trigger flags start off, so the 0.0 bounds have no effect until they are enabled.
CMultipleCaptureParamLink::CMultipleCaptureParamLink()
    : m_ResponseFunction(ResponseCurveFunction(ResponseCurveLinear), false),
      m_Reverse(false),
      m_pMuxFunction(&Graphics::MuxMax),
      m_Normalized(false),
      m_TriggerMin(0.0),
      m_TriggerMax(0.0),
      m_TriggerMinInUse(false),
      m_TriggerMaxInUse(false)
{
}

CMultipleCaptureParamLink::~CMultipleCaptureParamLink() {}

void CMultipleCaptureParamLink::SetReverse(bool reverse)
{
    if (reverse == m_Reverse)
        return;
    m_Reverse = reverse;
    // The targets are updated before the event, so its listeners find the link already in its new
    // state.
    UpdateIfEnabled();
    m_ReverseChangedEvent.Notify();
}

bool CMultipleCaptureParamLink::IsReverse() const
{
    return m_Reverse;
}

Core::IEventProvider& CMultipleCaptureParamLink::GetReverseChangedEvent()
{
    return m_ReverseChangedEvent;
}

void CMultipleCaptureParamLink::SetMuxFunction(Graphics::MuxFunction function)
{
    m_pMuxFunction = function;
    UpdateIfEnabled();
}

void CMultipleCaptureParamLink::SetResponseCurve(int kind)
{
    m_ResponseFunction.Set(ResponseCurveFunction(kind), false);
    UpdateIfEnabled();
}

void CMultipleCaptureParamLink::SetResponseFunction(const Math::IFunction* function, bool owned)
{
    // ComputeMuxValue dereferences the function without a check, so null must not get in here.
    if (!function)
        return;
    m_ResponseFunction.Set(function, owned);
    if (!m_TriggerOnModify)
        WriteTargets(nullptr);
}

void CMultipleCaptureParamLink::SetNormalized(bool normalized)
{
    if (normalized == m_Normalized)
        return;
    m_Normalized = normalized;
    UpdateIfEnabled();
}

void CMultipleCaptureParamLink::SetTriggerMin(double minimum)
{
    m_TriggerMin = minimum;
}

void CMultipleCaptureParamLink::SetTriggerMax(double maximum)
{
    m_TriggerMax = maximum;
}

void CMultipleCaptureParamLink::EnableTriggerMin(bool enable)
{
    m_TriggerMinInUse = enable;
}

void CMultipleCaptureParamLink::EnableTriggerMax(bool enable)
{
    m_TriggerMaxInUse = enable;
}

bool CMultipleCaptureParamLink::PassesTrigger(const IConstCaptureParam* param) const
{
    if (!param)
        return true;
    const double value = m_Normalized ? Normalized(*param) : param->GetValue();
    // Both bounds are inclusive: with a minimum of 0.5 in use, 0.5 passes and 0.4 does not.
    if (m_TriggerMinInUse && !(value >= m_TriggerMin))
        return false;
    if (m_TriggerMaxInUse && value > m_TriggerMax)
        return false;
    return true;
}

double CMultipleCaptureParamLink::ComputeMuxValue() const
{
    double mux = 0.0;
    if (!m_Normalized)
    {
        Containers::TStdConstIterator<Core::TIConstValue<double>, Items, CItemToValue> values(&GetSources());
        mux = m_pMuxFunction(values);
    }
    else
    {
        // The normalised numbers are stored in no source, so this list holds them and must outlive
        // the mux call that iterates over it.
        typedef std::list<Core::TValue<double>> NormalizedValues;
        NormalizedValues normalized;
        for (const CItem& item : GetSources())
            normalized.emplace_back(Normalized(*item.m_pSource));
        Containers::TStdConstIterator<Core::TIConstValue<double>, NormalizedValues> values(&normalized);
        mux = m_pMuxFunction(values);
    }
    double y = m_ResponseFunction->GetValue(mux);
    // Clamping comes before the reversal, which keeps the reversed result within 0..1 too: a
    // response of 1.3 becomes 1 and then 0. Outside normalised mode nothing is clamped, so 5
    // reversed gives -4.
    if (m_Normalized)
        y = y < 0.0 ? 0.0 : (y > 1.0 ? 1.0 : y);
    if (m_Reverse)
        y = 1.0 - y;
    return y;
}

void CMultipleCaptureParamLink::UpdateTargets(IConstCaptureParam* changed)
{
    // The mux pointer is called unchecked in ComputeMuxValue, so null has to stop here.
    if (!PassesTrigger(changed) || GetSources().empty() || !m_pMuxFunction)
        return;
    const double value = ComputeMuxValue();
    const bool bounded = m_TriggerMinInUse || m_TriggerMaxInUse;
    for (ICaptureParam* target : GetTargets())
    {
        // For a source's change, only the target that is that same source is skipped. For a
        // refresh, targets already within the bounds are skipped; the test of bounded is needed
        // because PassesTrigger accepts everything when no bound is in use, which would skip every
        // target.
        if (changed ? IsSource(*target, changed) : (bounded && PassesTrigger(target)))
            continue;
        if (ClosesLoop(*target, WouldChange(*target, value)))
            continue;
        WriteTarget(*target, value);
    }
}

void CMultipleCaptureParamLink::UpdateIfEnabled()
{
    if (IsEnabled() && !m_TriggerOnModify)
        WriteTargets(nullptr);
}

bool CMultipleCaptureParamLink::WouldChange(ICaptureParam& target, double value) const
{
    if (m_Normalized)
        value = Math::DenormalizeValue(value, target.GetInfo().GetMin(), target.GetInfo().GetMax());
    // Comparing the clamped value avoids a false difference: 15 for a target with the range 0..10
    // counts as 10, so a target already at 10 would not change.
    return ParamValueDiffers(ClampParamValue(value, target.GetInfo().GetMin(), target.GetInfo().GetMax()),
                             target.GetValue());
}

void CMultipleCaptureParamLink::WriteTarget(ICaptureParam& target, double value) const
{
    // This conversion has to match the one in WouldChange, or the loop test would judge a
    // different value from the one written.
    if (m_Normalized)
        value = Math::DenormalizeValue(value, target.GetInfo().GetMin(), target.GetInfo().GetMax());
    target.SetValue(value);
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
