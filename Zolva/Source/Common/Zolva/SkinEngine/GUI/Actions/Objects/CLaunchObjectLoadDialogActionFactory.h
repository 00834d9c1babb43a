#pragma once

#include "Zolva/SkinEngine/Actions/CBaseCustomActionFactory.h"

namespace Zolva {
namespace AppEngine {

// Makes the "DisplayObjectLoadDialog" actions of "object_id", "applicative_type", "title", "default_path"
// (normalised), "file_types" (absent: "*") and "open_bundles".
class CLaunchObjectLoadDialogActionFactory : public CBaseCustomActionFactory
{
public:
    ~CLaunchObjectLoadDialogActionFactory() override {}

    ICustomAction* CreateAction(const Containers::IConstNamedAttributes& attributes) const override;
};

} // namespace AppEngine
} // namespace Zolva
