/*
 * Wraps pixels owned by the caller in drawing contexts that cairo can paint into, copies such
 * pixels out as an image and writes them to PNG files. Both creation functions check the format
 * and size first, then go through NewContext, which fills in a context and has Attach build the
 * cairo surface and the drawing state over it. Type 4 marks a bitmap context and type 2 a window
 * context: the getters and the image copy answer for type 4 only, while the PNG writer takes
 * either.
 */
#include "CoreGraphicsStandIn/StandIn.h"
#include "Objects.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <limits>

namespace {

// Sets the initial state and the cairo surface over the pixels; false when cairo refuses them.
bool Attach(CGStandInContext* context)
{
    CGStandInContext::State& state = context->m_State;
    state.m_CTM = CGAffineTransformIdentity;
    // The last entry is alpha, so both colours start as opaque black.
    const CGFloat black[4] = {0, 0, 0, 1};
    std::memcpy(state.m_Stroke, black, sizeof(black));
    std::memcpy(state.m_Fill, black, sizeof(black));
    state.m_Alpha = 1;
    state.m_LineWidth = 1;
    state.m_Antialias = true;
    // No clip is expressed as a clip over the full pixel area, for example 0, 0, 640, 480 for a
    // 640 x 480 context.
    state.m_DeviceClip = CGRectMake(0, 0, static_cast<CGFloat>(context->m_Width), static_cast<CGFloat>(context->m_Height));
    // The casts to int lose nothing, because CheckSize has already limited both values; it also
    // keeps width * 4 below within int.
    const int width = static_cast<int>(context->m_Width);
    const int height = static_cast<int>(context->m_Height);
    // cairo draws straight into the caller's buffer here. It keeps the pointer and makes no copy,
    // so the buffer has to stay in place as long as the surface is used.
    if (context->m_Format == CGStandInContext::kARGB32)
        context->m_Surface = cairo_image_surface_create_for_data(context->m_Data, CAIRO_FORMAT_ARGB32, width, height,
                                                                 static_cast<int>(context->m_BytesPerRow));
    else
    {
        // For grey and 5-5-5 pixels cairo gets a separate zeroed buffer with one 32-bit pixel per
        // context pixel, so its drawing does not reach m_Data by itself. The surface points into
        // this buffer, which therefore must not be resized while the surface exists.
        context->m_Scratch.assign(context->m_Width * context->m_Height, 0);
        context->m_Surface = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(context->m_Scratch.data()), CAIRO_FORMAT_ARGB32, width, height, width * 4);
    }
    // cairo reports failure through the status of the object it returns, not through a null
    // pointer, so the status is what has to be tested.
    if (cairo_surface_status(context->m_Surface) != CAIRO_STATUS_SUCCESS)
    {
        CGStandIn::Report("cairo refuses the pixels: %s", cairo_status_to_string(cairo_surface_status(context->m_Surface)));
        return false;
    }
    context->m_Cairo = cairo_create(context->m_Surface);
    return cairo_status(context->m_Cairo) == CAIRO_STATUS_SUCCESS;
}

// A context of the kind over the pixels, or null (with the pixels left to the caller) when cairo refuses them.
CGContextRef NewContext(int type, void* data, size_t width, size_t height, size_t bytesPerRow, size_t bitsPerComponent,
                        size_t bitsPerPixel, CGBitmapInfo bitmapInfo, CGColorSpaceRef space,
                        CGStandInContext::Format format)
{
    CGStandInContext* context = new CGStandInContext;
    context->m_Type = type;
    context->m_Data = static_cast<unsigned char*>(data);
    context->m_Width = width;
    context->m_Height = height;
    context->m_BytesPerRow = bytesPerRow;
    context->m_BitsPerComponent = bitsPerComponent;
    context->m_BitsPerPixel = bitsPerPixel;
    context->m_BitmapInfo = bitmapInfo;
    // The context holds its own reference to the colour space; the caller's reference stays with
    // the caller.
    context->m_Space = CGColorSpaceRetain(space);
    context->m_Format = format;
    // Attach reads the pixels, size, row length and format from the context, so it can only run
    // once they are set.
    if (!Attach(context))
    {
        // Attach may already have created a surface or a cairo context, so the half-built context
        // is given back in the same way as a finished one.
        CGContextRelease(context);
        return nullptr;
    }
    return context;
}

// True when the size can be handed to cairo and used in later arithmetic without overflow.
// rowBytes is the least number of bytes a row needs, for example 200 for 100 pixels of 16 bits.
bool CheckSize(size_t width, size_t height, size_t bytesPerRow, size_t rowBytes)
{
    const size_t limit = static_cast<size_t>(std::numeric_limits<int>::max());
    // The order matters: the width limit rejects any width whose rowBytes wrapped around in the
    // caller, and a row length of at least rowBytes is above zero before it is used as a divisor.
    // The last test keeps bytesPerRow * height within size_t.
    return width > 0 && height > 0 && width <= limit / 4 && height <= limit && bytesPerRow >= rowBytes &&
           bytesPerRow <= limit && height <= std::numeric_limits<size_t>::max() / bytesPerRow;
}

// Release callback for the copy made by CGBitmapContextCreateImage; delete[] matches the new[]
// there.
void ReleaseCopy(void*, const void* data, size_t)
{
    delete[] static_cast<const unsigned char*>(data);
}

// A field of a bitmap context; 0 (null) for anything else.
template <class T>
T BitmapField(CGContextRef context, T CGStandInContext::*field)
{
    return context && context->m_Type == 4 ? context->*field : T();
}

} // namespace

extern "C" {

CGContextRef CGBitmapContextCreate(void* data, size_t width, size_t height, size_t bitsPerComponent,
                                   size_t bytesPerRow, CGColorSpaceRef space, CGBitmapInfo bitmapInfo)
{
    if (!data)
    {
        CGStandIn::Report("CGBitmapContextCreate: a context without the caller's buffer is not implemented");
        return nullptr;
    }
    CGStandInContext::Format format;
    size_t bitsPerPixel;
    // A null colour space gives -1, which matches none of the formats below and ends in the
    // message.
    const CGColorSpaceModel model = CGColorSpaceGetModel(space);
    // The bitmap info is compared as a whole, so an extra or missing flag also means an
    // unsupported format. The accepted values are 0 for grey, 0x1006 for 5-5-5, and 0x2002 or
    // 0x2006 for 32 bits.
    if (model == kCGColorSpaceModelMonochrome && bitsPerComponent == 8 && bitmapInfo == kCGImageAlphaNone)
    {
        format = CGStandInContext::kGrey8;
        bitsPerPixel = 8;
    }
    else if (model == kCGColorSpaceModelRGB && bitsPerComponent == 5 &&
             bitmapInfo == (kCGBitmapByteOrder16Little | kCGImageAlphaNoneSkipFirst))
    {
        format = CGStandInContext::kRGB555;
        bitsPerPixel = 16;
    }
    else if (model == kCGColorSpaceModelRGB && bitsPerComponent == 8 &&
             (bitmapInfo == (kCGBitmapByteOrder32Little | kCGImageAlphaPremultipliedFirst) ||
              bitmapInfo == (kCGBitmapByteOrder32Little | kCGImageAlphaNoneSkipFirst)))
    {
        format = CGStandInContext::kARGB32;
        bitsPerPixel = 32;
    }
    else
    {
        CGStandIn::Report("CGBitmapContextCreate: format (%zu bits, model %d, info 0x%x) is not implemented",
                          bitsPerComponent, static_cast<int>(model), static_cast<unsigned>(bitmapInfo));
        return nullptr;
    }
    // cairo needs a row length that is a multiple of 4 for 32-bit pixels. The other formats are
    // exempt because cairo draws into the scratch buffer, which has its own row length.
    if (!CheckSize(width, height, bytesPerRow, width * bitsPerPixel / 8) || (format == CGStandInContext::kARGB32 && bytesPerRow % 4 != 0))
    {
        CGStandIn::Report("CGBitmapContextCreate: invalid size %zu x %zu with %zu bytes per row", width, height,
                          bytesPerRow);
        return nullptr;
    }
    return NewContext(4, data, width, height, bytesPerRow, bitsPerComponent, bitsPerPixel, bitmapInfo, space, format);
}

CGContextRef CGStandInWindowContextCreate(void* data, size_t width, size_t height, size_t bytesPerRow)
{
    if (!data || !CheckSize(width, height, bytesPerRow, width * 4) || bytesPerRow % 4 != 0)
    {
        CGStandIn::Report("CGStandInWindowContextCreate: invalid pixels");
        return nullptr;
    }
    CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
    CGContextRef context = NewContext(2, data, width, height, bytesPerRow, 8, 32,
                                      kCGBitmapByteOrder32Little | kCGImageAlphaPremultipliedFirst, space,
                                      CGStandInContext::kARGB32);
    // NewContext took its own reference, so this one is given back whether or not a context was
    // created.
    CGColorSpaceRelease(space);
    return context;
}

void* CGBitmapContextGetData(CGContextRef context) { return BitmapField(context, &CGStandInContext::m_Data); }

size_t CGBitmapContextGetWidth(CGContextRef context) { return BitmapField(context, &CGStandInContext::m_Width); }

size_t CGBitmapContextGetHeight(CGContextRef context) { return BitmapField(context, &CGStandInContext::m_Height); }

size_t CGBitmapContextGetBitsPerComponent(CGContextRef context) { return BitmapField(context, &CGStandInContext::m_BitsPerComponent); }

size_t CGBitmapContextGetBitsPerPixel(CGContextRef context) { return BitmapField(context, &CGStandInContext::m_BitsPerPixel); }

size_t CGBitmapContextGetBytesPerRow(CGContextRef context) { return BitmapField(context, &CGStandInContext::m_BytesPerRow); }

CGBitmapInfo CGBitmapContextGetBitmapInfo(CGContextRef context) { return BitmapField(context, &CGStandInContext::m_BitmapInfo); }

CGImageRef CGBitmapContextCreateImage(CGContextRef context)
{
    if (!context || context->m_Type != 4)
        return nullptr;
    // Includes the padding at the end of each row, since the image is created with the same row
    // length. CheckSize made sure that the product does not overflow.
    const size_t size = context->m_BytesPerRow * context->m_Height;
    unsigned char* copy = new unsigned char[size];
    std::memcpy(copy, context->m_Data, size);
    CGDataProviderRef provider = CGDataProviderCreateWithData(nullptr, copy, size, ReleaseCopy);
    CGImageRef image = CGImageCreate(context->m_Width, context->m_Height, context->m_BitsPerComponent,
                                     context->m_BitsPerPixel, context->m_BytesPerRow, context->m_Space,
                                     context->m_BitmapInfo, provider, nullptr, true, kCGRenderingIntentDefault);
    // The image retains the provider, so the copy lives until the image lets go of it. If no image
    // was made, this was the last reference and the copy is freed here.
    CGDataProviderRelease(provider);
    return image;
}

bool CGStandInWritePNG(CGContextRef context, const char* path)
{
    if (!context || !path)
        return false;
    FILE* file = std::fopen(path, "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Declared before setjmp, so that a jump back from a libpng error does not skip its
    // construction or destruction.
    std::vector<unsigned char> row(context->m_Width * 4);
    // libpng reports errors by jumping back to this setjmp, so the block handles both a failed
    // set-up and any later write error. When info is null the jump buffer is not touched, as png
    // may be null too.
    if (!info || setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(context->m_Width), static_cast<png_uint_32>(context->m_Height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (size_t y = 0; y < context->m_Height; ++y)
    {
        const unsigned char* source = context->m_Data + y * context->m_BytesPerRow;
        for (size_t x = 0; x < context->m_Width; ++x)
        {
            unsigned a = 255, r, g, b;
            if (context->m_Format == CGStandInContext::kGrey8)
                r = g = b = source[x];
            else if (context->m_Format == CGStandInContext::kRGB555)
            {
                uint16_t word;
                std::memcpy(&word, source + 2 * x, 2);
                // Each 5-bit component moves to the top of its byte, so 31 becomes 248 and 16
                // becomes 128.
                r = ((word >> 10) & 31) << 3;
                g = ((word >> 5) & 31) << 3;
                b = (word & 31) << 3;
            }
            else
            {
                uint32_t pixel;
                std::memcpy(&pixel, source + 4 * x, 4);
                a = pixel >> 24;
                r = (pixel >> 16) & 0xFF;
                g = (pixel >> 8) & 0xFF;
                b = pixel & 0xFF;
                // PNG stores colours that are not multiplied by alpha, so the multiplication is
                // undone: red 64 at alpha 128 becomes 64 * 255 / 128 = 127. Alpha 0 would divide
                // by zero, and alpha 255 needs no change.
                if (a != 0 && a != 255)
                {
                    r = r * 255 / a;
                    g = g * 255 / a;
                    b = b * 255 / a;
                }
            }
            row[4 * x] = static_cast<unsigned char>(r);
            row[4 * x + 1] = static_cast<unsigned char>(g);
            row[4 * x + 2] = static_cast<unsigned char>(b);
            row[4 * x + 3] = static_cast<unsigned char>(a);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing writes out what is still buffered, so a full disk may only show up here.
    return std::fclose(file) == 0;
}

} // extern "C"
