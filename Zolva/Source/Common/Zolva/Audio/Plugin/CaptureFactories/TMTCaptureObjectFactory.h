#pragma once

#include "Zolva/Audio/Plugin/CaptureFactories/TCaptureFactoryValue.h"
#include "Zolva/Audio/Plugin/CaptureFactories/TMTCaptureFactoryBase.h"
#include "Zolva/Core/Core/CAutoLock.h"

#include <atomic>
#include <type_traits>

namespace Zolva {
namespace Audio {
namespace Plugin {

// The output factory of one output string, curve, surface or custom property of a DSP core: it publishes the
// value that the audio thread produces to readers on other threads. T is the value type (const char*, or a const
// reference to Math::IFunction, Math::IBinaryFunction or DataModel::Objects::IDynamicPropertyValue), Info the
// read descriptor interface and InfoClass the descriptor class held.
//
// The audio thread publishes by reference (SetValueReference, under the value lock): the factory then borrows the
// DSP core's own object and never frees it. Readers copy it on their own threads with CreateValue, under the same
// lock, so they never see it while the DSP core rewrites it. A SetValue from a reader's side stores an owned copy
// until the next publication; an owned value is freed when replaced and with the factory.
//
// Threads: CreateValue and SetValue take the value lock (they may block) and are not for the audio thread.
// SetValueReference is the owner's, with the value lock held. Value-changed notifications run outside the value
// lock on the thread that set or published the value; the audio thread uses TryNotifyValueChanged, which never
// waits: a notification that cannot run at once (another thread is adding, removing or notifying listeners) stays
// pending and is made by the owner's next publication pass (see TConstMTCaptureObjectFactories).
//
// Default-constructed factories hold no value (null text, no object), no value lock and an empty descriptor; the
// collection gives each one a descriptor, a value and the lock before sharing it. Not copyable.
template <class T, class Info, class InfoClass>
class TMTCaptureObjectFactory : public TMTCaptureFactoryBase<T, Info, InfoClass>
{
    typedef TCaptureFactoryValue<T> Kind;
    typedef typename Kind::Pointer Pointer;
    static constexpr bool IsText = std::is_same<T, const char*>::value;

public:
    typedef typename TMTCaptureFactoryBase<T, Info, InfoClass>::Copy Copy;

    TMTCaptureObjectFactory() : m_pValue(nullptr), m_Owned(false), m_NotificationPending(false) {}
    // Frees an owned value; a borrowed one is left to its owner.
    ~TMTCaptureObjectFactory() override { FreeOwned(); }

    // Under the value lock: a new[] copy of the text (null for a null text) or a clone of the object (null when
    // the factory holds none). The caller owns the result.
    Copy CreateValue() const override
    {
        Core::CAutoLock lock(const_cast<TMTCaptureObjectFactory&>(*this));
        if (!m_pValue)
            return nullptr;
        return Kind::CreateCopy(Kind::FromPointer(m_pValue));
    }

    // Under the value lock: a text that differs from the stored one (two nulls are equal, a null and a text
    // differ) is stored as an owned copy; an object is always stored as an owned clone. The changed flag is set in
    // both cases. Then, outside the lock, the value-changed event is notified, also for an equal text.
    void SetValue(T value) override
    {
        {
            Core::CAutoLock lock(*this);
            const Pointer pointer = Kind::ToPointer(value);
            if (!IsText || !Kind::AreEqual(m_pValue, pointer))
            {
                const Pointer copy = Kind::CreateCopy(value);
                if (m_Owned && m_pValue != copy)
                    Kind::Free(m_pValue);
                m_pValue = copy;
                m_Owned = true;
            }
            this->SetChanged();
        }
        NotifyValueChanged();
    }

    // Owner only, with the value lock held (the collection constructor, the publication). Borrows the value: an
    // owned value that is another object is freed; the factory never frees the new one. Sets the changed flag;
    // notifies nothing. Neither allocates nor blocks.
    void SetValueReference(T value)
    {
        const Pointer pointer = Kind::ToPointer(value);
        if (m_Owned && m_pValue != pointer)
            Kind::Free(m_pValue);
        m_pValue = pointer;
        m_Owned = false;
        this->SetChanged();
    }

    // Notifies the value-changed event, waiting for its lock if need be; clears a pending notification.
    void NotifyValueChanged()
    {
        m_NotificationPending.store(false);
        this->m_ValueChangedEvent.Notify();
    }

    // The audio thread's notification: notifies when the event's lock can be taken at once and answers true;
    // otherwise keeps the notification pending and answers false. Never waits or allocates.
    bool TryNotifyValueChanged()
    {
        if (this->m_ValueChangedEvent.TryNotify())
        {
            m_NotificationPending.store(false);
            return true;
        }
        m_NotificationPending.store(true);
        return false;
    }

    bool IsNotificationPending() const { return m_NotificationPending.load(); }

    // The held value itself (null when none); owner only, with the value lock held or no publication running.
    Pointer GetValuePointer() const { return m_pValue; }

private:
    void FreeOwned()
    {
        if (m_Owned)
            Kind::Free(m_pValue);
        m_pValue = nullptr;
        m_Owned = false;
    }

    // Guarded by the value lock.
    Pointer m_pValue;
    bool m_Owned;
    std::atomic<bool> m_NotificationPending;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
