/*
 * Hands a parameter's changes over from the threads that make them to the timer provider's tick.
 * Source events set atomic flags; OnRefreshTimer turns the capture flag into begin and end events
 * and calls UpdateProxyValue, which consumes the pending flag, rereads the source and notifies.
 * ReadSource is the one path to the source's value, so the source's lock is taken in a single
 * place.
 */
#include "Zolva/DataModel/Objects/Proxies/CConstCaptureParamTimerProxy.h"

#include "Zolva/Core/Core/CAutoLock.h"
#include "Zolva/DataModel/CSourceValueLock.h"
#include "Zolva/DataModel/ClampRefreshTime.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ClampParamValue.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

CConstCaptureParamTimerProxy::CConstCaptureParamTimerProxy(IConstCaptureParam& source,
                                                           System::ITimerProvider& timerProvider)
    : m_SourceCaptured(false), m_ChangePending(false), m_Value(0.0), m_pSource(&source),
      m_pSourceLock(CSourceValueLock::Find(source)), m_pTimerProvider(&timerProvider),
      m_ValueChangedListener(this, &CConstCaptureParamTimerProxy::OnSourceValueChanged), m_pTimerCommand(nullptr),
      m_BeginCaptureListener(this, &CConstCaptureParamTimerProxy::OnSourceBeginCapture),
      m_EndCaptureListener(this, &CConstCaptureParamTimerProxy::OnSourceEndCapture), m_Running(true),
      m_RefreshTime(DefaultRefreshTime), m_UpdatesEnabled(true), m_PollFlag(false)
{
    m_pSource->GetBeginCaptureEvent().AddListener(&m_BeginCaptureListener);
    m_pSource->GetEndCaptureEvent().AddListener(&m_EndCaptureListener);
    m_pSource->GetValueChangedEvent().AddListener(&m_ValueChangedListener);
    // Read once the listener is in place: a change made meanwhile on another thread is pending, not lost.
    m_Value.store(ReadSource());
    m_pTimerCommand = CreateTimerCommand();
    m_pTimerProvider->AddTimer(m_RefreshTime, m_pTimerCommand);
    // Both copies of the capture state start equal, so the first tick finds no difference unless
    // the source signals one. The result of SetCapturedFlag is dropped: a gesture already in
    // progress gets no begin event, but its end is still published.
    const bool captured = m_pSource->IsCaptured();
    SetCapturedFlag(captured);
    m_SourceCaptured.store(captured);
}

CConstCaptureParamTimerProxy::~CConstCaptureParamTimerProxy()
{
    // The listeners are members of this object, so the source has to let go of them before they
    // are destroyed.
    m_pSource->GetBeginCaptureEvent().RemoveListener(&m_BeginCaptureListener);
    m_pSource->GetEndCaptureEvent().RemoveListener(&m_EndCaptureListener);
    m_pSource->GetValueChangedEvent().RemoveListener(&m_ValueChangedListener);
    m_pTimerProvider->RemoveTimer(m_pTimerCommand, true);
}

Core::IEventProvider& CConstCaptureParamTimerProxy::GetValueChangedEvent()
{
    return m_ValueChangedEvent;
}

double CConstCaptureParamTimerProxy::GetValue() const
{
    return m_Value.load();
}

const IConstParamInfo& CConstCaptureParamTimerProxy::GetInfo() const
{
    return m_pSource->GetInfo();
}

const IConstParamInfo& CConstCaptureParamTimerProxy::GetInfo()
{
    return m_pSource->GetInfo();
}

void CConstCaptureParamTimerProxy::SetRefreshTime(int milliseconds)
{
    // The clamped period is what gets stored, so GetRefreshTime can return a larger number than
    // the caller asked for.
    const int period = ClampRefreshTime(milliseconds);
    m_pTimerProvider->RemoveTimer(m_pTimerCommand, true);
    // Each registration gets a fresh command; the old one is not used again once RemoveTimer has
    // returned.
    m_pTimerCommand = CreateTimerCommand();
    m_pTimerProvider->AddTimer(period, m_pTimerCommand);
    m_RefreshTime = period;
}

int CConstCaptureParamTimerProxy::GetRefreshTime() const
{
    return m_RefreshTime;
}

void CConstCaptureParamTimerProxy::UpdateProxyValue()
{
    // Nothing to do without a change or the poll flag: answered without the lock, since most ticks of a skin find
    // their sources at rest. A change signalled after this test stays pending for the next update.
    if (!m_ChangePending.load() && !m_PollFlag.load())
        return;
    Core::CAutoLock lock(m_Lock);
    // Tested again under the lock, because another update may have consumed the change while this
    // one waited. With updates disabled the pending flag is left set, so the change is published
    // by the first update after they are enabled again.
    const bool poll = m_PollFlag.load();
    if (!m_UpdatesEnabled || !(m_ChangePending.load() || poll))
        return;
    // Cleared before the read: a change signalled after it stays pending for the next update.
    m_ChangePending.store(false);
    const double value = ReadSource();
    // The copy is replaced before the notification, so a listener that calls GetValue already gets
    // the new value.
    const double previous = m_Value.exchange(value);
    // Without polling, a source that went from 0.5 to 0.7 and back to 0.5 between ticks still
    // notifies. With polling, reading 0.5 again stays silent, even if a change was signalled.
    if (ParamValueDiffers(value, previous) || !poll)
        m_ValueChangedEvent.Notify();
}

void CConstCaptureParamTimerProxy::EnableProxyValueUpdate(bool enable)
{
    // Waits for an update running on another thread, so after disabling returns, that update is no
    // longer notifying.
    Core::CAutoLock lock(m_Lock);
    m_UpdatesEnabled = enable;
}

void CConstCaptureParamTimerProxy::OnRefreshTimer()
{
    if (!m_Running.load())
        return;
    // Sampled once, so a source that changes it during the tick cannot make one tick send both
    // begin and end; the newer state waits for the next tick.
    const bool sourceCaptured = m_SourceCaptured.load();
    const bool changed = SetCapturedFlag(sourceCaptured);
    if (changed && sourceCaptured)
        NotifyCaptureEvent(true);
    UpdateProxyValue();
    if (changed && !sourceCaptured)
        NotifyCaptureEvent(false);
}

bool CConstCaptureParamTimerProxy::IsPaused() const
{
    return !m_Running.load();
}

void CConstCaptureParamTimerProxy::SetPaused(bool paused)
{
    // The timer stays registered while paused; its ticks return before touching any flag.
    m_Running.store(!paused);
}

void CConstCaptureParamTimerProxy::SetPollFlag(bool poll)
{
    m_PollFlag.store(poll);
}

void CConstCaptureParamTimerProxy::OnSourceValueChanged()
{
    m_ChangePending.store(true);
}

void CConstCaptureParamTimerProxy::OnSourceBeginCapture()
{
    m_SourceCaptured.store(true);
}

void CConstCaptureParamTimerProxy::OnSourceEndCapture()
{
    m_SourceCaptured.store(false);
}

double CConstCaptureParamTimerProxy::ReadSource() const
{
    // The scope object outlives the evaluation of the return value, so the read happens while the
    // lock is held.
    CSourceValueLock lock(m_pSourceLock);
    return m_pSource->GetValue();
}

Core::ICommand* CConstCaptureParamTimerProxy::CreateTimerCommand()
{
    // OnRefreshTimer is virtual, so the member pointer reaches the override of a derived class.
    return new Core::TCommand<CConstCaptureParamTimerProxy>(this, &CConstCaptureParamTimerProxy::OnRefreshTimer);
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
