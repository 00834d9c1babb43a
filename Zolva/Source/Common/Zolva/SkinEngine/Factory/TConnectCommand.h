#pragma once

#include "Zolva/DataModel/TMemberFunctionCaller.h"
#include "Zolva/SkinEngine/Factory/TConnectTargetCommand.h"

namespace Zolva {
namespace AppEngine {

// The deferred connection that hands the object found as an I* to a member of the target T (a link's input or
// output setter, a trigger's action or event). The member may belong to a base of T and may return anything; its
// result is ignored. The target is not owned and must outlive the command's execution.
//
// Its release hands the member the release object (null unless set): a link end becomes none, a trigger loses its
// event or action, a derived value goes back to its placeholder. A target that collects what it is given (a
// multi-link's inputs) names a release member instead, which receives the object that was connected.
template <class T, class I>
class TConnectCommand : public TConnectTargetCommand<T, I>
{
    typedef TConnectTargetCommand<T, I> Base;

public:
    template <class M>
    TConnectCommand(ISkinDynamicObjectsDictionary& dictionary, T* target, M member, const char* id)
        : Base(dictionary, target, id, nullptr), m_Member(member)
    {
    }

    // What the member receives on release (not owned; null by default).
    void SetReleaseObject(I* object) { m_pReleaseObject = object; }
    // A member of T (or of a base) that takes the connected object back; it replaces the release object.
    template <class M>
    void SetReleaseMember(M member)
    {
        m_ReleaseMember = DataModel::TMemberFunctionCaller<T, void, I*>(member);
    }

protected:
    void Connect(I& object) override { m_Member.Call(*this->GetTarget(), &object); }
    void ReleaseConnection() override
    {
        if (m_ReleaseMember.IsSet())
            m_ReleaseMember.Call(*this->GetTarget(), this->GetConnectedObject());
        else
            m_Member.Call(*this->GetTarget(), m_pReleaseObject);
    }

private:
    DataModel::TMemberFunctionCaller<T, void, I*> m_Member;
    DataModel::TMemberFunctionCaller<T, void, I*> m_ReleaseMember;
    I* m_pReleaseObject = nullptr;
};

} // namespace AppEngine
} // namespace Zolva
