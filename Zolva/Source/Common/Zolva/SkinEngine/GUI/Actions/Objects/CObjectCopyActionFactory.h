#pragma once

#include "Zolva/SkinEngine/Actions/CBaseCustomActionFactory.h"

namespace Zolva {
namespace AppEngine {

// Makes the "CopyObject" actions of "object_id" and "applicative_type".
class CObjectCopyActionFactory : public CBaseCustomActionFactory
{
public:
    ~CObjectCopyActionFactory() override {}

    ICustomAction* CreateAction(const Containers::IConstNamedAttributes& attributes) const override;
};

} // namespace AppEngine
} // namespace Zolva
