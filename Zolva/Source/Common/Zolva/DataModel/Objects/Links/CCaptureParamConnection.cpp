/*
 * Keeps two capture parameters in step by listening to the value and gesture events of both.
 * SetEnabled attaches and detaches the listeners, and the methods that swap a parameter go through
 * it. A value event passes through OnValueChanged, which opens a step in the chain of changes, to
 * Propagate, which maps the value and writes it to the other side. That write can raise an event
 * and re-enter the same path, so m_PropagationDepth tells an echo from a fresh change.
 */
#include "Zolva/DataModel/Objects/Links/CCaptureParamConnection.h"

#include "Zolva/DataModel/CChangeChainStep.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ClampParamValue.h"

#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/DataModel/Objects/Links/MapParamValue.h"
#include "Zolva/DataModel/ResponseCurves.h"
#include "Zolva/Math/Functions/NormalizeValue.h"

#include <cmath>

namespace Zolva {
namespace DataModel {
namespace Objects {

namespace {

typedef Core::TCommand<CCaptureParamConnection> Listener;

void GetRange(const ICaptureParam* param, double& min, double& max)
{
    min = 0.0;
    max = 1.0;
    if (param)
    {
        const IConstParamInfo& info = const_cast<ICaptureParam*>(param)->GetInfo();
        min = info.GetMin();
        max = info.GetMax();
    }
}

// A comparison involving NaN counts as equal.
bool Differ(double a, double b)
{
    return a < b || a > b;
}

} // namespace

CCaptureParamConnection::CCaptureParamConnection(ICaptureParam* second, ICaptureParam* first)
    : m_pFirst(first), m_pSecond(second), m_pFirstValueListener(nullptr), m_pFirstBeginListener(nullptr),
      m_pFirstEndListener(nullptr), m_pSecondValueListener(nullptr), m_pSecondBeginListener(nullptr),
      m_pSecondEndListener(nullptr), m_Connected(false), m_pResponse(nullptr), m_pInverse(nullptr), m_Reverse(false),
      m_Normalized(false), m_Constraint(false), m_PropagationDepth(0), m_DiffMode(false), m_LastFirst(0.0),
      m_LastSecond(0.0), m_Paused(false), m_SecondCaptured(false), m_FirstCaptured(false)
{
    // Both pointers must be set before a mapping runs, since the mapping methods dereference them
    // without a check.
    GetMappingFunctions(ResponseCurveLinear, m_pResponse, m_pInverse);
}

CCaptureParamConnection::~CCaptureParamConnection()
{
    SetEnabled(false);
}

bool CCaptureParamConnection::IsEnabled() const
{
    return m_Connected;
}

Core::IEventProvider& CCaptureParamConnection::GetEnabledChangedEvent()
{
    return m_EnabledChangedEvent;
}

void CCaptureParamConnection::SetEnabled(bool enabled)
{
    const bool previous = m_Connected;
    if (m_pFirst && m_pSecond)
    {
        // Only a switch from off to on attaches listeners. A second enable would overwrite the
        // listener pointers, and the first set could no longer be removed.
        if (!previous && enabled)
        {
            if (m_pFirst->IsCaptured())
                OnFirstBeginCapture();
            AddListeners(*m_pFirst, m_pFirstValueListener, m_pFirstBeginListener, m_pFirstEndListener, true);
            // If the first parameter was held, the second is held by now through the mirror above,
            // and that must not be taken for a gesture of its own.
            if (!m_pFirst->IsCaptured() && m_pSecond->IsCaptured())
                OnSecondBeginCapture();
            AddListeners(*m_pSecond, m_pSecondValueListener, m_pSecondBeginListener, m_pSecondEndListener, false);
            m_Connected = true;
            // Recording first makes the mapped difference zero in difference mode, so connecting
            // leaves the second parameter where it is. In normal mode the next call sets it,
            // unless paused.
            RecordLastValues();
            OnFirstValueChanged();
        }
        else if (!enabled)
        {
            // Listeners go first, so the end-capture events raised below do not come back to this
            // connection.
            RemoveListeners(m_pSecond, m_pSecondValueListener, m_pSecondBeginListener, m_pSecondEndListener);
            RemoveListeners(m_pFirst, m_pFirstValueListener, m_pFirstBeginListener, m_pFirstEndListener);
            if (m_SecondCaptured)
                OnFirstEndCapture();
            if (m_FirstCaptured)
                OnSecondEndCapture();
        }
    }
    // Stored even when a parameter is missing, so that SetFirstParam or SetSecondParam can connect
    // once the pair is complete.
    m_Connected = enabled;
    if (m_Connected != previous)
        m_EnabledChangedEvent.Notify();
}

void CCaptureParamConnection::Pause(bool paused)
{
    if (paused == m_Paused)
        return;
    // Must change before reconnecting, because Propagate returns while it is set. Reconnecting
    // records fresh last values, so difference mode does not apply movements made during the pause
    // as one jump.
    m_Paused = paused;
    if (!paused && m_Connected)
    {
        SetEnabled(false);
        SetEnabled(true);
    }
}

void CCaptureParamConnection::Disconnect()
{
    bool connected = m_Connected;
    // Listeners are removed only while both pointers are set, so the connection is switched off
    // before a pointer is cleared. Switching on with one missing just stores the flag.
    SetEnabled(false);
    m_pFirst = nullptr;
    SetEnabled(connected);
    connected = m_Connected;
    SetEnabled(false);
    m_pSecond = nullptr;
    SetEnabled(connected);
}

void CCaptureParamConnection::SetReverse(bool reverse)
{
    if (reverse == m_Reverse)
        return;
    m_Reverse = reverse;
    if (m_Connected)
        OnFirstValueChanged();
    m_ReverseChangedEvent.Notify();
}

bool CCaptureParamConnection::IsReverse() const
{
    return m_Reverse;
}

Core::IEventProvider& CCaptureParamConnection::GetReverseChangedEvent()
{
    return m_ReverseChangedEvent;
}

void CCaptureParamConnection::OnFirstBeginCapture()
{
    const CChangeChainStep step(m_pMessageLog);
    if (step.IsAllowed())
        MirrorBeginCapture(m_pSecond, m_SecondCaptured);
}

void CCaptureParamConnection::OnFirstValueChanged()
{
    OnValueChanged(true);
}

void CCaptureParamConnection::OnFirstEndCapture()
{
    const CChangeChainStep step(m_pMessageLog);
    if (step.IsAllowed())
        MirrorEndCapture(m_pSecond, m_SecondCaptured);
}

void CCaptureParamConnection::OnSecondBeginCapture()
{
    const CChangeChainStep step(m_pMessageLog);
    if (step.IsAllowed())
        MirrorBeginCapture(m_pFirst, m_FirstCaptured);
}

void CCaptureParamConnection::OnSecondValueChanged()
{
    OnValueChanged(false);
}

void CCaptureParamConnection::SetEndNames(const char* firstName, const char* secondName)
{
    m_FirstName = firstName ? firstName : "";
    m_SecondName = secondName ? secondName : "";
}

void CCaptureParamConnection::OnValueChanged(bool fromFirst)
{
    const double last = fromFirst ? m_LastFirst : m_LastSecond;
    if (m_PropagationDepth > 0)
    {
        // The echo of the connection's own write: Propagate bounds it.
        const CChangeChainStep step(m_pMessageLog);
        if (step.IsAllowed())
            Propagate(fromFirst, last);
        return;
    }
    const CChangeChainStep::CEnd first{CChangeChainStep::Identity(m_pFirst), m_FirstName.GetString()};
    const CChangeChainStep::CEnd second{CChangeChainStep::Identity(m_pSecond), m_SecondName.GetString()};
    const CChangeChainStep step(m_pMessageLog, fromFirst ? first : second, fromFirst ? second : first);
    if (step.IsAllowed())
        Propagate(fromFirst, last);
    else if (step.ClosesLoop() && WouldChange(fromFirst))
        step.ReportLoop();
}

bool CCaptureParamConnection::WouldChange(bool fromFirst) const
{
    if (m_Paused || !m_pFirst || !m_pSecond)
        return false;
    const ICaptureParam* source = fromFirst ? m_pFirst : m_pSecond;
    ICaptureParam* destination = fromFirst ? m_pSecond : m_pFirst;
    const double value = source->GetValue();
    if (m_DiffMode)
        return ParamValueDiffers(value, fromFirst ? m_LastFirst : m_LastSecond);
    const double mapped = fromFirst ? MapFirstToSecond(value) : MapSecondToFirst(value);
    return ParamValueDiffers(
        ClampParamValue(mapped, destination->GetInfo().GetMin(), destination->GetInfo().GetMax()),
        destination->GetValue());
}

void CCaptureParamConnection::OnSecondEndCapture()
{
    const CChangeChainStep step(m_pMessageLog);
    if (step.IsAllowed())
        MirrorEndCapture(m_pFirst, m_FirstCaptured);
}

void CCaptureParamConnection::MirrorBeginCapture(ICaptureParam* other, bool& began)
{
    // A parameter already held (by the user, or by this connection's own echo) is left to whoever holds it.
    if (!other || other->IsCaptured())
        return;
    // Set before the call because BeginCapture can re-enter through the listeners. When the user
    // grabs the first parameter, the second's begin event finds the first already held, so
    // m_FirstCaptured stays false.
    began = true;
    other->BeginCapture();
}

void CCaptureParamConnection::MirrorEndCapture(ICaptureParam* other, bool& began)
{
    if (!began)
        return;
    // Cleared before the call, so that a nested end event cannot end the same gesture twice.
    began = false;
    if (other)
        other->EndCapture();
}

void CCaptureParamConnection::SetFirstParam(ICaptureParam* param)
{
    // Read first because SetEnabled(false) clears the flag. The old parameter must stay in place
    // until its listeners are removed.
    const bool connected = m_Connected;
    SetEnabled(false);
    m_pFirst = param;
    SetEnabled(connected);
}

void CCaptureParamConnection::SetSecondParam(ICaptureParam* param)
{
    const bool connected = m_Connected;
    SetEnabled(false);
    m_pSecond = param;
    SetEnabled(connected);
}

void CCaptureParamConnection::SetResponseCurve(int kind)
{
    // Curve and inverse are replaced as a pair, or the way back would no longer undo the way out.
    GetMappingFunctions(kind, m_pResponse, m_pInverse);
    if (m_Connected)
        OnFirstValueChanged();
}

void CCaptureParamConnection::SetNormalized(bool normalized)
{
    if (normalized == m_Normalized)
        return;
    m_Normalized = normalized;
    if (m_Connected)
        OnFirstValueChanged();
}

bool CCaptureParamConnection::IsNormalized() const
{
    return m_Normalized;
}

void CCaptureParamConnection::SetDiffMode(bool diffMode)
{
    if (diffMode == m_DiffMode)
        return;
    m_DiffMode = diffMode;
    // Switching difference mode on writes nothing and keeps the present offset between the two;
    // switching it off drops that offset.
    if (m_Connected && !diffMode)
        OnFirstValueChanged();
}

bool CCaptureParamConnection::IsDiffMode() const
{
    return m_DiffMode;
}

void CCaptureParamConnection::SetConstraint(bool constraint)
{
    m_Constraint = constraint;
}

bool CCaptureParamConnection::IsConstraint() const
{
    return m_Constraint;
}

bool CCaptureParamConnection::IsPaused() const
{
    return m_Paused;
}

double CCaptureParamConnection::MapFirstToSecond(double value) const
{
    double firstMin, firstMax, secondMin, secondMax;
    GetRange(m_pFirst, firstMin, firstMax);
    GetRange(m_pSecond, secondMin, secondMax);
    return MapParamValue(*m_pResponse, value, m_Normalized, m_Reverse, firstMin, firstMax, secondMin, secondMax);
}

double CCaptureParamConnection::MapSecondToFirst(double value) const
{
    double firstMin, firstMax, secondMin, secondMax;
    GetRange(m_pFirst, firstMin, firstMax);
    GetRange(m_pSecond, secondMin, secondMax);
    // Undoes MapFirstToSecond step by step: the reversal within the second's range, then the curve's inverse.
    if (m_Normalized)
    {
        // With an identity curve, reversal, first range 0..100 and second range 0..10, a value of
        // 3 becomes 0.3, then 0.7, then 70.
        double y = Math::NormalizeValue(value, secondMin, secondMax);
        if (m_Reverse)
            y = 1.0 - y;
        return Math::DenormalizeValue(m_pInverse->GetValue(y), firstMin, firstMax);
    }
    // Mirroring within the range is its own inverse: in 2..10 the value 3 gives (10 - 3) + 2 = 9,
    // and 9 gives 3 again.
    const double y = m_Reverse ? (secondMax - value) + secondMin : value;
    return m_pInverse->GetValue(y);
}

void CCaptureParamConnection::Propagate(bool fromFirst, double last)
{
    if (m_Paused)
        return;
    // The pause check returns before this line, so the count stays balanced with the decrement at
    // the end and is 0 again once the outermost change is done.
    ++m_PropagationDepth;
    // Depth 1 is the change itself; deeper levels are echoes, let through only for the constraint
    // in normal mode. In difference mode an echo would move the source a second time.
    const bool goOn = (m_PropagationDepth == 1 || (m_Constraint && !m_DiffMode)) &&
                      m_PropagationDepth <= MaxPropagationDepth && m_pFirst && m_pSecond;
    if (goOn)
    {
        ICaptureParam* source = fromFirst ? m_pFirst : m_pSecond;
        ICaptureParam* destination = fromFirst ? m_pSecond : m_pFirst;
        const double value = source->GetValue();
        if (m_DiffMode)
        {
            // The difference is taken between mapped values, not raw ones. With an identity curve,
            // a source going from 0.2 to 0.5 moves a destination at 0.6 to 0.5 + 0.6 - 0.2 = 0.9.
            if (fromFirst)
                destination->SetValue(MapFirstToSecond(value) + destination->GetValue() - MapFirstToSecond(last));
            else
                destination->SetValue(MapSecondToFirst(value) + destination->GetValue() - MapSecondToFirst(last));
        }
        else
        {
            const double mapped = fromFirst ? MapFirstToSecond(value) : MapSecondToFirst(value);
            destination->SetValue(mapped);
            // The destination did not take the value as given, so its own is sent back: with
            // identity mapping, a first parameter at 0.8 and a second that stops at 0.5, the first
            // is drawn down to 0.5. The explicit call covers a second that already stood at 0.5
            // and may have raised no event. Normal mode ignores the last value, hence 0.0.
            if (Differ(destination->GetValue(), mapped) && m_Constraint && m_PropagationDepth <= 1)
                Propagate(!fromFirst, 0.0);
        }
        // Both sides are recorded, including the one just written, so the next difference starts
        // from what the parameters really hold after clamping.
        RecordLastValues();
    }
    --m_PropagationDepth;
}

void CCaptureParamConnection::AddListeners(ICaptureParam& param, Core::ICommand*& valueListener,
                                           Core::ICommand*& beginListener, Core::ICommand*& endListener, bool first)
{
    valueListener = new Listener(this, first ? &CCaptureParamConnection::OnFirstValueChanged
                                             : &CCaptureParamConnection::OnSecondValueChanged);
    beginListener = new Listener(this, first ? &CCaptureParamConnection::OnFirstBeginCapture
                                             : &CCaptureParamConnection::OnSecondBeginCapture);
    endListener = new Listener(this, first ? &CCaptureParamConnection::OnFirstEndCapture
                                           : &CCaptureParamConnection::OnSecondEndCapture);
    param.GetValueChangedEvent().AddListener(valueListener);
    param.GetBeginCaptureEvent().AddListener(beginListener);
    param.GetEndCaptureEvent().AddListener(endListener);
}

void CCaptureParamConnection::RemoveListeners(ICaptureParam* param, Core::ICommand*& valueListener,
                                              Core::ICommand*& beginListener, Core::ICommand*& endListener)
{
    if (param)
    {
        param->GetValueChangedEvent().RemoveListener(valueListener, true);
        param->GetBeginCaptureEvent().RemoveListener(beginListener, true);
        param->GetEndCaptureEvent().RemoveListener(endListener, true);
    }
    else
    {
        delete valueListener;
        delete beginListener;
        delete endListener;
    }
    // Without this a later disable would pass on pointers to commands that were already given up.
    valueListener = beginListener = endListener = nullptr;
}

void CCaptureParamConnection::RecordLastValues()
{
    if (m_pFirst)
        m_LastFirst = m_pFirst->GetValue();
    if (m_pSecond)
        m_LastSecond = m_pSecond->GetValue();
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
