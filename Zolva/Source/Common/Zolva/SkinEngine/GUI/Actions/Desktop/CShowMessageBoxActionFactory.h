#pragma once

#include "Zolva/SkinEngine/Actions/CBaseCustomActionFactory.h"

namespace Zolva {
namespace AppEngine {

// Makes the "DisplayMessageBox" actions: "title", "message", "style" ("none", "info", "error" or "warning",
// exactly; anything else none), "timeout" (decimal seconds; absent or unreadable -1), the labels "button0" to
// "button3" up to the first absent one, their "buttonN_action_id", "close_button" ("button0" to "button3",
// anything else none) and "result_param_id".
class CShowMessageBoxActionFactory : public CBaseCustomActionFactory
{
public:
    ~CShowMessageBoxActionFactory() override {}

    ICustomAction* CreateAction(const Containers::IConstNamedAttributes& attributes) const override;
};

} // namespace AppEngine
} // namespace Zolva
