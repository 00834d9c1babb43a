#pragma once

#include "Zolva/Core/Core/Geometry/C2DPoint.h"
#include "Zolva/Core/Core/Geometry/CRGBColor.h"

namespace Zolva {
namespace Graphics {

// Reads and writes single pixels of a bitmap as colours. Points outside the bitmap read black and are not written.
class IRGBPixelAccess
{
public:
    virtual Core::CRGBColor GetPixel(const Core::C2DPoint& point) const = 0;
    virtual void SetPixel(const Core::C2DPoint& point, const Core::CRGBColor& color) = 0;
    virtual ~IRGBPixelAccess() {}
};

} // namespace Graphics
} // namespace Zolva
