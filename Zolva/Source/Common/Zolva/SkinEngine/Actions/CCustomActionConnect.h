#pragma once

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/SkinEngine/Factory/CConnectCommand.h"

#include <vector>

namespace Zolva {
namespace AppEngine {

class CSkinModelFactory;
class ICustomAction;

// The link step of an action of a registered type: Execute connects the action to the model through the link view,
// with the model factory's log as the action's log for that call only, and answers what Connect answered. It has
// no id of its own; the ids the action found objects for are its bound ids, so that when one of them leaves the
// model (a collection item withdrawing its objects) the action gives that object back (ICustomActionRelease) or,
// without that face, is disconnected as a whole, before the object goes. Neither the factory nor the action is
// owned; made and run on the thread that loads the model, released on the thread that owns it.
class CCustomActionConnect : public CConnectCommand
{
public:
    CCustomActionConnect(CSkinModelFactory& factory, ICustomAction& action);

    bool Execute() override;
    const void* GetTargetAddress() const override { return m_pAction; }
    void GetBoundIds(std::vector<const char*>& ids) const override;
    void ReleaseId(const char* id) override;

protected:
    // Disconnects the action.
    void ReleaseConnection() override;

private:
    std::vector<Core::CCharString> m_FoundIds;
    CSkinModelFactory* m_pFactory;
    ICustomAction* m_pAction;
};

} // namespace AppEngine
} // namespace Zolva
