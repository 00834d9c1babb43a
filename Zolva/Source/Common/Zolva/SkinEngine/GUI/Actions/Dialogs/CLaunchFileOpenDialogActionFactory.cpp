/*
 * Creates the open dialog action from the path string id and file types; the attributes go unused
 * because the shared CreateAction reads the rest.
 */
#include "Zolva/SkinEngine/GUI/Actions/Dialogs/CLaunchFileOpenDialogActionFactory.h"

#include "Zolva/SkinEngine/GUI/Actions/Dialogs/CLaunchFileOpenDialogAction.h"

namespace Zolva {
namespace AppEngine {

CLaunchFileDialogAction* CLaunchFileOpenDialogActionFactory::CreateDialogAction(
    const Containers::IConstNamedAttributes&, const char* filePathStringId, const char* fileTypes) const
{
    return new CLaunchFileOpenDialogAction(filePathStringId, fileTypes);
}

} // namespace AppEngine
} // namespace Zolva
