#pragma once

#include "Zolva/SkinEngine/Factory/CConnectCommand.h"

namespace Zolva {
namespace AppEngine {

class CSkinModelFactory;
class ICustomAction;

// The link step of an action of a registered type: Execute connects the action to the model through the link view,
// with the model factory's log as the action's log for that call only, and answers what Connect answered. It
// binds no id of its own (the action keeps what it found until the model disconnects it). Neither the factory nor
// the action is owned; made and run on the thread that loads the model.
class CCustomActionConnect : public CConnectCommand
{
public:
    CCustomActionConnect(CSkinModelFactory& factory, ICustomAction& action);

    bool Execute() override;
    const void* GetTargetAddress() const override { return m_pAction; }

private:
    CSkinModelFactory* m_pFactory;
    ICustomAction* m_pAction;
};

} // namespace AppEngine
} // namespace Zolva
