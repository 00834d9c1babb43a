#pragma once

#include "Zolva/SkinEngine/Actions/CBaseCustomActionFactory.h"

namespace Zolva {
namespace AppEngine {

// Makes the "OpenUrl" actions of "url", "application", "url_string_id", "application_string_id" and "root_path"
// (normalised).
class COpenURLActionFactory : public CBaseCustomActionFactory
{
public:
    ~COpenURLActionFactory() override {}

    ICustomAction* CreateAction(const Containers::IConstNamedAttributes& attributes) const override;
};

} // namespace AppEngine
} // namespace Zolva
