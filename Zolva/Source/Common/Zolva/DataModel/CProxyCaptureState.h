#pragma once

#include <atomic>

namespace Zolva {
namespace DataModel {

// The capture state that every multi-thread proxy holder keeps: the pending captured flag that the source's side
// sets (the flag the proxy's thread publishes is the proxy's own capture protocol, Core::CCapture). The flag is read
// and written as one indivisible access, from any thread, without a lock and without read-modify-write. It starts
// false.
class CProxyCaptureState
{
public:
    CProxyCaptureState() : m_PendingCaptured(false) {}

    CProxyCaptureState(const CProxyCaptureState&) = delete;
    CProxyCaptureState& operator=(const CProxyCaptureState&) = delete;

    bool IsPendingCaptured() const { return m_PendingCaptured.load(); }
    void SetPendingCaptured(bool captured) { m_PendingCaptured.store(captured); }

private:
    std::atomic<bool> m_PendingCaptured;
};

} // namespace DataModel
} // namespace Zolva
