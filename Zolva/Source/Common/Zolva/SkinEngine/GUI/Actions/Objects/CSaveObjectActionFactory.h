#pragma once

#include "Zolva/SkinEngine/Actions/CBaseCustomActionFactory.h"

namespace Zolva {
namespace AppEngine {

// Makes the "SaveObject" actions of "object_id", "applicative_type", "file_path", "file_path_string_id" and "root_path"
// (the paths normalised).
class CSaveObjectActionFactory : public CBaseCustomActionFactory
{
public:
    ~CSaveObjectActionFactory() override {}

    ICustomAction* CreateAction(const Containers::IConstNamedAttributes& attributes) const override;
};

} // namespace AppEngine
} // namespace Zolva
