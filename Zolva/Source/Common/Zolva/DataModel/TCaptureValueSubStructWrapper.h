#pragma once

#include "Zolva/DataModel/TCaptureValueWrapper.h"
#include "Zolva/DataModel/TStructMemberGetter.h"

namespace Zolva {
namespace DataModel {

// The writable form of TConstCaptureValueSubStructWrapper: a capture object over one member of a structure that
// the source returns by value and takes back whole. A write reads the structure through the structure getter,
// sets the member through the member setter (a member function of Struct taking SetType, the written value
// converted as by TValueWrapperConversion: an int truncates toward zero) and hands the structure to the
// structure setter (a member function of S taking const Struct&); the other members go back unchanged.
//
// Notification, gestures (the optional begin-edit and end-edit members of S with the source's capture events),
// Disconnect, threading and ownership are TCaptureValueWrapper's, whose own getter and setter stay unset: without
// a source value-changed event every write notifies the wrapper's own event, also when the source is gone or
// nothing changed. Nothing is clamped to the descriptor's range.
template <class S, class InfoInterface, class Info, class Struct, class Member,
          class SetType = typename TValueWrapperConversion<Member>::DefaultSetType,
          class EventProvider = Core::CEventProvider>
class TCaptureValueSubStructWrapper
    : public TCaptureValueWrapper<S, InfoInterface, Info, Member, SetType, EventProvider>
{
    typedef TCaptureValueWrapper<S, InfoInterface, Info, Member, SetType, EventProvider> Base;

public:
    typedef typename Base::Conversion Conversion;
    typedef typename Base::ValueType ValueType;

    // Any pointer may be null; pass nullptr for an absent edit member or event.
    template <class StructGetter, class StructSetter, class MemberGetter, class MemberSetter, class BeginEdit,
              class EndEdit>
    TCaptureValueSubStructWrapper(S* source, StructGetter structGetter, StructSetter structSetter,
                                  MemberGetter memberGetter, MemberSetter memberSetter, BeginEdit beginEdit,
                                  EndEdit endEdit, EventProvider* sourceValueChanged = nullptr,
                                  EventProvider* sourceBeginCapture = nullptr,
                                  EventProvider* sourceEndCapture = nullptr)
        : Base(source, nullptr, nullptr, beginEdit, endEdit, sourceValueChanged, sourceBeginCapture,
               sourceEndCapture),
          m_MemberGetter(structGetter, memberGetter), m_StructSetter(structSetter), m_MemberSetter(memberSetter)
    {
    }

    ~TCaptureValueSubStructWrapper() override {}

    ValueType GetValue() const override
    {
        if (!this->m_pSource || !m_MemberGetter.IsSet())
            return this->m_Info.GetDefaultValue();
        return Conversion::ToValue(m_MemberGetter.Call(*this->m_pSource));
    }

    void SetValue(ValueType value) override
    {
        if (this->m_pSource && m_MemberGetter.IsStructGetterSet() && m_StructSetter.IsSet() &&
            m_MemberSetter.IsSet())
        {
            Struct structure = m_MemberGetter.GetStruct(*this->m_pSource);
            m_MemberSetter.Call(structure, Conversion::template ToSetValue<SetType>(value));
            m_StructSetter.Call(*this->m_pSource, structure);
        }
        if (!this->m_pSourceValueChanged)
            this->m_ValueChangedEvent.Notify();
    }

private:
    TStructMemberGetter<S, Struct, Member> m_MemberGetter;
    TMemberFunctionCaller<S, void, const Struct&> m_StructSetter;
    TMemberFunctionCaller<Struct, void, SetType> m_MemberSetter;
};

} // namespace DataModel
} // namespace Zolva
