/*
 * Turns the attributes of an action element into a CLoadObjectAction, reading the two paths
 * through ReadPath and the rest through ReadText.
 */
#include "Zolva/SkinEngine/GUI/Actions/Objects/CLoadObjectActionFactory.h"

#include "Zolva/SkinEngine/GUI/Actions/BuiltInActionRules.h"
#include "Zolva/SkinEngine/GUI/Actions/Objects/CLoadObjectAction.h"

namespace Zolva {
namespace AppEngine {

ICustomAction* CLoadObjectActionFactory::CreateAction(const Containers::IConstNamedAttributes& attributes) const
{
    using namespace BuiltInActionRules;
    // The order must follow the constructor's: all five arguments are plain strings, so a swapped
    // pair would still compile.
    return new CLoadObjectAction(ReadText(attributes, "object_id").GetString(),
                                 ReadText(attributes, "applicative_type").GetString(),
                                 ReadPath(attributes, "file_path").GetString(),
                                 ReadText(attributes, "file_path_string_id").GetString(),
                                 ReadPath(attributes, "root_path").GetString());
}

} // namespace AppEngine
} // namespace Zolva
