#pragma once

#include "Zolva/DataModel/IConstObjectInfo.h"
#include "Zolva/Graphics/Drawing/I2DGraphics.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// The read-only descriptor of an action: name, comment and an optional icon that menus and buttons draw.
class IConstActionInfo : public virtual IConstObjectInfo
{
public:
    // The icon, held by the descriptor; null when the action has none.
    virtual const Graphics::I2DGraphics* GetIcon() const = 0;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
