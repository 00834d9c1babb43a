#pragma once

#include "Zolva/Core/Core/ILock.h"
#include "Zolva/Core/System/CCriticalSection.h"
#include "Zolva/Core/System/CMTEventProvider.h"
#include "Zolva/DataModel/TICaptureObjectFactory.h"

#include <atomic>

namespace Zolva {
namespace Audio {
namespace Plugin {

// What the output and the input capture-object factories share: a copy of the descriptor (Info read through the
// interface, held in the class InfoClass), the value lock that the owner shares among all factories of one
// collection, the three thread-safe events (value changed, capture begun, capture ended), the capture flag and
// the changed flag. The value itself is the derived factory's.
//
// Threads: the descriptor and the value lock are set by the owner before the factory is shared and only read
// afterwards. Listeners run on the notifying thread while the event's own lock is held. The capture flag is
// changed by the thread of the user's gesture; the changed flag is atomic, so the audio thread may clear it
// without taking the value lock.
template <class T, class Info, class InfoClass>
class TMTCaptureFactoryBase : public virtual DataModel::TICaptureObjectFactory<T, Info>, public virtual Core::ILock
{
public:
    typedef typename Core::TIConstValueFactory<T>::Copy Copy;

    TMTCaptureFactoryBase() : m_pValueLock(nullptr), m_Captured(false), m_Changed(true) {}
    // Notifies nothing; listeners still registered are forgotten, not deleted.
    ~TMTCaptureFactoryBase() override {}

    TMTCaptureFactoryBase(const TMTCaptureFactoryBase&) = delete;
    TMTCaptureFactoryBase& operator=(const TMTCaptureFactoryBase&) = delete;

    // A new copy of the current value that the caller owns (a new[] text, or a clone), taken under the value lock.
    virtual Copy CreateValue() const = 0;
    // The value factory's copy operation: CreateValue.
    Copy GetValue() const override { return CreateValue(); }

    Core::IEventProvider& GetValueChangedEvent() override { return m_ValueChangedEvent; }
    const Info& GetInfo() const override { return m_Info; }
    const Info& GetInfo() override { return m_Info; }

    // The shared value lock; nothing while none is set. May block.
    void Lock() override
    {
        if (m_pValueLock)
            m_pValueLock->Lock();
    }
    void Unlock() override
    {
        if (m_pValueLock)
            m_pValueLock->Unlock();
    }

    // If not captured: sets the flag, then notifies the capture-begun event (may wait for the event's lock).
    void BeginCapture() override
    {
        if (m_Captured.load())
            return;
        m_Captured.store(true);
        m_BeginCaptureEvent.Notify();
    }
    // If captured: clears the flag, then notifies the capture-ended event.
    void EndCapture() override
    {
        if (!m_Captured.load())
            return;
        m_Captured.store(false);
        m_EndCaptureEvent.Notify();
    }
    bool IsCaptured() const override { return m_Captured.load(); }
    Core::IEventProvider& GetBeginCaptureEvent() override { return m_BeginCaptureEvent; }
    Core::IEventProvider& GetEndCaptureEvent() override { return m_EndCaptureEvent; }

    // The changed flag: set whenever the value is replaced, cleared by the owner once it has passed the change on.
    bool IsChanged() const { return m_Changed.load(); }
    void ClearChanged() { m_Changed.store(false); }

    // Owner only, before the factory is shared.
    InfoClass& GetDescriptor() { return m_Info; }
    void SetValueLock(System::CCriticalSection* lock) { m_pValueLock = lock; }

    // The audio thread's form of Lock: true when the value lock was taken without waiting (or when there is
    // none), and Unlock then gives it back; false at once when another thread holds it.
    bool TryLock() { return !m_pValueLock || m_pValueLock->TryLock(); }

protected:
    void SetChanged() { m_Changed.store(true); }

    System::CMTEventProvider m_ValueChangedEvent;

private:
    InfoClass m_Info;
    System::CCriticalSection* m_pValueLock;
    System::CMTEventProvider m_BeginCaptureEvent;
    System::CMTEventProvider m_EndCaptureEvent;
    std::atomic<bool> m_Captured;
    std::atomic<bool> m_Changed;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
