#pragma once

#include "Zolva/Core/Core/Commands/ICommand.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Flags/IEnable.h"
#include "Zolva/Core/Core/IRefreshTime.h"

namespace Zolva {
namespace System {
class ITimerProvider;
}
} // namespace Zolva

namespace Zolva {
namespace AppEngine {

// A periodic event of a skin model (the model element TIMER): while enabled it is registered with the model's timer
// provider at its period and notifies its elapsed event at every call of the provider. It has no clock of its own;
// the period goes to the provider unchanged (0 ms included: the provider decides what a period of 0 means).
//
// Ownership: the skin model adopts the timer; the provider is not owned and must outlive it, and never owns the
// timer. Threads: SetEnabled and SetRefreshTime call the provider on the caller's thread; Execute, and with it every
// listener of the elapsed event, runs on the provider's thread; no lock.
class CAppEngineTimer : public virtual Core::IRefreshTime, public virtual Core::IEnable, public virtual Core::ICommand
{
public:
    // Disabled, not registered, period 0 ms.
    explicit CAppEngineTimer(System::ITimerProvider& timerProvider);
    CAppEngineTimer(const CAppEngineTimer&) = delete;
    CAppEngineTimer& operator=(const CAppEngineTimer&) = delete;

    // A changed period is stored and, while enabled, registered again (remove, then add at the new period); no event.
    void SetRefreshTime(int milliseconds) override;
    int GetRefreshTime() const override;
    // Unregisters an enabled timer without notifying its enabled-changed event.
    ~CAppEngineTimer() override;
    // Notified at every tick.
    Core::IEventProvider& GetElapsedEvent();
    // Enabling registers the timer at its period, disabling removes it (never deleting it); a change notifies the
    // enabled-changed event.
    void SetEnabled(bool enabled) override;
    bool IsEnabled() const override;
    Core::IEventProvider& GetEnabledChangedEvent() override;
    // The provider's call: notifies the elapsed event.
    void Execute() override;

private:
    Core::CEventProvider m_EnabledChangedEvent;
    Core::CEventProvider m_ElapsedEvent;
    System::ITimerProvider* m_pTimerProvider;
    int m_RefreshTime;
    bool m_Enabled;
};

} // namespace AppEngine
} // namespace Zolva
