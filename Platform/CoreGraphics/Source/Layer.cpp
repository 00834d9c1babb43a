/*
 * A layer is an offscreen 32-bit bitmap context over pixels the layer owns. Callers draw into the
 * context they get from the layer, then the layer's surface is scaled into a rectangle of another
 * context; drawing at a point uses the layer's own size for that rectangle.
 */
#include "Objects.h"

#include <cmath>

extern "C" {

CGLayerRef CGLayerCreateWithContext(CGContextRef context, CGSize size, CFTypeRef auxiliaryInfo)
{
    (void)auxiliaryInfo;
    // The negated comparisons also turn away NaN, which would pass a plain "less than 1" test.
    if (!context || !(size.width >= 1) || !(size.height >= 1) || size.width > 65536 || size.height > 65536)
    {
        CGStandIn::Report("CGLayerCreateWithContext: no context or an invalid size");
        return nullptr;
    }
    // A width of 100.2 gets 101 pixels, while m_Size keeps 100.2.
    const size_t width = static_cast<size_t>(std::ceil(size.width));
    const size_t height = static_cast<size_t>(std::ceil(size.height));
    CGStandInLayer* layer = new CGStandInLayer;
    layer->m_Size = size;
    layer->m_Pixels = new unsigned char[width * height * 4]();
    CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
    // The context draws straight into m_Pixels, so the layer's destructor releases it before
    // deleting them.
    layer->m_Context = CGBitmapContextCreate(layer->m_Pixels, width, height, 8, width * 4, space,
                                             kCGBitmapByteOrder32Little | kCGImageAlphaPremultipliedFirst);
    CGColorSpaceRelease(space);
    if (!layer->m_Context)
    {
        CGLayerRelease(layer);
        return nullptr;
    }
    return layer;
}

CGLayerRef CGLayerRetain(CGLayerRef layer)
{
    if (layer)
        CFRetain(layer);
    return layer;
}

void CGLayerRelease(CGLayerRef layer)
{
    if (layer)
        CFRelease(layer);
}

CGSize CGLayerGetSize(CGLayerRef layer)
{
    return layer ? layer->m_Size : CGSizeMake(0, 0);
}

CGContextRef CGLayerGetContext(CGLayerRef layer)
{
    return layer ? layer->m_Context : nullptr;
}

void CGContextDrawLayerInRect(CGContextRef context, CGRect rect, CGLayerRef layer)
{
    if (!context || !layer)
        return;
    CGStandInContext* source = layer->m_Context;
    // Finishes pending cairo drawing before the surface is read as a source.
    cairo_surface_flush(source->m_Surface);
    CGStandIn::DrawSurfaceInRect(context, source->m_Surface, static_cast<double>(source->m_Width),
                                 static_cast<double>(source->m_Height), rect);
}

void CGContextDrawLayerAtPoint(CGContextRef context, CGPoint point, CGLayerRef layer)
{
    if (!layer)
        return;
    CGContextDrawLayerInRect(context, CGRectMake(point.x, point.y, layer->m_Size.width, layer->m_Size.height), layer);
}

} // extern "C"
