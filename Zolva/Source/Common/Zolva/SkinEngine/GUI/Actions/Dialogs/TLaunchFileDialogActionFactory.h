#pragma once

#include "Zolva/SkinEngine/GUI/Actions/Dialogs/CLaunchFileDialogActionFactory.h"

namespace Zolva {
namespace AppEngine {

// A file dialog factory whose concrete action is a TAction (CLaunchFileOpenDialogAction,
// CLaunchFileSaveDialogAction) of the file path string id and the file types; the rest is
// CLaunchFileDialogActionFactory's.
template <class TAction>
class TLaunchFileDialogActionFactory : public CLaunchFileDialogActionFactory
{
public:
    ~TLaunchFileDialogActionFactory() override {}

    CLaunchFileDialogAction* CreateDialogAction(const Containers::IConstNamedAttributes&, const char* filePathStringId,
                                                const char* fileTypes) const override
    {
        return new TAction(filePathStringId, fileTypes);
    }
};

} // namespace AppEngine
} // namespace Zolva
