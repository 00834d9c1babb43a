#pragma once

#include "Zolva/Core/Core/Geometry/C2DSize.h"

#include <CoreGraphics/CGLayer.h>

namespace Zolva {
namespace Graphics {

// What the layer operations of a drawing surface need of a layer: its native layer and its size.
class ILayer
{
public:
    virtual CGLayerRef GetNativeLayer() const = 0;
    virtual Core::C2DSize GetSize() const = 0;
    virtual ~ILayer() {}
};

} // namespace Graphics
} // namespace Zolva
