/*
 * Creates images as views of a provider's bytes and draws them through cairo. Creating or cropping
 * an image copies no pixels; it records size, stride and offset and retains the provider.
 * GetLayout decides which pixel formats are accepted, both at creation and at drawing. Drawing
 * decodes the pixels into a temporary premultiplied ARGB32 buffer, wraps it in a cairo surface and
 * paints that between Begin and End.
 */
#include "Objects.h"

#include <cmath>
#include <cstring>

namespace {

// The pixel formats that CreateImageSurface can decode. A new one needs a test in GetLayout and a
// case in that function's switch.
enum Layout
{
    kUnreadable,
    kGrey8,
    kRGB555,
    kRGB24,
    kARGB32Little,
    kXRGB32Little,
    kRGBA32,
    kRGBAPremultiplied32,
    kRGBX32
};

// Maps an image's description to one of the decodable layouts, or to kUnreadable when nothing fits
// exactly. The checks narrow step by step, so later ones rely on earlier ones, such as eight bits
// per component from the middle on.
Layout GetLayout(size_t bitsPerComponent, size_t bitsPerPixel, CGBitmapInfo info, CGColorSpaceRef space)
{
    const CGColorSpaceModel model = CGColorSpaceGetModel(space);
    const CGImageAlphaInfo alpha = info & kCGBitmapAlphaInfoMask;
    const CGBitmapInfo order = info & kCGBitmapByteOrderMask;
    // Byte order is ignored here because a pixel is a single byte.
    if (model == kCGColorSpaceModelMonochrome && bitsPerComponent == 8 && bitsPerPixel == 8 &&
        alpha == kCGImageAlphaNone)
        return kGrey8;
    if (model != kCGColorSpaceModelRGB)
        return kUnreadable;
    if (bitsPerComponent == 5 && bitsPerPixel == 16 && order == kCGBitmapByteOrder16Little &&
        alpha == kCGImageAlphaNoneSkipFirst)
        return kRGB555;
    if (bitsPerComponent != 8)
        return kUnreadable;
    if (bitsPerPixel == 24 && alpha == kCGImageAlphaNone && order == kCGBitmapByteOrderDefault)
        return kRGB24;
    if (bitsPerPixel != 32)
        return kUnreadable;
    // Alpha first in a little-endian word means the bytes lie in memory as blue, green, red,
    // alpha.
    if (order == kCGBitmapByteOrder32Little && alpha == kCGImageAlphaPremultipliedFirst)
        return kARGB32Little;
    if (order == kCGBitmapByteOrder32Little && alpha == kCGImageAlphaNoneSkipFirst)
        return kXRGB32Little;
    // The one accepted layout with straight alpha, which therefore needs multiplying when it is
    // decoded.
    if (order == kCGBitmapByteOrderDefault && alpha == kCGImageAlphaLast)
        return kRGBA32;
    if (order == kCGBitmapByteOrderDefault && alpha == kCGImageAlphaPremultipliedLast)
        return kRGBAPremultiplied32;
    if (order == kCGBitmapByteOrderDefault && alpha == kCGImageAlphaNoneSkipLast)
        return kRGBX32;
    return kUnreadable;
}

// Each argument must lie in 0..255, or it would spill into the neighbouring channel.
uint32_t Pack(unsigned alpha, unsigned red, unsigned green, unsigned blue)
{
    return (alpha << 24) | (red << 16) | (green << 8) | blue;
}

// Cairo's ARGB32 wants colours already multiplied by alpha. The division rounds down, so alpha 128
// turns 255 into 128 and 100 into 50, and no channel exceeds the alpha.
uint32_t Premultiply(unsigned alpha, unsigned red, unsigned green, unsigned blue)
{
    return Pack(alpha, red * alpha / 255, green * alpha / 255, blue * alpha / 255);
}

// A field of the image; 0 for null.
template <class T>
T ImageField(CGImageRef image, T CGStandInImage::*field)
{
    return image ? image->*field : T();
}

} // namespace

extern "C" {

CGImageRef CGImageCreate(size_t width, size_t height, size_t bitsPerComponent, size_t bitsPerPixel,
                         size_t bytesPerRow, CGColorSpaceRef space, CGBitmapInfo bitmapInfo,
                         CGDataProviderRef provider, const CGFloat* decode, bool shouldInterpolate,
                         CGColorRenderingIntent intent)
{
    (void)shouldInterpolate;
    (void)intent;
    if (!provider || !space || width == 0 || height == 0)
    {
        CGStandIn::Report("CGImageCreate without provider, colour space or pixels");
        return nullptr;
    }
    if (decode)
    {
        CGStandIn::Report("CGImageCreate: decode arrays are not implemented");
        return nullptr;
    }
    // Refusing an unknown layout here lets the caller see the failure at creation and not only
    // when drawing.
    if (GetLayout(bitsPerComponent, bitsPerPixel, bitmapInfo, space) == kUnreadable)
    {
        CGStandIn::Report("CGImageCreate: pixel layout (%zu, %zu, 0x%x) is not implemented", bitsPerComponent,
                          bitsPerPixel, static_cast<unsigned>(bitmapInfo));
        return nullptr;
    }
    // The bytes that hold pixels in a row, without padding: three pixels of 24 bits take 9.
    const size_t rowBytes = (width * bitsPerPixel + 7) / 8;
    // Dividing the size avoids an overflow in height times bytesPerRow. It also means that the
    // padding of the last row must be present: four rows of 16 bytes need 64, and with 60 the test
    // 16 > 60 / 4 refuses the image.
    if (bytesPerRow < rowBytes || bytesPerRow > provider->m_Size / height ||
        (height - 1) * bytesPerRow + rowBytes > provider->m_Size)
    {
        CGStandIn::Report("CGImageCreate: the provider holds fewer bytes than the image needs");
        return nullptr;
    }
    CGStandInImage* image = new CGStandInImage;
    image->m_Width = width;
    image->m_Height = height;
    image->m_BitsPerComponent = bitsPerComponent;
    image->m_BitsPerPixel = bitsPerPixel;
    image->m_BytesPerRow = bytesPerRow;
    image->m_BitmapInfo = bitmapInfo;
    // The image refers to the provider's bytes in place, so it must keep both objects alive for as
    // long as it exists.
    image->m_Space = CGColorSpaceRetain(space);
    image->m_Provider = CGDataProviderRetain(provider);
    return image;
}

// Makes an image of a part of another, sharing its bytes. The rectangle is in pixels, with y
// counted from the first row in memory.
CGImageRef CGImageCreateWithImageInRect(CGImageRef image, CGRect rect)
{
    if (!image)
        return nullptr;
    const CGRect bounds = CGRectMake(0, 0, static_cast<CGFloat>(image->m_Width), static_cast<CGFloat>(image->m_Height));
    rect = CGRectStandardize(rect);
    rect.origin.x = std::floor(rect.origin.x);
    rect.origin.y = std::floor(rect.origin.y);
    rect.size.width = std::ceil(rect.size.width);
    rect.size.height = std::ceil(rect.size.height);
    // Cuts off whatever lies outside the image: x -2 with width 5 leaves x 0 with width 3. The
    // values are whole numbers by now, so the casts below lose nothing.
    const CGRect part = CGRectIntersection(rect, bounds);
    // Covers both a rectangle beside the image, which gives null, and one without area.
    if (CGRectIsEmpty(part))
        return nullptr;
    CGStandInImage* result = new CGStandInImage;
    result->m_Width = static_cast<size_t>(part.size.width);
    result->m_Height = static_cast<size_t>(part.size.height);
    result->m_BitsPerComponent = image->m_BitsPerComponent;
    result->m_BitsPerPixel = image->m_BitsPerPixel;
    // The parent's stride stays, since the rows of the part are still that far apart.
    result->m_BytesPerRow = image->m_BytesPerRow;
    result->m_BitmapInfo = image->m_BitmapInfo;
    result->m_Space = CGColorSpaceRetain(image->m_Space);
    result->m_Provider = CGDataProviderRetain(image->m_Provider);
    // Adding the parent's own offset makes a crop of a crop work. With 32 bits per pixel and a
    // stride of 400, a part at (3, 2) starts 800 + 12 = 812 bytes further on.
    result->m_Offset = image->m_Offset + static_cast<size_t>(part.origin.y) * image->m_BytesPerRow +
                       static_cast<size_t>(part.origin.x) * image->m_BitsPerPixel / 8;
    return result;
}

CGImageRef CGImageRetain(CGImageRef image)
{
    if (image)
        CFRetain(image);
    return image;
}

void CGImageRelease(CGImageRef image)
{
    if (image)
        CFRelease(image);
}

size_t CGImageGetWidth(CGImageRef image) { return ImageField(image, &CGStandInImage::m_Width); }

size_t CGImageGetHeight(CGImageRef image) { return ImageField(image, &CGStandInImage::m_Height); }

size_t CGImageGetBitsPerComponent(CGImageRef image) { return ImageField(image, &CGStandInImage::m_BitsPerComponent); }

size_t CGImageGetBitsPerPixel(CGImageRef image) { return ImageField(image, &CGStandInImage::m_BitsPerPixel); }

size_t CGImageGetBytesPerRow(CGImageRef image) { return ImageField(image, &CGStandInImage::m_BytesPerRow); }

CGBitmapInfo CGImageGetBitmapInfo(CGImageRef image) { return ImageField(image, &CGStandInImage::m_BitmapInfo); }

// Null reports the no-alpha value, as an image without alpha does.
CGImageAlphaInfo CGImageGetAlphaInfo(CGImageRef image)
{
    return image ? static_cast<CGImageAlphaInfo>(image->m_BitmapInfo & kCGBitmapAlphaInfoMask) : static_cast<CGImageAlphaInfo>(kCGImageAlphaNone);
}

void CGContextDrawImage(CGContextRef context, CGRect rect, CGImageRef image)
{
    if (!context || !image)
        return;
    // Holds the pixels that the surface points to, so it must outlive the surface, which is
    // destroyed before this function returns.
    std::vector<uint32_t> storage;
    cairo_surface_t* surface = CGStandIn::CreateImageSurface(image, storage);
    if (!surface)
        return;
    CGStandIn::DrawSurfaceInRect(context, surface, static_cast<double>(image->m_Width),
                                 static_cast<double>(image->m_Height), rect);
    cairo_surface_destroy(surface);
}

} // extern "C"

namespace CGStandIn {

// Decodes the image into storage and returns a surface over it, or null after a report. The caller
// destroys the surface and must not resize or free storage before that.
cairo_surface_t* CreateImageSurface(CGImageRef image, std::vector<uint32_t>& storage)
{
    const Layout layout = GetLayout(image->m_BitsPerComponent, image->m_BitsPerPixel, image->m_BitmapInfo,
                                    image->m_Space);
    if (layout == kUnreadable)
    {
        Report("cannot draw an image of pixel layout (%zu, %zu, 0x%x)", image->m_BitsPerComponent,
               image->m_BitsPerPixel, static_cast<unsigned>(image->m_BitmapInfo));
        return nullptr;
    }
    const size_t width = image->m_Width;
    const size_t height = image->m_Height;
    storage.assign(width * height, 0);
    // The offset is zero bytes into the provider for a whole image and further in for a crop; rows
    // then step by the image's own stride.
    const unsigned char* bytes = static_cast<const unsigned char*>(image->m_Provider->m_Data) + image->m_Offset;
    for (size_t y = 0; y < height; ++y)
    {
        const unsigned char* row = bytes + y * image->m_BytesPerRow;
        uint32_t* out = storage.data() + y * width;
        for (size_t x = 0; x < width; ++x)
        {
            switch (layout)
            {
            case kGrey8:
                out[x] = Pack(255, row[x], row[x], row[x]);
                break;
            case kRGB555:
            {
                uint16_t word;
                std::memcpy(&word, row + 2 * x, 2);
                const unsigned r = (word >> 10) & 31, g = (word >> 5) & 31, b = word & 31;
                out[x] = Pack(255, (r << 3) | (r >> 2), (g << 3) | (g >> 2), (b << 3) | (b >> 2));
                break;
            }
            case kRGB24:
                out[x] = Pack(255, row[3 * x], row[3 * x + 1], row[3 * x + 2]);
                break;
            case kARGB32Little:
                // Already in cairo's layout and premultiplied, so the word is copied as it is.
                std::memcpy(&out[x], row + 4 * x, 4);
                break;
            case kXRGB32Little:
                std::memcpy(&out[x], row + 4 * x, 4);
                // The fourth byte is filler with no defined value; forcing it to 255 makes the
                // pixel opaque.
                out[x] |= 0xFF000000u;
                break;
            case kRGBA32:
                out[x] = Premultiply(row[4 * x + 3], row[4 * x], row[4 * x + 1], row[4 * x + 2]);
                break;
            case kRGBAPremultiplied32:
                out[x] = Pack(row[4 * x + 3], row[4 * x], row[4 * x + 1], row[4 * x + 2]);
                break;
            case kRGBX32:
                out[x] = Pack(255, row[4 * x], row[4 * x + 1], row[4 * x + 2]);
                break;
            case kUnreadable:
                break;
            }
        }
    }
    // Cairo uses this memory directly instead of copying it. The rows are packed, so the stride is
    // four bytes per pixel, which meets cairo's alignment for this format.
    return cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(storage.data()),
                                               CAIRO_FORMAT_ARGB32, static_cast<int>(width),
                                               static_cast<int>(height), static_cast<int>(width * 4));
}

// Paints a surface of the given size, stretched to fill the rectangle, under the context's CTM,
// clip and alpha.
void DrawSurfaceInRect(CGStandInContext* context, cairo_surface_t* surface, double width, double height,
                       CGRect rect)
{
    rect = CGRectStandardize(rect);
    // Leaving here also protects the divisions by width and height below.
    if (CGRectIsEmpty(rect) || width <= 0 || height <= 0)
        return;
    // Image space (y down from the top row) to user space: the top row lands at the rectangle's maximum y.
    const CGAffineTransform placement = CGAffineTransformMake(rect.size.width / width, 0, 0,
                                                              -rect.size.height / height, rect.origin.x,
                                                              rect.origin.y + rect.size.height);
    // From here on cairo's coordinates are image pixels. For an image 20 high in a rectangle at y
    // 10 with height 40, row 0 maps to 50 and row 20 to -2 * 20 + 50 = 10.
    Begin(context, placement);
    cairo_t* cr = context->m_Cairo;
    // Brackets the temporary clip and source below, so the clip set by CGContextClipToRect is back
    // in force afterwards.
    cairo_save(cr);
    // Cairo fixes the source's placement by the matrix of this moment, so Begin must have run. The
    // filter and extend settings belong to this new source and have to follow it.
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    // Scaled images keep their edge pixels up to the rectangle's edges instead of fading out.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    // The padded source has no outer edge, so without this clip the paint would spread over the
    // whole clip area of the context.
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_clip(cr);
    // SetSource is not used for images, so the context's alpha is applied here.
    cairo_paint_with_alpha(cr, context->m_State.m_Alpha);
    cairo_restore(cr);
    End(context);
}

} // namespace CGStandIn
