#pragma once

#include "Zolva/DataModel/TConstCaptureObjectTimerProxy.h"
#include "Zolva/DataModel/TICaptureObject.h"
#include "Zolva/DataModel/TICaptureObjectTimerProxy.h"

namespace Zolva {
namespace DataModel {

// The writable timer proxy of a curve, surface, string or custom property: a TConstCaptureObjectTimerProxy that
// passes every write and every gesture straight through to its source, on the caller's thread (the timer
// provider's). A source that other threads also read or write must itself be safe for that.
template <class T, class Info>
class TCaptureObjectTimerProxy
    : public virtual TICaptureObjectTimerProxy<TIConstCaptureObject<T, Info>, TICaptureObject<T, Info>>,
      public TConstCaptureObjectTimerProxy<T, Info>
{
public:
    typedef TICaptureObject<T, Info> WritableSource;

    // As the read-only proxy, over the same object.
    TCaptureObjectTimerProxy(WritableSource& source, System::ITimerProvider& timerProvider)
        : TConstCaptureObjectTimerProxy<T, Info>(source, timerProvider), m_pWritableSource(&source)
    {
    }
    ~TCaptureObjectTimerProxy() override {}

    // Writes the source, drops the change that the write signalled, and takes a new local copy of the value the
    // source now holds, so the proxy never shows a value that the source did not take. Notifies the value-changed
    // event, always (also for an equal value). The value may be the proxy's own copy.
    void SetValue(T value) override
    {
        m_pWritableSource->SetValue(value);
        // A change signalled after this point stays pending; one signalled before is in the copy taken below.
        this->m_ChangePending.store(false);
        this->CopyFromSource();
        this->m_ValueChangedEvent.Notify();
    }

    // Sets the published capture state at once, calls the source, and notifies the begin-capture event when the
    // proxy was not captured. The source's own notification only brings the source flag to the same state.
    void BeginCapture() override
    {
        const bool changed = this->SetCapturedFlag(true);
        m_pWritableSource->BeginCapture();
        if (changed)
            this->NotifyCaptureEvent(true);
    }

    // As BeginCapture for the end of the gesture.
    void EndCapture() override
    {
        const bool changed = this->SetCapturedFlag(false);
        m_pWritableSource->EndCapture();
        if (changed)
            this->NotifyCaptureEvent(false);
    }

private:
    WritableSource* m_pWritableSource;
};

} // namespace DataModel
} // namespace Zolva
