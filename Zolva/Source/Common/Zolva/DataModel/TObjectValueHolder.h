#pragma once

#include "Zolva/Core/Core/CAutoLock.h"
#include "Zolva/Core/System/CCriticalSection.h"
#include "Zolva/DataModel/CProxyCaptureState.h"

namespace Zolva {
namespace DataModel {

// The holder of a multi-thread object proxy (curve, surface, custom property): the local copy that the proxy's
// thread sees, a pending copy that the source's side hands over, guarded by the holder lock, and
// (CProxyCaptureState) the pending captured flag. Both copies are clones (V::Clone) owned by the
// holder alone. A pending copy means that an update is on its way: later changes replace it, and the update takes
// the newest.
//
// Threads: Init runs on the source's thread while the proxy's thread waits for it; StorePending belongs to the
// source's side (it clones outside the lock); TakePending, GetLocal, BeginWrite and EndWrite belong to the proxy's
// thread, the only one that touches the local copy. V's Clone never gives null for the source's first value.
template <class V>
class TObjectValueHolder : public CProxyCaptureState
{
public:
    typedef const V& Value;

    TObjectValueHolder() : m_pLocal(nullptr), m_pPending(nullptr), m_pBeforeWrite(nullptr) {}
    ~TObjectValueHolder()
    {
        delete m_pBeforeWrite;
        delete m_pLocal;
        Core::CAutoLock lock(m_HolderLock);
        delete m_pPending;
    }

    TObjectValueHolder(const TObjectValueHolder&) = delete;
    TObjectValueHolder& operator=(const TObjectValueHolder&) = delete;

    // A clone of the source's first value as local copy; no pending copy.
    void Init(const V& value)
    {
        V* copy = value.Clone();
        delete m_pLocal;
        m_pLocal = copy;
    }

    // Clones the source's value as pending copy, replacing one still pending. True when no copy was pending (an
    // update must be posted); false when one was (an update is on its way) or the clone failed.
    bool StorePending(const V& value)
    {
        V* copy = value.Clone();
        if (!copy)
            return false;
        V* replaced = nullptr;
        {
            Core::CAutoLock lock(m_HolderLock);
            replaced = m_pPending;
            m_pPending = copy;
        }
        delete replaced;
        return replaced == nullptr;
    }

    // Makes a pending copy the local one; true when there was one (every applied copy counts as a change, also
    // when it equals the previous value).
    bool TakePending()
    {
        V* taken = nullptr;
        {
            Core::CAutoLock lock(m_HolderLock);
            taken = m_pPending;
            m_pPending = nullptr;
        }
        if (!taken)
            return false;
        delete m_pLocal;
        m_pLocal = taken;
        return true;
    }

    // The local copy; valid until the proxy's next value-changed notification.
    const V& GetLocal() const { return *m_pLocal; }

    // A write of the proxy's thread: a clone of the value becomes the local copy (taken before the previous copy is
    // set aside, so the value may be that copy). Answers false: an object write notifies nothing by itself; the
    // source's change comes back as a pending copy.
    bool BeginWrite(const V& value)
    {
        V* copy = value.Clone();
        if (!copy)
            return false;
        delete m_pBeforeWrite;
        m_pBeforeWrite = m_pLocal;
        m_pLocal = copy;
        return false;
    }

    // Drops the previous copy when the source took the write; otherwise puts it back.
    void EndWrite(bool accepted)
    {
        if (!m_pBeforeWrite)
            return;
        if (accepted)
            delete m_pBeforeWrite;
        else
        {
            delete m_pLocal;
            m_pLocal = m_pBeforeWrite;
        }
        m_pBeforeWrite = nullptr;
    }

private:
    System::CCriticalSection m_HolderLock;
    V* m_pLocal;
    // Guarded by m_HolderLock.
    V* m_pPending;
    // The proxy's thread only: the local copy before a write.
    V* m_pBeforeWrite;
};

} // namespace DataModel
} // namespace Zolva
