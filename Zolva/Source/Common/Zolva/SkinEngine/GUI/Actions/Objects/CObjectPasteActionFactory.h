#pragma once

#include "Zolva/SkinEngine/Actions/CBaseCustomActionFactory.h"

namespace Zolva {
namespace AppEngine {

// Makes the "PasteObject" actions of "applicative_type" and "object_id"; the enable parameter is the element's "id"
// followed by ".enabled" (none without "id").
class CObjectPasteActionFactory : public CBaseCustomActionFactory
{
public:
    ~CObjectPasteActionFactory() override {}

    ICustomAction* CreateAction(const Containers::IConstNamedAttributes& attributes) const override;
};

} // namespace AppEngine
} // namespace Zolva
