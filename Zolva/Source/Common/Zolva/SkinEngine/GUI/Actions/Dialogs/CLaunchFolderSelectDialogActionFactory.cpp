/*
 * Reads both attributes and hands them to the folder action's constructor; the temporary texts
 * live until the whole expression ends, and ReadPath gives the root in the normalised form the
 * constructor expects.
 */
#include "Zolva/SkinEngine/GUI/Actions/Dialogs/CLaunchFolderSelectDialogActionFactory.h"

#include "Zolva/SkinEngine/GUI/Actions/BuiltInActionRules.h"
#include "Zolva/SkinEngine/GUI/Actions/Dialogs/CLaunchFolderSelectDialogAction.h"

namespace Zolva {
namespace AppEngine {

ICustomAction* CLaunchFolderSelectDialogActionFactory::CreateAction(
    const Containers::IConstNamedAttributes& attributes) const
{
    return new CLaunchFolderSelectDialogAction(
        BuiltInActionRules::ReadText(attributes, "file_path_string_id").GetString(),
        BuiltInActionRules::ReadPath(attributes, "root_path").GetString());
}

} // namespace AppEngine
} // namespace Zolva
