#pragma once

namespace Zolva {
namespace Core {

// A lock that a thread takes for a stretch of code and gives back afterwards. Every lock of the framework is a
// recursive critical section reached through this interface; take it for a block with CAutoLock. Classes
// inherit it publicly and virtually, so an object reaches it once whatever the path.
class ILock
{
public:
    // Waits until the calling thread holds the lock.
    virtual void Lock() = 0;
    // Gives up one hold of the lock; the caller must hold it.
    virtual void Unlock() = 0;
    virtual ~ILock() {}
};

} // namespace Core
} // namespace Zolva
