#pragma once

#include "Zolva/Core/Core/Capture/CCapture.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"

#include <type_traits>
#include <utility>

namespace Zolva {
namespace DataModel {
namespace Objects {

// The common body of the read-only live objects (CConstCaptureCurve, CConstCaptureSurface, CConstCaptureString,
// CConstCaptureCustomProperty): the capture object interface I implemented over an embedded descriptor of class
// InfoClass, a held value of type Holder and the value-changed event, with the capture protocol of Core::CCapture.
// The captured flag stays false unless a derived class captures (BeginCapture and EndCapture are protected here;
// the writable classes publish them). Not synchronised: used on its owner's thread. Not copyable.
template <class I, class InfoClass, class Holder>
class TConstCaptureObjectBase : public virtual I, protected Core::CCapture
{
public:
    // The descriptor interface of I (IConstCurveInfo, ...).
    typedef std::remove_reference_t<decltype(std::declval<I&>().GetInfo())> Info;

    using Core::CCapture::GetBeginCaptureEvent;
    using Core::CCapture::GetEndCaptureEvent;
    using Core::CCapture::IsCaptured;

    Core::IEventProvider& GetValueChangedEvent() override { return m_ValueChangedEvent; }
    Info& GetInfo() const override { return m_Info; }
    Info& GetInfo() override { return m_Info; }

protected:
    // The held value is made from the arguments; the descriptor is default-made.
    template <class... A>
    explicit TConstCaptureObjectBase(A&&... value) : m_Value(std::forward<A>(value)...)
    {
    }
    // Notifies nothing; listeners still registered are forgotten, not deleted.
    ~TConstCaptureObjectBase() override {}

    // For holders of owned clones: holds a clone of the value, taken before the held value is released (so it may
    // be the held one), and notifies the value-changed event, always (there is no equality test). A value whose
    // Clone gives null is ignored.
    template <class V>
    void SetClone(const V& value)
    {
        auto* clone = value.Clone();
        if (!clone)
            return;
        m_Value.Set(clone, true);
        m_ValueChangedEvent.Notify();
    }

    InfoClass m_Info;
    Holder m_Value;
    Core::CEventProvider m_ValueChangedEvent;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
