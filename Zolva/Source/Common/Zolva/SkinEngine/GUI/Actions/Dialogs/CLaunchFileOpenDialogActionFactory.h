#pragma once

#include "Zolva/SkinEngine/GUI/Actions/Dialogs/CLaunchFileDialogActionFactory.h"

namespace Zolva {
namespace AppEngine {

// Makes the "DisplayFileOpenDialog" actions.
class CLaunchFileOpenDialogActionFactory : public CLaunchFileDialogActionFactory
{
public:
    ~CLaunchFileOpenDialogActionFactory() override {}

    CLaunchFileDialogAction* CreateDialogAction(const Containers::IConstNamedAttributes& attributes,
                                                const char* filePathStringId, const char* fileTypes) const override;
};

} // namespace AppEngine
} // namespace Zolva
