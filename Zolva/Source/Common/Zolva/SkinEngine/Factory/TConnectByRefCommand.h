#pragma once

#include "Zolva/DataModel/TMemberFunctionCaller.h"
#include "Zolva/SkinEngine/Factory/TConnectTargetCommand.h"

namespace Zolva {
namespace AppEngine {

// The deferred connection that hands the object found as an I& to a member of the target T (an animator's or a
// derived curve's source, a URL command's argument). The member may belong to a base of T and may return
// anything; its result is ignored. The target is not owned.
//
// Its release hands the member the release object when one is set (a placeholder), and does nothing otherwise;
// SetRelease gives it another one (an animator's Disconnect).
template <class T, class I>
class TConnectByRefCommand : public TConnectTargetCommand<T, I>
{
    typedef TConnectTargetCommand<T, I> Base;

public:
    template <class M>
    TConnectByRefCommand(ISkinDynamicObjectsDictionary& dictionary, T* target, M member, const char* id)
        : Base(dictionary, target, id, nullptr), m_Member(member)
    {
    }

    // What the member receives on release (not owned).
    void SetReleaseObject(I& object) { m_pReleaseObject = &object; }

protected:
    void Connect(I& object) override { m_Member.Call(*this->GetTarget(), object); }
    void ReleaseConnection() override
    {
        if (m_pReleaseObject)
            m_Member.Call(*this->GetTarget(), *m_pReleaseObject);
    }

private:
    DataModel::TMemberFunctionCaller<T, void, I&> m_Member;
    I* m_pReleaseObject = nullptr;
};

} // namespace AppEngine
} // namespace Zolva
