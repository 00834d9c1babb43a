#pragma once

#include "Zolva/DataModel/TConstCaptureValueWrapper.h"
#include "Zolva/DataModel/TICaptureObjectWrapper.h"

namespace Zolva {
namespace DataModel {

// Publishes one property of an arbitrary object as a writable capture object: the read side of
// TConstCaptureValueWrapper, plus SetValue, which calls a setter of the source with the value converted to
// SetType (TValueWrapperConversion), and BeginCapture / EndCapture, which call the source's optional edit
// brackets. SetType equals G, except int for an enumeration G. The setter takes one SetType argument; setter and
// edit brackets are member functions of S or of a base of S, and their results are ignored.
//
// The wrapper neither clamps a written value to the descriptor's range nor compares it with the present one.
// When the source has a value-changed event, the wrapper relies on it to report writes; otherwise (and once
// disconnected) it notifies its own value-changed event on every SetValue. When the source has a capture event
// and the matching edit bracket, that event reports the gesture; otherwise the wrapper keeps the captured flag
// itself, as a flag, not a count. Threading and ownership as for TConstCaptureValueWrapper.
template <class S, class InfoInterface, class Info, class G,
          class SetType = typename TValueWrapperConversion<G>::DefaultSetType,
          class EventProvider = Core::CEventProvider>
class TCaptureValueWrapper
    : public TConstCaptureValueWrapper<S, InfoInterface, Info, G, EventProvider>,
      public virtual TICaptureObjectWrapper<typename TValueWrapperConversion<G>::ValueType, InfoInterface>
{
    typedef TConstCaptureValueWrapper<S, InfoInterface, Info, G, EventProvider> Base;

public:
    typedef typename Base::Conversion Conversion;
    typedef typename Base::ValueType ValueType;

    // Any pointer may be null: a null begin-edit or end-edit means that the source has no such operation. Pass
    // nullptr (or a null member-function pointer) for an absent operation.
    template <class Getter, class Setter, class BeginEdit, class EndEdit>
    TCaptureValueWrapper(S* source, Getter getter, Setter setter, BeginEdit beginEdit, EndEdit endEdit,
                         EventProvider* sourceValueChanged = nullptr, EventProvider* sourceBeginCapture = nullptr,
                         EventProvider* sourceEndCapture = nullptr)
        : Base(source, getter, sourceValueChanged, sourceBeginCapture, sourceEndCapture), m_Setter(setter),
          m_BeginEdit(beginEdit), m_EndEdit(endEdit)
    {
    }

    ~TCaptureValueWrapper() override {}

    // Calls the setter with the converted value when there is a source; then notifies the own value-changed
    // event unless the source has a value-changed event (whose relay reports the change, if the source
    // notifies).
    void SetValue(ValueType value) override
    {
        if (this->m_pSource && m_Setter.IsSet())
            m_Setter.Call(*this->m_pSource, Conversion::template ToSetValue<SetType>(value));
        if (!this->m_pSourceValueChanged)
            this->m_ValueChangedEvent.Notify();
    }

    // Calls begin-edit on the source when both exist. When the source has a begin-capture event and begin-edit
    // exists, that event's relay sets the flag and notifies; otherwise the wrapper sets the flag and notifies
    // its begin-capture event, unless the flag is already set.
    void BeginCapture() override
    {
        const bool edits = m_BeginEdit.IsSet();
        if (edits && this->m_pSource)
            m_BeginEdit.Call(*this->m_pSource);
        if (edits && this->m_pSourceBeginCapture)
            return;
        if (this->SetCapturedFlag(true))
            this->NotifyCaptureEvent(true);
    }

    // As BeginCapture with end-edit, the end-capture event and the flag cleared.
    void EndCapture() override
    {
        const bool edits = m_EndEdit.IsSet();
        if (edits && this->m_pSource)
            m_EndEdit.Call(*this->m_pSource);
        if (edits && this->m_pSourceEndCapture)
            return;
        if (this->SetCapturedFlag(false))
            this->NotifyCaptureEvent(false);
    }

private:
    TMemberFunctionCaller<S, void, SetType> m_Setter;
    TMemberFunctionCaller<S, void> m_BeginEdit;
    TMemberFunctionCaller<S, void> m_EndEdit;
};

} // namespace DataModel
} // namespace Zolva
