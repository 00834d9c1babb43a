#pragma once

#include "Zolva/Core/System/CCriticalSection.h"

#include <atomic>

namespace Zolva {
namespace System {

// A critical section together with one boolean, true from construction. The boolean belongs to the owner of the
// object; its users read and write it only while they hold the lock (for example a running flag that the
// processing thread keeps while it works and an idle timer tests after a successful TryLock).
class CLockableBool : public CCriticalSection
{
public:
    CLockableBool() : m_Value(true) {}

    // Call only while holding the lock.
    bool GetValue() const { return m_Value.load(); }
    // Call only while holding the lock.
    void SetValue(bool value) { m_Value.store(value); }

private:
    std::atomic<bool> m_Value;
};

} // namespace System
} // namespace Zolva
