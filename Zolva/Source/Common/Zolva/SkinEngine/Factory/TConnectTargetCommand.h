#pragma once

#include "Zolva/SkinEngine/Factory/CConnectCommand.h"
#include "Zolva/SkinEngine/Objects/TGetModelObject.h"

namespace Zolva {
namespace AppEngine {

// The frame of the deferred connections that hand the object found under their id, as an I, to a target T: the
// lookup (a missing id or a wrong kind is reported by the dictionary and answers false), the check of the object
// found (CanConnect), the hand-over (Connect) and the record of what was connected. The target is not owned and
// must outlive the command's execution.
template <class T, class I>
class TConnectTargetCommand : public CConnectCommand
{
public:
    bool Execute() override
    {
        I* object = TGetModelObject<I>(GetDictionary(), GetId(), true);
        if (!object || !CanConnect(*object))
            return false;
        Connect(*object);
        m_pConnected = object;
        SetConnected();
        return true;
    }

    T* GetTarget() const { return m_pTarget; }
    // The object handed to the target, or null before a successful Execute.
    I* GetConnectedObject() const { return m_pConnected; }
    const void* GetTargetAddress() const override { return m_pTarget; }

protected:
    TConnectTargetCommand(ISkinDynamicObjectsDictionary& dictionary, T* target, const char* id, const char* alias)
        : CConnectCommand(dictionary, id, alias), m_pTarget(target)
    {
    }

    // Whether the object found may be handed to the target; a refusal is reported here and the command answers
    // false. Every object may be here.
    virtual bool CanConnect(I&) { return true; }
    // Hands the object found to the target.
    virtual void Connect(I& object) = 0;

private:
    T* m_pTarget;
    I* m_pConnected = nullptr;
};

} // namespace AppEngine
} // namespace Zolva
