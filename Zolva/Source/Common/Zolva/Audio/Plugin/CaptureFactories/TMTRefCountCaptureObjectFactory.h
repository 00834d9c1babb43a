#pragma once

#include "Zolva/Audio/Plugin/CaptureFactories/TCaptureFactoryValue.h"
#include "Zolva/Audio/Plugin/CaptureFactories/TMTCaptureFactoryBase.h"
#include "Zolva/Core/Core/CAutoLock.h"
#include "Zolva/Core/Core/IRefCountItem.h"
#include "Zolva/Core/System/CThread.h"

#include <vector>

namespace Zolva {
namespace Audio {
namespace Plugin {

// The input factory of one input string, curve, surface or custom property of a DSP core: writers on other
// threads set the value, the audio thread reads it without copying. Template parameters as for
// TMTCaptureObjectFactory.
//
// The value lives in an immutable, atomically reference-counted item (MTRefCountItem). A writer never changes an
// item: it builds a new one and makes it current under the value lock. The item it replaces goes to the retire
// list, still holding the factory's reference, until a release pass finds the factory its only holder and frees
// it. The audio thread takes one more reference to the current item (GetValueItem and AddRef under the value
// lock) and later releases it; that release never frees, because the factory still holds the item, current or
// retired. So the audio thread never copies, allocates or frees a value, and a value in use is never freed.
//
// Threads:
// - SetValue and TakeValue (writers: proxies, scripts, the state reader) take the value lock only to swap the
//   current item and the factory's own list lock afterwards, never both together; they notify the value-changed
//   event on the writer's thread after both locks are released. They allocate.
// - ReleaseUnusedValues runs on any thread except, for a factory bound to a release thread, any but that one
//   (where it does nothing). A bound factory frees retired items only on its release thread.
// - The audio-side reader (see TMTRefCountCaptureObjectFactories::TakeChangedItems) takes the value lock with a
//   try-lock, so it never waits; the changed flag is atomic.
//
// Not copyable; the collection builds the factories in place.
template <class T, class Info, class InfoClass>
class TMTRefCountCaptureObjectFactory : public TMTCaptureFactoryBase<T, Info, InfoClass>
{
    typedef TCaptureFactoryValue<T> Kind;

public:
    typedef typename TMTCaptureFactoryBase<T, Info, InfoClass>::Copy Copy;
    typedef Core::IRefCountItem<T> Item;

    TMTRefCountCaptureObjectFactory() : m_pCurrent(nullptr), m_ReleaseThread(), m_Bound(false) {}

    // Releases the current item and every retired item, whatever its count: an item still referenced elsewhere
    // (by the audio thread) lives until its last holder releases it.
    ~TMTRefCountCaptureObjectFactory() override
    {
        if (m_pCurrent)
            m_pCurrent->Release();
        Core::CAutoLock lock(m_ListLock);
        for (Item* item : m_RetireList)
            item->Release();
        m_RetireList.clear();
    }

    // Under the value lock: a new[] copy of the current text (never null: an item's text is at least "") or a
    // clone of the current object. The caller owns the result. Not for a factory without a value.
    Copy CreateValue() const override
    {
        Core::CAutoLock lock(const_cast<TMTRefCountCaptureObjectFactory&>(*this));
        return Kind::CreateCopy(m_pCurrent->Get());
    }

    // Replaces the value by a copy of the argument, when it differs from the current one: texts by content (a
    // null text differs from every item's text, and the new item holds ""), custom property values by their
    // equality test, functions only when they are another object. An equal value changes nothing and notifies
    // nothing.
    void SetValue(T value) override { Replace(value, true); }

    // Replaces the value by the argument itself, whose ownership passes to the factory: a new[] text, or a new
    // heap object that the factory does not hold yet. An equal argument is not kept: it is retired and freed by
    // a release pass (on the release thread when the factory is bound), never on the spot.
    void TakeValue(T value) { Replace(value, false); }

    // The current item, without a reference added; the caller holds the value lock and adds its reference
    // before releasing it. Null only before the first value.
    Item* GetValueItem() const { return m_pCurrent; }

    // Frees the retired items that only the factory still holds, in retirement order; the others stay. Does
    // nothing on another thread than the release thread of a bound factory.
    void ReleaseUnusedValues()
    {
        Core::CAutoLock lock(m_ListLock);
        if (!MayRelease())
            return;
        ReleaseRetired();
    }

    // Under the list lock: binds the factory to a release thread (bound true) or unbinds it.
    void SetReleaseThread(System::CThread::Handle thread, bool bound)
    {
        Core::CAutoLock lock(m_ListLock);
        m_ReleaseThread = thread;
        m_Bound = bound;
    }

    // The number of retired items not yet freed.
    int GetRetiredCount() const
    {
        Core::CAutoLock lock(m_ListLock);
        return static_cast<int>(m_RetireList.size());
    }

private:
    void Replace(T value, bool copy)
    {
        bool changed = true;
        {
            Core::CAutoLock lock(*this);
            if (m_pCurrent)
                changed = !Kind::AreEqual(Kind::ToPointer(m_pCurrent->Get()), Kind::ToPointer(value));
        }
        Item* retired = nullptr;
        if (changed)
        {
            Item* item = copy ? Kind::CreateItemWithCopy(value) : Kind::CreateItemTaking(value);
            Core::CAutoLock lock(*this);
            retired = m_pCurrent;
            m_pCurrent = item;
            this->SetChanged();
        }
        else if (!copy)
            retired = Kind::CreateItemTaking(value);
        {
            Core::CAutoLock lock(m_ListLock);
            if (retired)
                m_RetireList.push_back(retired);
            if (MayRelease())
                ReleaseRetired();
        }
        if (changed)
            this->m_ValueChangedEvent.Notify();
    }

    // With the list lock held.
    bool MayRelease() const
    {
        return !m_Bound || System::CThread::IsSameThread(m_ReleaseThread, System::CThread::GetCurrentThreadHandle());
    }

    // With the list lock held. A retired item cannot be reached through the factory any more, so a count of 1
    // cannot grow between the test and the release.
    void ReleaseRetired()
    {
        size_t kept = 0;
        for (Item* item : m_RetireList)
        {
            if (item->GetRefCount() == 1)
                item->Release();
            else
                m_RetireList[kept++] = item;
        }
        m_RetireList.resize(kept);
    }

    // Guarded by the value lock; holds the factory's reference.
    Item* m_pCurrent;
    mutable System::CCriticalSection m_ListLock;
    // Guarded by m_ListLock; each entry holds the factory's reference.
    std::vector<Item*> m_RetireList;
    System::CThread::Handle m_ReleaseThread;
    bool m_Bound;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
