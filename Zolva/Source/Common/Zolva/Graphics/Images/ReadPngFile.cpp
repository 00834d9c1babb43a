#include "Zolva/Graphics/Images/ReadPngFile.h"

#include "Zolva/Core/Core/Geometry/C2DSize.h"
#include "Zolva/Core/System/RegularFile.h"
#include "Zolva/Graphics/Bitmaps/CoreGraphicsUtilities.h"

#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace Zolva {
namespace Graphics {

namespace {

const size_t kMaximumBuffer = static_cast<size_t>(256) << 20;
// The signature, the IHDR chunk's length and type, its width and height: what the size check reads.
const size_t kHeaderBytes = 24;
const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

unsigned long BigEndian32(const unsigned char* bytes)
{
    return (static_cast<unsigned long>(bytes[0]) << 24) | (static_cast<unsigned long>(bytes[1]) << 16) |
           (static_cast<unsigned long>(bytes[2]) << 8) | bytes[3];
}

// Checks the header of PNG data: false, with the reason, when it announces more than kMaxImagePixels pixels or a
// side longer than kMaxImageSide.
// Data that is not PNG (or too short to tell) passes: the decoder refuses it. pixels, when given, receives the
// pixels announced (0 for data that is not PNG).
bool CheckPngHeader(const unsigned char* bytes, size_t size, Core::CCharString& reason,
                    unsigned long long* pixels = nullptr)
{
    if (pixels)
        *pixels = 0;
    if (size < kHeaderBytes || std::memcmp(bytes, kSignature, sizeof(kSignature)) != 0 ||
        std::memcmp(bytes + 12, "IHDR", 4) != 0)
        return true;
    const unsigned long width = BigEndian32(bytes + 16);
    const unsigned long height = BigEndian32(bytes + 20);
    if (pixels)
        *pixels = static_cast<unsigned long long>(width) * height;
    const bool tooLarge = static_cast<unsigned long long>(width) * height > kMaxImagePixels;
    if (!tooLarge && width <= kMaxImageSide && height <= kMaxImageSide)
        return true;
    char text[96];
    if (tooLarge)
        std::snprintf(text, sizeof(text), "a picture of %lu x %lu pixels, more than %llu", width, height,
                      kMaxImagePixels);
    else
        std::snprintf(text, sizeof(text), "a picture of %lu x %lu pixels, wider or higher than %lu", width, height,
                      kMaxImageSide);
    reason.Assign(text);
    return false;
}

// Hands libpng the bytes of a file read into memory.
struct SPngSource
{
    const unsigned char* m_pBytes;
    size_t m_Size;
    size_t m_Position;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count)
{
    SPngSource* source = static_cast<SPngSource*>(png_get_io_ptr(png));
    if (count > source->m_Size - source->m_Position)
        png_error(png, "the file ends early");
    std::memcpy(out, source->m_pBytes + source->m_Position, count);
    source->m_Position += count;
}

void SetFailure(Core::CCharString* failure, const char* text)
{
    if (failure)
        failure->Assign(text);
}

void ReleaseContext(CGContextRef context)
{
    if (!context)
        return;
    delete[] static_cast<unsigned char*>(GetBitmapContextData(context));
    CGContextRelease(context);
}

// Premultiplies the decoded bytes A, R, G, B of every pixel into the context's 0xAARRGGBB words; true when every
// alpha is 255.
bool Premultiply(unsigned char* pixels, size_t count)
{
    bool opaque = true;
    for (size_t i = 0; i < count; ++i)
    {
        unsigned char* p = pixels + 4 * i;
        const uint32_t a = p[0], r = p[1], g = p[2], b = p[3];
        const uint32_t value = (a << 24) | ((r * a / 255) << 16) | ((g * a / 255) << 8) | (b * a / 255);
        std::memcpy(p, &value, 4);
        opaque = opaque && a == 255;
    }
    return opaque;
}

} // namespace

CGContextRef ReadPngFile(const char* path, bool* hasTransparency, Core::CCharString* failure)
{
    if (hasTransparency)
        *hasTransparency = false;
    SetFailure(failure, "");
    if (!path)
        return nullptr;
    std::string content;
    std::string reason;
    try
    {
        if (!System::ReadRegularFile(path, kMaxPngFileSize, content, reason, nullptr, "picture file"))
        {
            SetFailure(failure, reason.c_str());
            return nullptr;
        }
    }
    catch (const std::bad_alloc&)
    {
        SetFailure(failure, "out of memory");
        return nullptr;
    }
    Core::CCharString refusal;
    if (!CheckPngHeader(reinterpret_cast<const unsigned char*>(content.data()), content.size(), refusal))
    {
        SetFailure(failure, refusal.GetString());
        return nullptr;
    }
    SPngSource source = {reinterpret_cast<const unsigned char*>(content.data()), content.size(), 0};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info)
    {
        png_destroy_read_struct(&png, nullptr, nullptr);
        SetFailure(failure, "out of memory");
        return nullptr;
    }
    // Only plain pointers live across libpng's long jump; the handler releases them.
    CGContextRef volatile context = nullptr;
    png_bytep* volatile rows = nullptr;
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_read_struct(&png, &info, nullptr);
        ReleaseContext(context);
        std::free(rows);
        SetFailure(failure, "not a PNG picture that can be decoded");
        return nullptr;
    }
    png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
    png_set_read_fn(png, &source, &ReadFromMemory);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    if (width == 0 || height == 0 || static_cast<size_t>(width) * 4 > kMaximumBuffer / height ||
        static_cast<unsigned long long>(width) * height > kMaxImagePixels)
        png_error(png, "image too large");
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    const bool transparencyChunk = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (transparencyChunk)
        png_set_tRNS_to_alpha(png);
    if (bitDepth == 16)
        png_set_strip_16(png);
    if (bitDepth < 8)
        png_set_packing(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    const bool hasAlpha = transparencyChunk || (colorType & PNG_COLOR_MASK_ALPHA) != 0;
    if (!hasAlpha)
        png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
    else
        png_set_swap_alpha(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4)
        png_error(png, "unexpected row layout");
    context = CreateFlippedBitmapContext(Core::C2DSize(static_cast<int>(width), static_cast<int>(height)), 32);
    if (!context)
        png_error(png, "no bitmap context");
    unsigned char* pixels = static_cast<unsigned char*>(GetBitmapContextData(context));
    rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
    if (!rows)
        png_error(png, "out of memory");
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = pixels + static_cast<size_t>(y) * width * 4;
    png_read_image(png, rows);
    png_destroy_read_struct(&png, &info, nullptr);
    const bool opaque = Premultiply(pixels, static_cast<size_t>(width) * height);
    std::free(rows);
    if (hasTransparency)
        *hasTransparency = !opaque;
    return context;
}

} // namespace Graphics
} // namespace Zolva

namespace Zolva {
namespace Graphics {

Core::CCharString CheckImageFile(const char* path, unsigned long long* pixels)
{
    if (pixels)
        *pixels = 0;
    Core::CCharString refusal;
    std::string reason;
    bool missing = false;
    const int descriptor = System::OpenRegularFile(path, reason, &missing);
    if (descriptor < 0)
    {
        if (!missing && path)
            refusal.Assign(reason.c_str());
        return refusal;
    }
    unsigned char header[kHeaderBytes];
    size_t size = 0;
    while (size < sizeof(header))
    {
        const ssize_t count = read(descriptor, header + size, sizeof(header) - size);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        size += static_cast<size_t>(count);
    }
    close(descriptor);
    CheckPngHeader(header, size, refusal, pixels);
    return refusal;
}

} // namespace Graphics
} // namespace Zolva
