/*
 * Turns a PNG file into a CGImage in two steps. Creating the source only stores the path; each
 * image request then opens the file again, checks its signature, decodes it with libpng and wraps
 * the pixels in a data provider. The decoded buffer is one malloc block that passes from the
 * decoder to the provider, which frees it through a callback once the last reference is gone.
 */
#include "ImageIO/CGImageSource.h"
#include "Objects.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

struct CGStandInImageSource : CFStandInObject
{
    explicit CGStandInImageSource(const char* path) : CFStandInObject(kOther), m_Path(path) {}
    const std::string m_Path;
};

extern "C" {
const CFStringRef kCGImageSourceShouldCache =
    CFStringCreateWithCString(kCFAllocatorDefault, "kCGImageSourceShouldCache", kCFStringEncodingUTF8);
}

namespace {

void ReleasePixels(void*, const void* data, size_t)
{
    std::free(const_cast<void*>(data));
}

// Decodes a PNG file into rows of 3 or 4 bytes per pixel (red, green, blue[, alpha]); null on any failure. Only
// plain pointers live across the long jump of libpng's error handling.
unsigned char* DecodePNG(FILE* file, png_uint_32& width, png_uint_32& height, int& channels)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Both pointers are assigned after setjmp, so they must be volatile: otherwise their values
    // would be indeterminate after a long jump and the cleanup could free garbage.
    unsigned char* volatile pixels = nullptr;
    png_bytep* volatile rows = nullptr;
    if (!info)
    {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return nullptr;
    }
    // Errors raised by the libpng calls below land here, whichever of the two buffers exist by
    // then; free ignores the ones still null.
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_read_struct(&png, &info, nullptr);
        std::free(pixels);
        std::free(rows);
        return nullptr;
    }
    // Has to precede png_read_info, which then rejects a larger width or height as an error.
    png_set_user_limits(png, 65536, 65536);
    png_init_io(png, file);
    png_read_info(png, info);
    const int colorType = png_get_color_type(png, info);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (png_get_bit_depth(png, info) == 16)
        png_set_strip_16(png);
    if (png_get_bit_depth(png, info) < 8)
        png_set_packing(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    png_set_interlace_handling(png);
    // Applies the conversions requested above to info, so the channels and row bytes read next
    // describe the output rows: an 8-bit grey file without transparency reports 3 channels, a
    // palette file with tRNS 4.
    png_read_update_info(png, info);
    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
    channels = png_get_channels(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    // The caller computes its stride as width * channels, so padded rows are refused. The pixels
    // may take up to 256 MiB: 8192 x 8192 with 4 channels is exactly that and passes.
    if ((channels != 3 && channels != 4) || rowBytes != static_cast<size_t>(width) * channels ||
        static_cast<size_t>(height) * rowBytes > (static_cast<size_t>(256) << 20))
    {
        png_destroy_read_struct(&png, &info, nullptr);
        return nullptr;
    }
    pixels = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(height) * rowBytes));
    rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
    // Jumps to the setjmp branch, which frees whichever allocation succeeded.
    if (!pixels || !rows)
        png_error(png, "out of memory");
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = pixels + y * rowBytes;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::free(rows);
    return pixels;
}

} // namespace

extern "C" {

CGImageSourceRef CGImageSourceCreateWithURL(CFURLRef url, CFDictionaryRef options)
{
    (void)options;
    char path[4096];
    if (!url || !CFURLGetFileSystemRepresentation(url, true, reinterpret_cast<UInt8*>(path), sizeof(path)))
    {
        CGStandIn::Report("CGImageSourceCreateWithURL without a file URL");
        return nullptr;
    }
    return new CGStandInImageSource(path);
}

CGImageRef CGImageSourceCreateImageAtIndex(CGImageSourceRef source, size_t index, CFDictionaryRef options)
{
    (void)options;
    if (!source || index != 0)
        return nullptr;
    FILE* file = std::fopen(source->m_Path.c_str(), "rb");
    if (!file)
        return nullptr;
    unsigned char signature[8] = {0};
    if (std::fread(signature, 1, 8, file) != 8 || png_sig_cmp(signature, 0, 8) != 0)
    {
        std::fclose(file);
        CGStandIn::Report("cannot decode \"%s\": the stand-in reads PNG files only", source->m_Path.c_str());
        return nullptr;
    }
    // libpng expects to read the signature itself, so the 8 bytes consumed above must be given
    // back.
    std::rewind(file);
    png_uint_32 width = 0, height = 0;
    int channels = 0;
    unsigned char* pixels = DecodePNG(file, width, height, channels);
    std::fclose(file);
    if (!pixels)
    {
        CGStandIn::Report("cannot decode the PNG file \"%s\"", source->m_Path.c_str());
        return nullptr;
    }
    const size_t bytesPerRow = static_cast<size_t>(width) * channels;
    CGDataProviderRef provider =
        CGDataProviderCreateWithData(nullptr, pixels, bytesPerRow * height, ReleasePixels);
    CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
    // PNG alpha is not premultiplied, hence kCGImageAlphaLast; a pixel takes 24 or 32 bits.
    CGImageRef image = CGImageCreate(width, height, 8, 8 * channels, bytesPerRow, space,
                                     channels == 4 ? kCGImageAlphaLast : kCGImageAlphaNone, provider, nullptr, true,
                                     kCGRenderingIntentDefault);
    // The image holds its own references to both, so these are dropped; if no image was made,
    // releasing the provider frees the pixels.
    CGColorSpaceRelease(space);
    CGDataProviderRelease(provider);
    return image;
}

} // extern "C"
