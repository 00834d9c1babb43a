/*
 * Builds an open-directory action from an element's attributes, reading absent ones as empty
 * texts.
 */
#include "Zolva/SkinEngine/GUI/Actions/Desktop/COpenDirectoryActionFactory.h"

#include "Zolva/SkinEngine/GUI/Actions/BuiltInActionRules.h"
#include "Zolva/SkinEngine/GUI/Actions/Desktop/COpenDirectoryAction.h"

namespace Zolva {
namespace AppEngine {

ICustomAction* COpenDirectoryActionFactory::CreateAction(const Containers::IConstNamedAttributes& attributes) const
{
    using namespace BuiltInActionRules;
    // The temporary strings live until the end of this full expression, so the pointers stay valid
    // throughout the constructor.
    return new COpenDirectoryAction(ReadText(attributes, "url").GetString(),
                                    ReadText(attributes, "url_string_id").GetString(),
                                    ReadPath(attributes, "root_path").GetString());
}

} // namespace AppEngine
} // namespace Zolva
