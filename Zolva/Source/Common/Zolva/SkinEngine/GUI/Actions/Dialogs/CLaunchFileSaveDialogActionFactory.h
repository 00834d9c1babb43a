#pragma once

#include "Zolva/SkinEngine/GUI/Actions/Dialogs/CLaunchFileDialogActionFactory.h"

namespace Zolva {
namespace AppEngine {

// Makes the "DisplayFileSaveDialog" actions.
class CLaunchFileSaveDialogActionFactory : public CLaunchFileDialogActionFactory
{
public:
    ~CLaunchFileSaveDialogActionFactory() override {}

    CLaunchFileDialogAction* CreateDialogAction(const Containers::IConstNamedAttributes& attributes,
                                                const char* filePathStringId, const char* fileTypes) const override;
};

} // namespace AppEngine
} // namespace Zolva
