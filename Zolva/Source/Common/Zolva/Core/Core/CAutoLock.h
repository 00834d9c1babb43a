#pragma once

#include "Zolva/Core/Core/ILock.h"

namespace Zolva {
namespace Core {

// Scope guard over any ILock: locks on construction and unlocks the same lock on destruction, so every path out
// of the block that holds it, returns included, releases the lock exactly once. The lock is held by reference,
// not owned, and must outlive the guard. Create it on the stack only; it may block in its constructor.
class CAutoLock
{
public:
    explicit CAutoLock(ILock& lock) : m_Lock(lock) { m_Lock.Lock(); }
    virtual ~CAutoLock() { m_Lock.Unlock(); }

    CAutoLock(const CAutoLock&) = delete;
    CAutoLock& operator=(const CAutoLock&) = delete;

private:
    ILock& m_Lock;
};

} // namespace Core
} // namespace Zolva
