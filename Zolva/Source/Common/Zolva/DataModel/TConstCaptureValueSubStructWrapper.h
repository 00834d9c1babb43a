#pragma once

#include "Zolva/DataModel/TConstCaptureValueWrapper.h"
#include "Zolva/DataModel/TStructMemberGetter.h"

namespace Zolva {
namespace DataModel {

// A read-only capture object whose value is one member of a structure that the source returns by value: the
// structure getter is a member function of S (or of a base of S) returning Struct, the member getter a const
// member function of Struct returning Member (an integer of C2DSize, C2DPoint or C2DVector for the layout
// properties). Everything else - descriptor, the relays of the source's value-changed, begin-capture and
// end-capture events, Disconnect, threading and ownership - is TConstCaptureValueWrapper's, whose getter stays
// unset.
//
// Every read calls both getters; nothing is cached. Without a source (or once disconnected), or with a getter
// unset, a read gives the descriptor's default.
template <class S, class InfoInterface, class Info, class Struct, class Member,
          class EventProvider = Core::CEventProvider>
class TConstCaptureValueSubStructWrapper
    : public TConstCaptureValueWrapper<S, InfoInterface, Info, Member, EventProvider>
{
    typedef TConstCaptureValueWrapper<S, InfoInterface, Info, Member, EventProvider> Base;

public:
    typedef typename Base::Conversion Conversion;
    typedef typename Base::ValueType ValueType;

    // Any pointer may be null. The relays are subscribed as by TConstCaptureValueWrapper.
    template <class StructGetter, class MemberGetter>
    TConstCaptureValueSubStructWrapper(S* source, StructGetter structGetter, MemberGetter memberGetter,
                                       EventProvider* sourceValueChanged = nullptr,
                                       EventProvider* sourceBeginCapture = nullptr,
                                       EventProvider* sourceEndCapture = nullptr)
        : Base(source, nullptr, sourceValueChanged, sourceBeginCapture, sourceEndCapture),
          m_MemberGetter(structGetter, memberGetter)
    {
    }

    ~TConstCaptureValueSubStructWrapper() override {}

    ValueType GetValue() const override
    {
        if (!this->m_pSource || !m_MemberGetter.IsSet())
            return this->m_Info.GetDefaultValue();
        return Conversion::ToValue(m_MemberGetter.Call(*this->m_pSource));
    }

private:
    TStructMemberGetter<S, Struct, Member> m_MemberGetter;
};

} // namespace DataModel
} // namespace Zolva
