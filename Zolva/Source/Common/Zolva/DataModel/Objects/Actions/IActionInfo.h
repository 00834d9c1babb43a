#pragma once

#include "Zolva/DataModel/IObjectInfo.h"
#include "Zolva/DataModel/Objects/Actions/IConstActionInfo.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// The writable descriptor of an action.
class IActionInfo : public virtual IConstActionInfo, public virtual IObjectInfo
{
public:
    // Replaces the icon (null for none); an owned icon is deleted by the descriptor when it is replaced or the
    // descriptor goes away. Notifies nothing.
    virtual void SetIcon(const Graphics::I2DGraphics* icon, bool owned) = 0;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
