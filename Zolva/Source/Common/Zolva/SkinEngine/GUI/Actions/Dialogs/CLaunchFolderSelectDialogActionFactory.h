#pragma once

#include "Zolva/SkinEngine/Actions/CBaseCustomActionFactory.h"

namespace Zolva {
namespace AppEngine {

// Makes the "DisplayFolderSelectDialog" actions of "file_path_string_id" and "root_path" (normalised).
class CLaunchFolderSelectDialogActionFactory : public CBaseCustomActionFactory
{
public:
    ~CLaunchFolderSelectDialogActionFactory() override {}

    ICustomAction* CreateAction(const Containers::IConstNamedAttributes& attributes) const override;
};

} // namespace AppEngine
} // namespace Zolva
