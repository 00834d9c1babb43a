/*
 * Builds a copy action from the two text attributes of its element. Both arguments are strings, so
 * their order must follow the constructor's: the object id first, then the applicative type.
 */
#include "Zolva/SkinEngine/GUI/Actions/Objects/CObjectCopyActionFactory.h"

#include "Zolva/SkinEngine/GUI/Actions/BuiltInActionRules.h"
#include "Zolva/SkinEngine/GUI/Actions/Objects/CObjectCopyAction.h"

namespace Zolva {
namespace AppEngine {

ICustomAction* CObjectCopyActionFactory::CreateAction(const Containers::IConstNamedAttributes& attributes) const
{
    using namespace BuiltInActionRules;
    return new CObjectCopyAction(ReadText(attributes, "object_id").GetString(),
                                 ReadText(attributes, "applicative_type").GetString());
}

} // namespace AppEngine
} // namespace Zolva
