#pragma once

#include "Zolva/SkinEngine/Actions/CBaseCustomActionFactory.h"

namespace Zolva {
namespace AppEngine {

// Makes the "DisplayObjectSaveDialog" actions of "object_id", "applicative_type", "title", "default_path"
// (normalised), "file_types" (absent: "*") and "open_bundles".
class CLaunchObjectSaveDialogActionFactory : public CBaseCustomActionFactory
{
public:
    ~CLaunchObjectSaveDialogActionFactory() override {}

    ICustomAction* CreateAction(const Containers::IConstNamedAttributes& attributes) const override;
};

} // namespace AppEngine
} // namespace Zolva
