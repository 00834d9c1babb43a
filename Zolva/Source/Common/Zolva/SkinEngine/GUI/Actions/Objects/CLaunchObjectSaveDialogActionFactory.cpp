/*
 * Creates an object save dialog action with all its settings passed to the constructor, so no
 * setters follow.
 */
#include "Zolva/SkinEngine/GUI/Actions/Objects/CLaunchObjectSaveDialogActionFactory.h"

#include "Zolva/SkinEngine/GUI/Actions/BuiltInActionRules.h"
#include "Zolva/SkinEngine/GUI/Actions/Objects/CLaunchObjectSaveDialogAction.h"

namespace Zolva {
namespace AppEngine {

ICustomAction* CLaunchObjectSaveDialogActionFactory::CreateAction(
    const Containers::IConstNamedAttributes& attributes) const
{
    using namespace BuiltInActionRules;
    // The temporary texts last until the constructor returns. Absent file types become "*", and
    // ReadPath meets the constructor's need for a normalised default path.
    return new CLaunchObjectSaveDialogAction(
        ReadText(attributes, "object_id").GetString(), ReadText(attributes, "applicative_type").GetString(),
        ReadText(attributes, "title").GetString(), ReadPath(attributes, "default_path").GetString(),
        ReadText(attributes, "file_types", "*").GetString(), ReadFlag(attributes, "open_bundles"));
}

} // namespace AppEngine
} // namespace Zolva
