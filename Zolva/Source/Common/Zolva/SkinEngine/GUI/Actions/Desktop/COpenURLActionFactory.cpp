/*
 * Builds an open-URL action from an element's attributes, with only the root path normalised at
 * this point.
 */
#include "Zolva/SkinEngine/GUI/Actions/Desktop/COpenURLActionFactory.h"

#include "Zolva/SkinEngine/GUI/Actions/BuiltInActionRules.h"
#include "Zolva/SkinEngine/GUI/Actions/Desktop/COpenURLAction.h"

namespace Zolva {
namespace AppEngine {

ICustomAction* COpenURLActionFactory::CreateAction(const Containers::IConstNamedAttributes& attributes) const
{
    using namespace BuiltInActionRules;
    // The arguments are all plain texts, so their order must match the constructor's; the compiler
    // would not notice two swapped ones.
    return new COpenURLAction(ReadText(attributes, "url").GetString(), ReadText(attributes, "application").GetString(),
                              ReadText(attributes, "url_string_id").GetString(),
                              ReadText(attributes, "application_string_id").GetString(),
                              ReadPath(attributes, "root_path").GetString());
}

} // namespace AppEngine
} // namespace Zolva
