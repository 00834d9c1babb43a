/*
 * Turns the pixel depth of a bitmap context, known only at run time, into a TDIBSurface
 * instantiation whose pixel iterator is fixed at compile time.
 */
#include "Zolva/Graphics/Surfaces/CreateBitmapSurface.h"

#include "Zolva/Graphics/Bitmaps/CoreGraphicsUtilities.h"
#include "Zolva/Graphics/Bitmaps/CDIB16BGRIterator.h"
#include "Zolva/Graphics/Bitmaps/CDIB24BGRIterator.h"
#include "Zolva/Graphics/Bitmaps/CDIB32BGRIterator.h"
#include "Zolva/Graphics/Bitmaps/CDIB8MonoIterator.h"
#include "Zolva/Graphics/Surfaces/TDIBSurface.h"

namespace Zolva {
namespace Graphics {

IDrawSurface* CreateBitmapSurface(CGContextRef context)
{
    // Comes before the switch so that the depth is read only from a context that has pixel data.
    if (!GetBitmapContextData(context))
        return nullptr;
    switch (GetBitmapContextBitsPerPixel(context))
    {
    case 8:
        return new TDIBSurface<CDIB8MonoIterator>(context, context);
    case 16:
        return new TDIBSurface<CDIB16BGRIterator>(context, context);
    case 24:
        return new TDIBSurface<CDIB24BGRIterator>(context, context);
    case 32:
        return new TDIBSurface<CDIB32BGRIterator>(context, context);
    // Any other depth, 64 for example, still gets a surface, but one without a pixel iterator.
    default:
        return new CBitmapSurface(context, context);
    }
}

} // namespace Graphics
} // namespace Zolva
