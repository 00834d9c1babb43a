#pragma once

#include "Zolva/DataModel/TMemberFunctionCaller.h"

namespace Zolva {
namespace DataModel {

// Reads one member of a structure that an object returns by value: a getter of S returning Struct, and a const
// getter of Struct returning Member (C2DSize::GetWidth, C2DPoint::GetX ...). Either may be unset (constructed
// from nullptr), and then the pair is unset. Allocates nothing; any thread that may call the getters.
template <class S, class Struct, class Member>
class TStructMemberGetter
{
public:
    template <class StructGetter, class MemberGetter>
    TStructMemberGetter(StructGetter structGetter, MemberGetter memberGetter)
        : m_StructGetter(structGetter), m_MemberGetter(memberGetter)
    {
    }

    bool IsSet() const { return m_StructGetter.IsSet() && m_MemberGetter.IsSet(); }
    bool IsStructGetterSet() const { return m_StructGetter.IsSet(); }

    // The whole structure, as the object returns it; the structure getter must be set.
    Struct GetStruct(S& source) const { return m_StructGetter.Call(source); }
    // The member of the structure the object returns now; both getters must be set.
    Member Call(S& source) const
    {
        Struct value = m_StructGetter.Call(source);
        return m_MemberGetter.Call(value);
    }

private:
    TMemberFunctionCaller<S, Struct> m_StructGetter;
    TMemberFunctionCaller<Struct, Member> m_MemberGetter;
};

} // namespace DataModel
} // namespace Zolva
