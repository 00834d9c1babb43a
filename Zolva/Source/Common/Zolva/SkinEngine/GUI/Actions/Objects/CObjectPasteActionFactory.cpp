/*
 * Builds a paste action from its element and derives the id of its enable parameter.
 */
#include "Zolva/SkinEngine/GUI/Actions/Objects/CObjectPasteActionFactory.h"

#include "Zolva/Core/Containers/IConstNamedAttributes.h"
#include "Zolva/SkinEngine/GUI/Actions/BuiltInActionRules.h"
#include "Zolva/SkinEngine/GUI/Actions/Objects/CObjectPasteAction.h"

namespace Zolva {
namespace AppEngine {

ICustomAction* CObjectPasteActionFactory::CreateAction(const Containers::IConstNamedAttributes& attributes) const
{
    using namespace BuiltInActionRules;
    Core::CCharString enableParamId;
    const char* id = attributes.GetValue("id");
    // An id of "paste1" gives "paste1.enabled". A missing or empty id leaves the string empty
    // instead of producing a bare ".enabled".
    if (id && *id)
    {
        enableParamId = id;
        enableParamId.Append(".enabled");
    }
    return new CObjectPasteAction(ReadText(attributes, "applicative_type").GetString(), enableParamId.GetString(),
                                  ReadText(attributes, "object_id").GetString());
}

} // namespace AppEngine
} // namespace Zolva
