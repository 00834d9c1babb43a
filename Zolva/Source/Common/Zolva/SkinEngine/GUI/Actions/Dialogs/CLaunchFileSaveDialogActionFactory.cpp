/*
 * Creates the save dialog action from the path string id and file types; the attributes go unused
 * because the shared CreateAction reads the rest.
 */
#include "Zolva/SkinEngine/GUI/Actions/Dialogs/CLaunchFileSaveDialogActionFactory.h"

#include "Zolva/SkinEngine/GUI/Actions/Dialogs/CLaunchFileSaveDialogAction.h"

namespace Zolva {
namespace AppEngine {

CLaunchFileDialogAction* CLaunchFileSaveDialogActionFactory::CreateDialogAction(
    const Containers::IConstNamedAttributes&, const char* filePathStringId, const char* fileTypes) const
{
    return new CLaunchFileSaveDialogAction(filePathStringId, fileTypes);
}

} // namespace AppEngine
} // namespace Zolva
