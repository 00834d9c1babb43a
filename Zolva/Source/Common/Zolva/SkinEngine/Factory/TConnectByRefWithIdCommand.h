#pragma once

#include "Zolva/DataModel/TMemberFunctionCaller.h"
#include "Zolva/SkinEngine/Factory/TConnectTargetCommand.h"

namespace Zolva {
namespace AppEngine {

// The deferred connection that hands a name and the object found as an I& to a member of the target T: the alias
// when one was given, otherwise the id (a formula's placeholder, a group member, a FOREACH source collection).
// The member may belong to a base of T and may return anything; its result is ignored. The target is not owned.
//
// Its release hands the member the name and the release object when one is set (a formula name returns to its
// placeholder), or calls the release member with the name (a group drops the member, a FOREACH leaves the source);
// without either it does nothing.
template <class T, class I>
class TConnectByRefWithIdCommand : public TConnectTargetCommand<T, I>
{
    typedef TConnectTargetCommand<T, I> Base;

public:
    template <class M>
    TConnectByRefWithIdCommand(ISkinDynamicObjectsDictionary& dictionary, T* target, M member, const char* id,
                               const char* alias = nullptr)
        : Base(dictionary, target, id, alias), m_Member(member)
    {
    }

    // What the member receives with the name on release (not owned).
    void SetReleaseObject(I& object) { m_pReleaseObject = &object; }
    // A member of T (or of a base) that takes the name back; it replaces the release object.
    template <class M>
    void SetReleaseMember(M member)
    {
        m_ReleaseMember = DataModel::TMemberFunctionCaller<T, void, const char*>(member);
    }

protected:
    void Connect(I& object) override { m_Member.Call(*this->GetTarget(), this->GetName(), object); }
    void ReleaseConnection() override
    {
        if (m_ReleaseMember.IsSet())
            m_ReleaseMember.Call(*this->GetTarget(), this->GetName());
        else if (m_pReleaseObject)
            m_Member.Call(*this->GetTarget(), this->GetName(), *m_pReleaseObject);
    }

private:
    DataModel::TMemberFunctionCaller<T, void, const char*, I&> m_Member;
    DataModel::TMemberFunctionCaller<T, void, const char*> m_ReleaseMember;
    I* m_pReleaseObject = nullptr;
};

} // namespace AppEngine
} // namespace Zolva
