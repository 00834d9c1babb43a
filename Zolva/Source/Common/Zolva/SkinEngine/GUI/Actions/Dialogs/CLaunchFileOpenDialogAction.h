#pragma once

#include "Zolva/SkinEngine/GUI/Actions/Dialogs/CLaunchFileDialogAction.h"

namespace Zolva {
namespace AppEngine {

// "DisplayFileOpenDialog": lets the user choose an existing file (CLaunchFileDialogAction). GUI thread.
class CLaunchFileOpenDialogAction : public CLaunchFileDialogAction
{
public:
    CLaunchFileOpenDialogAction(const char* filePathStringId, const char* fileTypes)
        : CLaunchFileDialogAction(filePathStringId, fileTypes)
    {
    }
    ~CLaunchFileOpenDialogAction() override {}

    void Execute() override;
};

} // namespace AppEngine
} // namespace Zolva
