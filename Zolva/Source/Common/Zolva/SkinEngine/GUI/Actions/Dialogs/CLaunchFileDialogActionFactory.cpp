/*
 * Builds a file dialog action in two stages: the path string id and file types go to the virtual
 * CreateDialogAction, and the other attributes are set on the action it returns, so a concrete
 * factory need not read them.
 */
#include "Zolva/SkinEngine/GUI/Actions/Dialogs/CLaunchFileDialogActionFactory.h"

#include "Zolva/SkinEngine/GUI/Actions/BuiltInActionRules.h"
#include "Zolva/SkinEngine/GUI/Actions/Dialogs/CLaunchFileDialogAction.h"

namespace Zolva {
namespace AppEngine {

ICustomAction* CLaunchFileDialogActionFactory::CreateAction(const Containers::IConstNamedAttributes& attributes) const
{
    using namespace BuiltInActionRules;
    // Held in locals because CreateDialogAction receives bare pointers into these texts.
    const Core::CCharString filePathStringId = ReadText(attributes, "file_path_string_id");
    const Core::CCharString fileTypes = ReadText(attributes, "file_types", "*");
    CLaunchFileDialogAction* action =
        CreateDialogAction(attributes, filePathStringId.GetString(), fileTypes.GetString());
    // Stops before the setters would use a null pointer.
    if (!action)
        return nullptr;
    action->SetOpenBundles(ReadFlag(attributes, "open_bundles"));
    action->SetFileNameStringId(ReadText(attributes, "file_name_string_id").GetString());
    action->SetTitle(ReadText(attributes, "title").GetString());
    action->SetResultParamId(ReadText(attributes, "result_param_id").GetString());
    action->SetDefaultPath(ReadPath(attributes, "default_path").GetString());
    action->SetRootPath(ReadPath(attributes, "root_path").GetString());
    return action;
}

} // namespace AppEngine
} // namespace Zolva
