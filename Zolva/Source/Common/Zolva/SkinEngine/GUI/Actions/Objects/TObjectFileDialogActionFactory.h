#pragma once

#include "Zolva/SkinEngine/Actions/CBaseCustomActionFactory.h"
#include "Zolva/SkinEngine/GUI/Actions/BuiltInActionRules.h"

namespace Zolva {
namespace AppEngine {

// What the "DisplayObjectLoadDialog" and "DisplayObjectSaveDialog" factories share: each makes its TAction
// (CLaunchObjectLoadDialogAction, CLaunchObjectSaveDialogAction) of "object_id", "applicative_type", "title",
// "default_path" (normalised), "file_types" (absent: "*") and "open_bundles".
template <class TAction>
class TObjectFileDialogActionFactory : public CBaseCustomActionFactory
{
public:
    ~TObjectFileDialogActionFactory() override {}

    ICustomAction* CreateAction(const Containers::IConstNamedAttributes& attributes) const override
    {
        using namespace BuiltInActionRules;
        return new TAction(
            ReadText(attributes, "object_id").GetString(), ReadText(attributes, "applicative_type").GetString(),
            ReadText(attributes, "title").GetString(), ReadPath(attributes, "default_path").GetString(),
            ReadText(attributes, "file_types", "*").GetString(), ReadFlag(attributes, "open_bundles"));
    }
};

} // namespace AppEngine
} // namespace Zolva
