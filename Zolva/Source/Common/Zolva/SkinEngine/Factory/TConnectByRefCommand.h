#pragma once

#include "Zolva/DataModel/TMemberFunctionCaller.h"
#include "Zolva/SkinEngine/Factory/CConnectCommand.h"
#include "Zolva/SkinEngine/Objects/TGetModelObject.h"

namespace Zolva {
namespace AppEngine {

// The deferred connection that hands the object found as an I& to a member of the target T (an animator's or a
// derived curve's source, a URL command's argument). The member may belong to a base of T and may return
// anything; its result is ignored. The target is not owned.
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

private:
    T* m_pTarget;
    DataModel::TMemberFunctionCaller<T, void, I&> m_Member;
    I* m_pConnected = nullptr;
};

} // namespace AppEngine
} // namespace Zolva
