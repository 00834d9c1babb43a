#pragma once

#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/System/CCriticalSection.h"

namespace Zolva {
namespace System {

// The thread-safe event: every registration change and every pass runs under the provider's own recursive lock,
// which stays held while the listeners run. A listener may therefore add, remove or notify on the same provider
// from the notifying thread (same re-entrancy rules as CEventProvider), while other threads block until the pass
// is over. Listeners run on the notifying thread and must not wait for a thread that uses this provider.
class CMTEventProvider : public Core::CEventProvider
{
public:
    CMTEventProvider() {}
    ~CMTEventProvider() override {}

    void AddListener(Core::ICommand* listener) override;
    void AddListener(Core::ICommand& listener) override;
    void RemoveListener(Core::ICommand*& listener, bool destroy) override;
    void RemoveListener(Core::ICommand* listener) override;
    void Notify() override;
    // The non-blocking pass for writers that must not wait (the audio thread): runs the pass as Notify does when
    // the lock can be taken at once, also by the thread that already holds it, and answers true; answers false
    // and runs nothing when another thread holds the lock (it is adding, removing or notifying). The caller
    // retries later. Allocates nothing.
    bool TryNotify();

    // Under the lock, so it may be asked from any thread.
    bool HasListeners() const;

private:
    mutable CCriticalSection m_Lock;
};

} // namespace System
} // namespace Zolva
