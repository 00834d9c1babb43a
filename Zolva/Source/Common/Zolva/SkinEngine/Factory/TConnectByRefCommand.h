#pragma once

#include "Zolva/DataModel/TMemberFunctionCaller.h"
#include "Zolva/SkinEngine/Factory/CConnectCommand.h"
#include "Zolva/SkinEngine/Objects/TGetModelObject.h"

namespace Zolva {
namespace AppEngine {

// The deferred connection that hands the object found as an I& to a member of the target T (an animator's or a
// derived curve's source, a URL command's argument). The member may belong to a base of T and may return
// anything; its result is ignored. The target is not owned.
//
// Its release hands the member the release object when one is set (a placeholder), and does nothing otherwise;
// SetRelease gives it another one (an animator's Disconnect).
template <class T, class I>
class TConnectByRefCommand : public CConnectCommand
{
public:
    template <class M>
    TConnectByRefCommand(ISkinDynamicObjectsDictionary& dictionary, T* target, M member, const char* id)
        : CConnectCommand(dictionary, id, nullptr), m_pTarget(target), m_Member(member)
    {
    }

    bool Execute() override
    {
        I* object = TGetModelObject<I>(GetDictionary(), GetId(), true);
        if (!object)
            return false;
        m_Member.Call(*m_pTarget, *object);
        m_pConnected = object;
        SetConnected();
        return true;
    }

    T* GetTarget() const { return m_pTarget; }
    // The object handed to the target, or null before a successful Execute.
    I* GetConnectedObject() const { return m_pConnected; }
    const void* GetTargetAddress() const override { return m_pTarget; }

    // What the member receives on release (not owned).
    void SetReleaseObject(I& object) { m_pReleaseObject = &object; }

protected:
    void ReleaseConnection() override
    {
        if (m_pReleaseObject)
            m_Member.Call(*m_pTarget, *m_pReleaseObject);
    }

private:
    T* m_pTarget;
    DataModel::TMemberFunctionCaller<T, void, I&> m_Member;
    I* m_pConnected = nullptr;
    I* m_pReleaseObject = nullptr;
};

} // namespace AppEngine
} // namespace Zolva
