#pragma once

#include "Zolva/SkinEngine/Actions/CBaseCustomActionFactory.h"

namespace Zolva {
namespace AppEngine {

// Makes the "OpenDirectory" actions of "url", "url_string_id" and "root_path" (normalised).
class COpenDirectoryActionFactory : public CBaseCustomActionFactory
{
public:
    ~COpenDirectoryActionFactory() override {}

    ICustomAction* CreateAction(const Containers::IConstNamedAttributes& attributes) const override;
};

} // namespace AppEngine
} // namespace Zolva
