#pragma once

#include "Zolva/SkinEngine/Actions/CBaseCustomActionFactory.h"

namespace Zolva {
namespace AppEngine {

class CLaunchFileDialogAction;

// What the file open and save dialog factories share: CreateAction reads "file_path_string_id" and "file_types"
// (absent: "*"), lets CreateDialogAction make the concrete action, then gives it "open_bundles", "file_name_string_id",
// "title", "result_param_id", "default_path" and "root_path" (the paths normalised). Never answers null.
class CLaunchFileDialogActionFactory : public CBaseCustomActionFactory
{
public:
    ~CLaunchFileDialogActionFactory() override {}

    ICustomAction* CreateAction(const Containers::IConstNamedAttributes& attributes) const override;
    // The concrete dialog action (owned by the caller).
    virtual CLaunchFileDialogAction* CreateDialogAction(const Containers::IConstNamedAttributes& attributes,
                                                        const char* filePathStringId,
                                                        const char* fileTypes) const = 0;
};

} // namespace AppEngine
} // namespace Zolva
