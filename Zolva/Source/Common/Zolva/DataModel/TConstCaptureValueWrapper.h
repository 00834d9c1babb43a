#pragma once

#include "Zolva/Core/Core/Capture/CCapture.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/DataModel/TIConstCaptureObjectWrapper.h"
#include "Zolva/DataModel/TMemberFunctionCaller.h"
#include "Zolva/DataModel/TValueWrapperConversion.h"

namespace Zolva {
namespace DataModel {

// Publishes one property of an arbitrary object as a read-only capture object: its value is what a getter of
// the source returns (as double for a parameter, unchanged for text), and its events pass on the source's
// value-changed, begin-capture and end-capture events. The wrapper carries its own descriptor (Info, a
// CParamInfo or CStringInfo), which creators fill through GetDescriptor, and its own three events.
//
// - S: the source's class; the getter is a member function of S or of a base of S taking no arguments and
//   returning G (const or not).
// - InfoInterface / Info: the descriptor interface and class (IConstParamInfo / CParamInfo, or for text
//   IConstStringInfo / CStringInfo).
// - G: bool, an integer type, float, double, an enumeration, or const char* for text (TValueWrapperConversion).
// - EventProvider: the declared type of the source's events (CEventProvider, System::CMTEventProvider, or
//   IEventProvider itself); the wrapper only adds and removes its relays through IEventProvider.
//
// The wrapper keeps no copy of the value: every read calls the getter, and notifications come only from the
// source's value-changed event. It never owns or deletes the source or its events; they must outlive the
// wrapper unless it is disconnected first. Disconnect detaches it for good: it then reads the descriptor's
// default and its captured flag is cleared. The captured flag follows the source's capture events; flag and capture
// events are the protocol of Core::CCapture.
//
// No lock and no thread of its own: each operation runs on its caller's thread, each relay on the thread that
// notifies the source event (under that provider's lock for a CMTEventProvider), and the wrapper's own events
// are plain CEventProviders, so one wrapper must not be called from two threads at once. Nothing allocates after
// construction. Not copyable.
template <class S, class InfoInterface, class Info, class G, class EventProvider = Core::CEventProvider>
class TConstCaptureValueWrapper
    : public virtual TIConstCaptureObjectWrapper<typename TValueWrapperConversion<G>::ValueType, InfoInterface>,
      protected Core::CCapture
{
public:
    typedef TValueWrapperConversion<G> Conversion;
    typedef typename Conversion::ValueType ValueType;

    // Any pointer may be null; a null event is not listened to. The descriptor starts as a real-valued
    // parameter with range and default 0 and empty texts (or an empty string descriptor). Subscribes the begin,
    // end and value relays to the source's events, in that order.
    template <class Getter>
    TConstCaptureValueWrapper(S* source, Getter getter, EventProvider* sourceValueChanged = nullptr,
                              EventProvider* sourceBeginCapture = nullptr, EventProvider* sourceEndCapture = nullptr)
        : m_pSource(source), m_Getter(getter), m_pSourceBeginCapture(sourceBeginCapture),
          m_pSourceEndCapture(sourceEndCapture), m_pSourceValueChanged(sourceValueChanged),
          m_ValueRelay(this, &TConstCaptureValueWrapper::OnSourceValueChanged),
          m_BeginRelay(this, &TConstCaptureValueWrapper::OnSourceBeginCapture),
          m_EndRelay(this, &TConstCaptureValueWrapper::OnSourceEndCapture)
    {
        if (m_pSourceBeginCapture)
            AsEvent(m_pSourceBeginCapture).AddListener(&m_BeginRelay);
        if (m_pSourceEndCapture)
            AsEvent(m_pSourceEndCapture).AddListener(&m_EndRelay);
        if (m_pSourceValueChanged)
            AsEvent(m_pSourceValueChanged).AddListener(&m_ValueRelay);
    }

    // Removes the relays, forgets the source and its events and clears the captured flag, notifying nothing (not
    // even the end of a gesture in progress). The wrapper's own events and their listeners stay. A second call
    // only clears the flag again.
    void Disconnect() override
    {
        RemoveRelays();
        m_pSource = nullptr;
        m_pSourceBeginCapture = nullptr;
        m_pSourceEndCapture = nullptr;
        m_pSourceValueChanged = nullptr;
        SetCapturedFlag(false);
    }

    // Removes the relays from the source events still set and notifies nothing; the source is untouched, and
    // listeners on the wrapper's own events are not deleted.
    ~TConstCaptureValueWrapper() override { RemoveRelays(); }

    TConstCaptureValueWrapper(const TConstCaptureValueWrapper&) = delete;
    TConstCaptureValueWrapper& operator=(const TConstCaptureValueWrapper&) = delete;

    const InfoInterface& GetInfo() const override { return m_Info; }
    const InfoInterface& GetInfo() override { return m_Info; }

    // The getter's result, converted; the descriptor's default value once disconnected or without source.
    ValueType GetValue() const override
    {
        if (!m_pSource || !m_Getter.IsSet())
            return m_Info.GetDefaultValue();
        return Conversion::ToValue(m_Getter.Call(*m_pSource));
    }

    Core::IEventProvider& GetValueChangedEvent() override { return m_ValueChangedEvent; }
    using Core::CCapture::GetBeginCaptureEvent;
    using Core::CCapture::GetEndCaptureEvent;
    using Core::CCapture::IsCaptured;

    // The embedded descriptor, for the creator to fill (typically with CopyFrom of a prepared descriptor).
    Info& GetDescriptor() { return m_Info; }
    // The source; null once disconnected.
    S* GetSource() const { return m_pSource; }

protected:
    static Core::IEventProvider& AsEvent(EventProvider* event) { return *event; }

    Info m_Info;
    S* m_pSource;
    TMemberFunctionCaller<S, G> m_Getter;
    EventProvider* m_pSourceBeginCapture;
    EventProvider* m_pSourceEndCapture;
    EventProvider* m_pSourceValueChanged;
    Core::CEventProvider m_ValueChangedEvent;
    Core::TCommand<TConstCaptureValueWrapper> m_ValueRelay;
    Core::TCommand<TConstCaptureValueWrapper> m_BeginRelay;
    Core::TCommand<TConstCaptureValueWrapper> m_EndRelay;

private:
    void RemoveRelays()
    {
        if (m_pSourceBeginCapture)
            AsEvent(m_pSourceBeginCapture).RemoveListener(&m_BeginRelay);
        if (m_pSourceEndCapture)
            AsEvent(m_pSourceEndCapture).RemoveListener(&m_EndRelay);
        if (m_pSourceValueChanged)
            AsEvent(m_pSourceValueChanged).RemoveListener(&m_ValueRelay);
    }

    // Relays: run on the thread that notifies the source event. No comparison is made; the capture relays set
    // or clear the flag and notify even when it already had that state.
    void OnSourceValueChanged() { m_ValueChangedEvent.Notify(); }
    void OnSourceBeginCapture()
    {
        SetCapturedFlag(true);
        NotifyCaptureEvent(true);
    }
    void OnSourceEndCapture()
    {
        SetCapturedFlag(false);
        NotifyCaptureEvent(false);
    }
};

} // namespace DataModel
} // namespace Zolva
