#pragma once

#include "Zolva/DataModel/TMemberFunctionCaller.h"
#include "Zolva/SkinEngine/Factory/CConnectCommand.h"
#include "Zolva/SkinEngine/Objects/TGetModelObject.h"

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
class TConnectByRefWithIdCommand : public CConnectCommand
{
public:
    template <class M>
    TConnectByRefWithIdCommand(ISkinDynamicObjectsDictionary& dictionary, T* target, M member, const char* id,
                               const char* alias = nullptr)
        : CConnectCommand(dictionary, id, alias), m_pTarget(target), m_Member(member)
    {
    }

    bool Execute() override
    {
        I* object = TGetModelObject<I>(GetDictionary(), GetId(), true);
        if (!object || !CanConnect(*object))
            return false;
        m_Member.Call(*m_pTarget, GetName(), *object);
        m_pConnected = object;
        SetConnected();
        return true;
    }

    T* GetTarget() const { return m_pTarget; }
    // The object handed to the target, or null before a successful Execute.
    I* GetConnectedObject() const { return m_pConnected; }
    const void* GetTargetAddress() const override { return m_pTarget; }

    // What the member receives with the name on release (not owned).
    void SetReleaseObject(I& object) { m_pReleaseObject = &object; }
    // A member of T (or of a base) that takes the name back; it replaces the release object.
    template <class M>
    void SetReleaseMember(M member)
    {
        m_ReleaseMember = DataModel::TMemberFunctionCaller<T, void, const char*>(member);
    }

protected:
    // Whether the object found may be handed to the target; a refusal is reported here and the command answers
    // false. Every object may be here.
    virtual bool CanConnect(I&) { return true; }

    void ReleaseConnection() override
    {
        if (m_ReleaseMember.IsSet())
            m_ReleaseMember.Call(*m_pTarget, GetName());
        else if (m_pReleaseObject)
            m_Member.Call(*m_pTarget, GetName(), *m_pReleaseObject);
    }

private:
    T* m_pTarget;
    DataModel::TMemberFunctionCaller<T, void, const char*, I&> m_Member;
    DataModel::TMemberFunctionCaller<T, void, const char*> m_ReleaseMember;
    I* m_pConnected = nullptr;
    I* m_pReleaseObject = nullptr;
};

} // namespace AppEngine
} // namespace Zolva
