#pragma once

#include "Zolva/SkinEngine/Actions/CBaseCustomActionFactory.h"
#include "Zolva/SkinEngine/GUI/Actions/BuiltInActionRules.h"

namespace Zolva {
namespace AppEngine {

// What the "LoadObject" and "SaveObject" factories share: each makes its TAction (CLoadObjectAction,
// CSaveObjectAction) of "object_id", "applicative_type", "file_path", "file_path_string_id" and "root_path" (the
// paths normalised).
template <class TAction>
class TObjectFileActionFactory : public CBaseCustomActionFactory
{
public:
    ~TObjectFileActionFactory() override {}

    ICustomAction* CreateAction(const Containers::IConstNamedAttributes& attributes) const override
    {
        using namespace BuiltInActionRules;
        return new TAction(ReadText(attributes, "object_id").GetString(),
                           ReadText(attributes, "applicative_type").GetString(),
                           ReadPath(attributes, "file_path").GetString(),
                           ReadText(attributes, "file_path_string_id").GetString(),
                           ReadPath(attributes, "root_path").GetString());
    }
};

} // namespace AppEngine
} // namespace Zolva
