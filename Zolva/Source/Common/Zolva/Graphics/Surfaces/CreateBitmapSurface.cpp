#include "Zolva/Graphics/Surfaces/CreateBitmapSurface.h"

#include "Zolva/Graphics/Bitmaps/CoreGraphicsUtilities.h"
#include "Zolva/Graphics/Surfaces/CBitmapSurface.h"

namespace Zolva {
namespace Graphics {

IDrawSurface* CreateBitmapSurface(CGContextRef context)
{
    if (!GetBitmapContextData(context))
        return nullptr;
    return new CBitmapSurface(context, context);
}

} // namespace Graphics
} // namespace Zolva
