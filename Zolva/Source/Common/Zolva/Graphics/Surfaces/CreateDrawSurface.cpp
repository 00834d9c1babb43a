/*
 * Sorts contexts by whether they have pixel data, leaving the choice by depth to
 * CreateBitmapSurface.
 */
#include "Zolva/Graphics/Surfaces/CreateDrawSurface.h"

#include "Zolva/Graphics/Bitmaps/CoreGraphicsUtilities.h"
#include "Zolva/Graphics/Surfaces/CDrawSurface.h"
#include "Zolva/Graphics/Surfaces/CreateBitmapSurface.h"

namespace Zolva {
namespace Graphics {

IDrawSurface* CreateDrawSurface(CGContextRef context)
{
    if (!context)
        return nullptr;
    // CreateBitmapSurface repeats this test, so its null result is not expected here.
    if (GetBitmapContextData(context))
        return CreateBitmapSurface(context);
    return new CDrawSurface(context);
}

} // namespace Graphics
} // namespace Zolva
