/*
 * Collapses bursts of source notifications into at most one of each kind per timer tick. The
 * constructor hooks two commands to the source's events, whose handlers only raise an atomic flag,
 * and a third to the timer, whose Refresh lowers the flags and fires the proxy's own events. The
 * command pointers are kept because they identify what to remove later.
 */
#include "Zolva/Audio/Plugin/MIDIControl/CConstMIDICCMessageTimerProxy.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

namespace {
const int DefaultRefreshTime = 50;
typedef Core::TCommand<CConstMIDICCMessageTimerProxy> ProxyCommand;
} // namespace

CConstMIDICCMessageTimerProxy::CConstMIDICCMessageTimerProxy(IConstMIDICCMessage& source,
                                                             System::ITimerProvider& timerProvider)
    : m_MessagePending(false), m_ChangePending(false), m_Source(source), m_TimerProvider(timerProvider),
      m_pMessageListener(new ProxyCommand(this, &CConstMIDICCMessageTimerProxy::OnSourceMessage)),
      m_pChangeListener(new ProxyCommand(this, &CConstMIDICCMessageTimerProxy::OnSourceChange)),
      m_pTimerCommand(new ProxyCommand(this, &CConstMIDICCMessageTimerProxy::Refresh)),
      m_RefreshTime(DefaultRefreshTime)
{
    m_Source.GetMessageEvent().AddListener(m_pMessageListener);
    m_Source.GetChangeEvent().AddListener(m_pChangeListener);
    m_TimerProvider.AddTimer(m_RefreshTime, m_pTimerCommand);
}

CConstMIDICCMessageTimerProxy::~CConstMIDICCMessageTimerProxy()
{
    // The removals mirror the constructor: all three commands hold this proxy's address, so none
    // may stay registered once it is gone.
    m_Source.GetMessageEvent().RemoveListener(m_pMessageListener, true);
    m_Source.GetChangeEvent().RemoveListener(m_pChangeListener, true);
    m_TimerProvider.RemoveTimer(m_pTimerCommand, true);
}

int CConstMIDICCMessageTimerProxy::GetChannel() const
{
    return m_Source.GetChannel();
}

int CConstMIDICCMessageTimerProxy::GetNumber() const
{
    return m_Source.GetNumber();
}

int CConstMIDICCMessageTimerProxy::GetValue() const
{
    return m_Source.GetValue();
}

Core::IEventProvider& CConstMIDICCMessageTimerProxy::GetChangeEvent()
{
    return m_ChangeEvent;
}

Core::IEventProvider& CConstMIDICCMessageTimerProxy::GetMessageEvent()
{
    return m_MessageEvent;
}

void CConstMIDICCMessageTimerProxy::SetRefreshTime(int milliseconds)
{
    m_RefreshTime = milliseconds;
    // Removal with true destroys the command, so a fresh one is needed before registering again.
    // Flags already raised stay set and are served by the new tick.
    m_TimerProvider.RemoveTimer(m_pTimerCommand, true);
    m_pTimerCommand = new ProxyCommand(this, &CConstMIDICCMessageTimerProxy::Refresh);
    m_TimerProvider.AddTimer(m_RefreshTime, m_pTimerCommand);
}

int CConstMIDICCMessageTimerProxy::GetRefreshTime() const
{
    return m_RefreshTime;
}

void CConstMIDICCMessageTimerProxy::Refresh()
{
    // Three messages between two ticks give one event; a message that arrives after the exchange
    // raises the flag again and is served on the next tick.
    if (m_MessagePending.exchange(false))
        m_MessageEvent.Notify();
    if (m_ChangePending.exchange(false))
        m_ChangeEvent.Notify();
}

void CConstMIDICCMessageTimerProxy::OnSourceMessage()
{
    m_MessagePending.store(true);
}

void CConstMIDICCMessageTimerProxy::OnSourceChange()
{
    m_ChangePending.store(true);
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
