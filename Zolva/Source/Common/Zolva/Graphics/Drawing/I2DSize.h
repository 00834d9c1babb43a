#pragma once

#include "Zolva/Graphics/Drawing/IConst2DSize.h"

namespace Zolva {
namespace Graphics {

// A size that its owner (a layout, a widget) can set.
class I2DSize : public virtual IConst2DSize
{
public:
    virtual void SetSize(const Core::C2DSize& size) = 0;
};

} // namespace Graphics
} // namespace Zolva
