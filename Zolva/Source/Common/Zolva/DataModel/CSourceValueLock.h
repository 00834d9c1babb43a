#pragma once

#include "Zolva/Core/Core/ILock.h"

namespace Zolva {
namespace DataModel {

// Holds, for a block, the value lock of a capture object whose value another thread replaces. Such a source
// implements Core::ILock as well: the lock under which its writers replace the value, so that a reader on another
// thread that holds it may read the value and copy it. A source without one (a value that belongs to the reader's
// own thread, or one whose reads are atomic) is read without a lock. Create on the stack only; may block while a
// writer holds the lock.
class CSourceValueLock
{
public:
    // The value lock of a source, or null when the source has none.
    template <class Source>
    static Core::ILock* Find(Source& source)
    {
        return dynamic_cast<Core::ILock*>(&source);
    }

    explicit CSourceValueLock(Core::ILock* lock) : m_pLock(lock)
    {
        if (m_pLock)
            m_pLock->Lock();
    }
    ~CSourceValueLock()
    {
        if (m_pLock)
            m_pLock->Unlock();
    }

    CSourceValueLock(const CSourceValueLock&) = delete;
    CSourceValueLock& operator=(const CSourceValueLock&) = delete;

private:
    Core::ILock* m_pLock;
};

} // namespace DataModel
} // namespace Zolva
