#include "Zolva/Graphics/Images/ReadPngFile.h"

#include "Zolva/Core/Core/Geometry/C2DSize.h"
#include "Zolva/Core/System/RegularFile.h"
#include "Zolva/Graphics/Bitmaps/CoreGraphicsUtilities.h"

#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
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

// The bytes the file hands the decoder at a time.
const size_t kFeedBytes = static_cast<size_t>(64) << 10;
// Beyond the bytes that would store the picture's rows uncompressed (and an eighth more), what the file may hand the
// decoder after its header before the last row has come: other chunks, and slack.
const unsigned long long kMaxBytesBesideRows = 1ULL << 20;

// What the progressive decoder's callbacks share with ReadPngFile; allocated before the long jump's target is set, so
// that ReadPngFile finds it whole when libpng jumps back.
struct SPngProgress
{
    CGContextRef m_Context;
    png_bytep* m_pRows;
    png_uint_32 m_Width;
    png_uint_32 m_Height;
    // Rows that carry data, over every pass; 0 until the header has been read.
    unsigned long long m_RowsExpected;
    unsigned long long m_RowsDone;
    // The most bytes the file may hand the decoder after the header (set with the header).
    unsigned long long m_MaxDataBytes;
    // The decoder found compressed data past the last row.
    bool m_DataRunsOn;
};

// The bytes of the rows as stored in the file (a filter byte before each row of each pass), for the file's own pixel
// format and interlace.
unsigned long long StoredRowBytes(png_uint_32 width, png_uint_32 height, int bitsPerPixel, bool interlaced)
{
    unsigned long long total = 0;
    for (int pass = 0; pass < (interlaced ? 7 : 1); ++pass)
    {
        const unsigned long long columns = interlaced ? PNG_PASS_COLS(width, pass) : width;
        const unsigned long long rows = interlaced ? PNG_PASS_ROWS(height, pass) : height;
        if (columns != 0)
            total += rows * (1 + (columns * static_cast<unsigned>(bitsPerPixel) + 7) / 8);
    }
    return total;
}

// Rows that carry data, over every pass the decoder makes.
unsigned long long RowsWithData(png_uint_32 width, png_uint_32 height, bool interlaced)
{
    if (!interlaced)
        return height;
    unsigned long long rows = 0;
    for (int pass = 0; pass < 7; ++pass)
        if (PNG_PASS_COLS(width, pass) != 0)
            rows += PNG_PASS_ROWS(height, pass);
    return rows;
}

// The header has been read: sets the transformations to 8-bit A, R, G, B, makes the context and its row table.
void OnPngInfo(png_structp png, png_infop info)
{
    SPngProgress& progress = *static_cast<SPngProgress*>(png_get_progressive_ptr(png));
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const int colorType = png_get_color_type(png, info);
    const int bitDepth = png_get_bit_depth(png, info);
    const bool interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    if (width == 0 || height == 0 || static_cast<size_t>(width) * 4 > kMaximumBuffer / height ||
        static_cast<unsigned long long>(width) * height > kMaxImagePixels)
        png_error(png, "image too large");
    const unsigned long long stored =
        StoredRowBytes(width, height, png_get_channels(png, info) * bitDepth, interlaced);
    progress.m_MaxDataBytes = stored + stored / 8 + kMaxBytesBesideRows;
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
    progress.m_Context =
        CreateFlippedBitmapContext(Core::C2DSize(static_cast<int>(width), static_cast<int>(height)), 32);
    if (!progress.m_Context)
        png_error(png, "no bitmap context");
    unsigned char* pixels = static_cast<unsigned char*>(GetBitmapContextData(progress.m_Context));
    progress.m_pRows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
    if (!progress.m_pRows)
        png_error(png, "out of memory");
    for (png_uint_32 y = 0; y < height; ++y)
        progress.m_pRows[y] = pixels + static_cast<size_t>(y) * width * 4;
    progress.m_Width = width;
    progress.m_Height = height;
    progress.m_RowsExpected = RowsWithData(width, height, interlaced);
}

// A decoded row (of a pass): combined into the picture.
void OnPngRow(png_structp png, png_bytep row, png_uint_32 rowNumber, int)
{
    SPngProgress& progress = *static_cast<SPngProgress*>(png_get_progressive_ptr(png));
    if (!row || !progress.m_pRows || rowNumber >= progress.m_Height)
        return;
    png_progressive_combine_row(png, progress.m_pRows[rowNumber], row);
    ++progress.m_RowsDone;
}

// libpng's warnings are not printed; compressed data past the last row is noted.
void OnPngWarning(png_structp png, png_const_charp message)
{
    if (message && std::strstr(message, "Extra compressed data"))
        static_cast<SPngProgress*>(png_get_error_ptr(png))->m_DataRunsOn = true;
}

} // namespace

CGContextRef ReadPngFile(const char* path, bool* hasTransparency, Core::CCharString* failure,
                         Core::CCharString* warning)
{
    if (hasTransparency)
        *hasTransparency = false;
    SetFailure(failure, "");
    SetFailure(warning, "");
    if (!path)
        return nullptr;
    std::string reason;
    const int descriptor = System::OpenRegularFile(path, reason);
    if (descriptor < 0)
    {
        SetFailure(failure, reason.c_str());
        return nullptr;
    }
    struct stat status;
    if (fstat(descriptor, &status) != 0 || static_cast<unsigned long long>(status.st_size) > kMaxPngFileSize)
    {
        close(descriptor);
        SetFailure(failure, ("larger than the maximum picture file size of " + std::to_string(kMaxPngFileSize) +
                             " bytes").c_str());
        return nullptr;
    }
    const unsigned long long fileSize = static_cast<unsigned long long>(status.st_size);
    unsigned char* buffer = static_cast<unsigned char*>(std::malloc(kFeedBytes));
    if (!buffer)
    {
        close(descriptor);
        SetFailure(failure, "out of memory");
        return nullptr;
    }
    // Reads up to count bytes into the buffer: how many (0 at the end of the file or on an error).
    const auto readSome = [descriptor, buffer](size_t count) -> size_t {
        size_t size = 0;
        while (size < count)
        {
            const ssize_t got = read(descriptor, buffer + size, count - size);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            size += static_cast<size_t>(got);
        }
        return size;
    };
    const size_t headerSize = readSome(kHeaderBytes);
    Core::CCharString refusal;
    if (!CheckPngHeader(buffer, headerSize, refusal))
    {
        std::free(buffer);
        close(descriptor);
        SetFailure(failure, refusal.GetString());
        return nullptr;
    }
    const std::unique_ptr<SPngProgress> owned(new (std::nothrow) SPngProgress{nullptr, nullptr, 0, 0, 0, 0, 0, false});
    SPngProgress* const record = owned.get();
    png_structp png = record ? png_create_read_struct(PNG_LIBPNG_VER_STRING, record, nullptr, &OnPngWarning) : nullptr;
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info)
    {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::free(buffer);
        close(descriptor);
        SetFailure(failure, "out of memory");
        return nullptr;
    }
    // Only plain data lives across libpng's long jump; the handler releases it.
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_read_struct(&png, &info, nullptr);
        ReleaseContext(record->m_Context);
        std::free(record->m_pRows);
        std::free(buffer);
        close(descriptor);
        SetFailure(failure, "not a PNG picture that can be decoded");
        return nullptr;
    }
    png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
    png_set_progressive_read_fn(png, record, &OnPngInfo, &OnPngRow, nullptr);
    // The file goes to the decoder piece by piece until the last row has come: whatever follows it (the rest of an
    // image data stream that runs on, later chunks) is neither inflated nor read.
    png_process_data(png, info, buffer, headerSize);
    unsigned long long fed = headerSize;
    unsigned long long fedAfterHeader = 0;
    bool tooLong = false;
    while (record->m_RowsExpected == 0 || record->m_RowsDone < record->m_RowsExpected)
    {
        if (record->m_RowsExpected != 0 && fedAfterHeader > record->m_MaxDataBytes)
        {
            tooLong = true;
            break;
        }
        const size_t size = readSome(kFeedBytes);
        if (size == 0)
            break;
        fed += size;
        if (record->m_RowsExpected != 0)
            fedAfterHeader += size;
        png_process_data(png, info, buffer, size);
    }
    const bool complete = record->m_RowsExpected != 0 && record->m_RowsDone >= record->m_RowsExpected;
    png_destroy_read_struct(&png, &info, nullptr);
    std::free(buffer);
    close(descriptor);
    std::free(record->m_pRows);
    if (!complete)
    {
        ReleaseContext(record->m_Context);
        if (tooLong)
            SetFailure(failure, ("its image data runs past " + std::to_string(record->m_MaxDataBytes) +
                                 " bytes without completing the picture")
                                    .c_str());
        else
            SetFailure(failure, "not a PNG picture that can be decoded");
        return nullptr;
    }
    if (record->m_DataRunsOn || fileSize > fed + kFeedBytes)
        SetFailure(warning, ("its data runs on past the end of the picture; reading stopped there, " +
                             std::to_string(fileSize - std::min(fed, fileSize)) + " bytes before the file's end")
                                .c_str());
    unsigned char* pixels = static_cast<unsigned char*>(GetBitmapContextData(record->m_Context));
    const bool opaque = Premultiply(pixels, static_cast<size_t>(record->m_Width) * record->m_Height);
    if (hasTransparency)
        *hasTransparency = !opaque;
    return record->m_Context;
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
