#pragma once

#include <atomic>

namespace Zolva {
namespace DataModel {

// The capture state that every multi-thread proxy holder keeps: the captured flag that the proxy's thread publishes
// and the pending captured flag that the source's side sets. Each flag is read and written as one indivisible
// access, from any thread, without a lock and without read-modify-write. Both start false.
class CProxyCaptureState
{
public:
    CProxyCaptureState() : m_Captured(false), m_PendingCaptured(false) {}

    CProxyCaptureState(const CProxyCaptureState&) = delete;
    CProxyCaptureState& operator=(const CProxyCaptureState&) = delete;

    bool IsCaptured() const { return m_Captured.load(); }
    void SetCaptured(bool captured) { m_Captured.store(captured); }
    bool IsPendingCaptured() const { return m_PendingCaptured.load(); }
    void SetPendingCaptured(bool captured) { m_PendingCaptured.store(captured); }

private:
    std::atomic<bool> m_Captured;
    std::atomic<bool> m_PendingCaptured;
};

} // namespace DataModel
} // namespace Zolva
