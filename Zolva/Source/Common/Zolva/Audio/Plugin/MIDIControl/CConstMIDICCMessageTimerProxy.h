#pragma once

#include "Zolva/Audio/Plugin/IConstMIDICCMessage.h"
#include "Zolva/Core/Core/CEventProvider.h"
#include "Zolva/Core/Core/IRefreshTime.h"
#include "Zolva/Core/Core/TCommand.h"
#include "Zolva/Core/System/ITimerProvider.h"

#include <atomic>

namespace Zolva {
namespace Audio {
namespace Plugin {

// A read-only view of a controller message (the source) for user-interface code: the source's notifications,
// made on whatever thread sets it (the audio thread), only set a flag each; the proxy re-fires them on the thread
// of a timer provider, at most one message event and then one change event per tick (every 50 ms until set).
// The getters read the source at call time; the proxy holds no copy.
//
// Threads: construction, destruction, SetRefreshTime and the proxy's own (plain, single-thread) events belong to
// the timer provider's thread. The source and the timer provider are not owned and must outlive the proxy. Not
// copyable.
class CConstMIDICCMessageTimerProxy : public virtual IConstMIDICCMessage, public virtual Core::IRefreshTime
{
public:
    // Listens to the source's message and change events and registers the tick at 50 ms.
    CConstMIDICCMessageTimerProxy(IConstMIDICCMessage& source, System::ITimerProvider& timerProvider);
    // Removes and destroys the listeners and the tick; the proxy's own listeners are forgotten, not deleted.
    ~CConstMIDICCMessageTimerProxy() override;

    CConstMIDICCMessageTimerProxy(const CConstMIDICCMessageTimerProxy&) = delete;
    CConstMIDICCMessageTimerProxy& operator=(const CConstMIDICCMessageTimerProxy&) = delete;

    int GetChannel() const override;
    int GetNumber() const override;
    int GetValue() const override;
    Core::IEventProvider& GetChangeEvent() override;
    Core::IEventProvider& GetMessageEvent() override;

    // Stores the period and registers a new tick with it (also for an unchanged period, which restarts it).
    void SetRefreshTime(int milliseconds) override;
    int GetRefreshTime() const override;

    // The tick: the message event when the source's message event fired since the last tick, then the change event
    // when its change event did. Each flag is read and cleared in one step, so no notification is lost.
    void Refresh();

private:
    void OnSourceMessage();
    void OnSourceChange();

    Core::CEventProvider m_ChangeEvent;
    Core::CEventProvider m_MessageEvent;
    std::atomic<bool> m_MessagePending;
    std::atomic<bool> m_ChangePending;
    IConstMIDICCMessage& m_Source;
    System::ITimerProvider& m_TimerProvider;
    Core::ICommand* m_pMessageListener;
    Core::ICommand* m_pChangeListener;
    Core::ICommand* m_pTimerCommand;
    int m_RefreshTime;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
