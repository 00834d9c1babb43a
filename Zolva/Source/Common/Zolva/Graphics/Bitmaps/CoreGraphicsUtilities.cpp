/*
 * Creates bitmap contexts over buffers it allocates, turns contexts into images and loads image
 * files. One format table serves both creating a context and wrapping its pixels in an image, so
 * the two agree on the layout. CoreGraphics does not free a buffer handed to it, so each path
 * settles who deletes it: the creator on failure, the image's data provider, or the last sharer of
 * a record. Most functions accept null and answer null, 0 or a default size.
 */
#include "Zolva/Graphics/Bitmaps/CoreGraphicsUtilities.h"

#include "Zolva/Core/Math/TruncateToInt.h"
#include "Zolva/Graphics/Bitmaps/CSharedNativeRecord.h"
#include "Zolva/Graphics/Bitmaps/IBitmap.h"

#include <CoreFoundation/CFNumber.h>
#include <CoreFoundation/CFURL.h>
#include <ImageIO/ImageIO.h>

#include <dlfcn.h>

#include <cstddef>
#include <cstring>
#include <mutex>
#include <new>

namespace Zolva {
namespace Graphics {

namespace {

typedef int (*ContextTypeFunction)(CGContextRef);

// The lookup result is kept even when it is null, so a missing symbol is not searched for again.
ContextTypeFunction GetContextTypeFunction()
{
    static std::once_flag once;
    static ContextTypeFunction function = nullptr;
    std::call_once(once, [] { function = reinterpret_cast<ContextTypeFunction>(dlsym(RTLD_DEFAULT, "CGContextGetType")); });
    return function;
}

const int kBitmapContextType = 4;
const size_t kMaximumSide = 65536;
const size_t kMaximumBuffer = static_cast<size_t>(256) << 20;

struct SFormat
{
    bool m_Grey;
    size_t m_BitsPerComponent;
    CGBitmapInfo m_BitmapInfo;
};

// The format of a bits-per-pixel value and the bytes of one row; false for a value without a format.
bool GetFormat(int bitsPerPixel, size_t width, SFormat& format, size_t& bytesPerRow)
{
    // Used for new contexts and again when an image is made over an existing one, so a changed
    // entry affects both. Callers must not read the outputs after false, as they are left unset.
    switch (bitsPerPixel)
    {
    case 1:
    case 8:
        format = SFormat{true, 8, kCGImageAlphaNone};
        // Rounds up to 4 bytes: a width of 5 gives 71 >> 3 = 8, and a width of 9 gives 103 >> 3 =
        // 12.
        bytesPerRow = ((width * 8 + 31) >> 3) & ~static_cast<size_t>(3);
        return true;
    case 16:
        format = SFormat{false, 5, kCGBitmapByteOrder16Little | kCGImageAlphaNoneSkipFirst};
        // An odd width gets one padding pixel: 5 becomes 6 pixels, or 12 bytes.
        bytesPerRow = (width + (width & 1)) * 2;
        return true;
    case 24:
    case 32:
        format = SFormat{false, 8, kCGBitmapByteOrder32Little | kCGImageAlphaPremultipliedFirst};
        bytesPerRow = width * 4;
        return true;
    default:
        return false;
    }
}

void DeleteBufferCallback(void*, const void* data, size_t)
{
    delete[] static_cast<const unsigned char*>(data);
}

// Runs when the image's provider goes. A count of 1 means the image was the last sharer, so the
// pixels go too; the count must be read before Release, which may delete the record.
void ReleaseRecordCallback(void* info, const void* data, size_t)
{
    CSharedNativeRecord* record = static_cast<CSharedNativeRecord*>(info);
    if (record->GetShareCount() == 1)
        delete[] static_cast<const unsigned char*>(data);
    CSharedNativeRecord::Release(record);
}

} // namespace

void* GetBitmapContextData(CGContextRef context)
{
    if (!context)
        return nullptr;
    ContextTypeFunction getType = GetContextTypeFunction();
    // Checked first because CGBitmapContextGetData is meant for bitmap contexts only.
    if (getType && getType(context) != kBitmapContextType)
        return nullptr;
    return CGBitmapContextGetData(context);
}

CGContextRef AsBitmapContext(CGContextRef context)
{
    return GetBitmapContextData(context) ? context : nullptr;
}

CGContextRef CreateBitmapContext(const Core::C2DSize& size, int bitsPerPixel)
{
    // Zero must be ruled out here, since the buffer limit below is divided by the height.
    if (size.GetWidth() <= 0 || size.GetHeight() <= 0)
        return nullptr;
    const size_t width = static_cast<size_t>(size.GetWidth());
    const size_t height = static_cast<size_t>(size.GetHeight());
    if (width > kMaximumSide || height > kMaximumSide)
        return nullptr;
    SFormat format;
    size_t bytesPerRow = 0;
    if (!GetFormat(bitsPerPixel, width, format, bytesPerRow) || bytesPerRow == 0)
        return nullptr;
    // Dividing the limit avoids an overflowing product. At 32 bits a width of 65,536 takes 262,144
    // bytes per row, so 1,024 rows just fit and 1,025 are refused.
    if (bytesPerRow > kMaximumBuffer / height)
        return nullptr;
    // The trailing parentheses zero the pixels, and nothrow turns a failed allocation into a null
    // result instead of an exception.
    unsigned char* buffer = new (std::nothrow) unsigned char[bytesPerRow * height]();
    if (!buffer)
        return nullptr;
    CGColorSpaceRef space = format.m_Grey ? CGColorSpaceCreateDeviceGray() : CGColorSpaceCreateDeviceRGB();
    CGContextRef context =
        CGBitmapContextCreate(buffer, width, height, format.m_BitsPerComponent, bytesPerRow, space, format.m_BitmapInfo);
    CGColorSpaceRelease(space);
    // Without a context nobody else knows the buffer, so it is deleted here.
    if (!context)
        delete[] buffer;
    return context;
}

CGContextRef CreateFlippedBitmapContext(const Core::C2DSize& size, int bitsPerPixel)
{
    CGContextRef context = CreateBitmapContext(size, bitsPerPixel);
    if (!context)
        return nullptr;
    // Mirrors the glyphs once more, so that text stays upright under the flipped axis.
    CGContextSetTextMatrix(context, CGAffineTransformMake(1, 0, 0, -1, 0, 0));
    // Translation must come before scaling: at a height of 100, y = 10 then lands on 100 - 10 =
    // 90. The other order would give -110, outside the bitmap.
    CGContextTranslateCTM(context, 0, size.GetHeight());
    CGContextScaleCTM(context, 1, -1);
    return context;
}

// The context must be a bitmap context. With neither ownership nor a callback nothing frees the
// pixels, so the caller must keep them alive as long as the image.
CGImageRef CreateImageFromBitmapContext(CGContextRef context, bool takeOwnership,
                                        CGDataProviderReleaseDataCallback release, void* info)
{
    if (!context)
        return nullptr;
    CGImageRef image = nullptr;
    const int bitsPerPixel = static_cast<int>(CGBitmapContextGetBitsPerPixel(context));
    void* data = CGBitmapContextGetData(context);
    SFormat format;
    size_t rowBytes = 0;
    const size_t width = CGBitmapContextGetWidth(context);
    const size_t height = CGBitmapContextGetHeight(context);
    if (data && bitsPerPixel <= 32 && GetFormat(bitsPerPixel, width, format, rowBytes))
    {
        // The row length comes from the context itself; the one GetFormat computed is not used.
        const size_t bytesPerRow = CGBitmapContextGetBytesPerRow(context);
        if (!release && takeOwnership)
            release = DeleteBufferCallback;
        CGDataProviderRef provider = CGDataProviderCreateWithData(info, data, height * bytesPerRow, release);
        CGColorSpaceRef space = format.m_Grey ? CGColorSpaceCreateDeviceGray() : CGColorSpaceCreateDeviceRGB();
        image = CGImageCreate(width, height, format.m_BitsPerComponent, static_cast<size_t>(bitsPerPixel), bytesPerRow,
                              space, format.m_BitmapInfo, provider, nullptr, true, kCGRenderingIntentDefault);
        CGColorSpaceRelease(space);
        // Without an image the provider goes here and runs the release callback itself.
        CGDataProviderRelease(provider);
    }
    else
    {
        // This path copies and never calls the release callback, so a caller relying on the
        // callback must rule it out beforehand.
        image = CGBitmapContextCreateImage(context);
        if (takeOwnership)
            delete[] static_cast<unsigned char*>(data);
    }
    // Releasing the context leaves its buffer alone, so an image wrapped around the pixels stays
    // valid.
    if (takeOwnership)
        CGContextRelease(context);
    return image;
}

CGImageRef CreateImageFromSharedRecord(CSharedNativeRecord* record)
{
    if (!record)
        return nullptr;
    CGContextRef context = static_cast<CGContextRef>(const_cast<void*>(record->GetNative()));
    if (!context)
        return nullptr;
    SFormat format;
    size_t rowBytes;
    // Repeats the conditions for wrapping without a copy. A share taken for the copying path would
    // never be given back, because no callback runs there.
    if (!CGBitmapContextGetData(context) ||
        !GetFormat(GetBitmapContextBitsPerPixel(context), CGBitmapContextGetWidth(context), format, rowBytes))
        return CreateImageFromBitmapContext(context, false, nullptr, nullptr); // a copy, no share
    // The image's share is taken first: a provider that goes at once (no image) gives it back.
    record->AddShare();
    return CreateImageFromBitmapContext(context, false, ReleaseRecordCallback, record);
}

CGImageRef CreateOwnedImageFromContext(CGContextRef context)
{
    return CreateImageFromBitmapContext(context, true, nullptr, nullptr);
}

Core::C2DSize GetImageSize(CGImageRef image)
{
    if (!image)
        return Core::C2DSize();
    return Core::C2DSize(static_cast<int>(CGImageGetWidth(image) + 0.5), static_cast<int>(CGImageGetHeight(image) + 0.5));
}

int GetImageBitsPerPixel(CGImageRef image)
{
    return image ? static_cast<int>(CGImageGetBitsPerPixel(image)) : 0;
}

Core::C2DSize GetBitmapContextSize(CGContextRef context)
{
    if (!context)
        return Core::C2DSize();
    return Core::C2DSize(static_cast<int>(CGBitmapContextGetWidth(context)),
                         static_cast<int>(CGBitmapContextGetHeight(context)));
}

int GetBitmapContextBitsPerPixel(CGContextRef context)
{
    // The 0 for a missing context has no entry in the format table, so it cannot lead to a new
    // context.
    return context ? static_cast<int>(CGBitmapContextGetBitsPerPixel(context)) : 0;
}

Core::C2DSize GetLayerSize(CGLayerRef layer)
{
    if (!layer)
        return Core::C2DSize();
    const CGSize size = CGLayerGetSize(layer);
    // Layer sizes may be fractional and are rounded: 10.4 gives 10 and 10.5 gives 11.
    return Core::C2DSize(static_cast<int>(size.width + 0.5), static_cast<int>(size.height + 0.5));
}

void ReleaseIfNotNull(CFTypeRef object)
{
    // CFRelease must not be called with null.
    if (object)
        CFRelease(object);
}

int TruncateToInt(double value)
{
    // The qualified name is needed; unqualified, the function would call itself.
    return Zolva::Math::TruncateToInt(value);
}

int RoundToInt(double value)
{
    // For example, 2.4 becomes 2.9 and gives 2, while 2.5 becomes 3.0 and gives 3.
    return TruncateToInt(value + 0.5);
}

void ReallocateBitmap(IBitmap& bitmap, const Core::C2DSize& size)
{
    // An unchanged size also empties the bitmap. The new context is made before SetNativeContext
    // drops the old one, so the format can still be read from it; if creation fails, the bitmap
    // ends up empty.
    if (size != bitmap.GetSize() && size.GetWidth() > 0 && size.GetHeight() > 0)
        bitmap.SetNativeContext(CreateFlippedBitmapContext(size, bitmap.GetBitsPerPixel()));
    else
        bitmap.SetNativeContext(nullptr);
}

CGImageRef LoadImageFile(const char* path, bool* hasAlpha)
{
    if (hasAlpha)
        *hasAlpha = false;
    if (!path || !*path)
        return nullptr;
    CFStringRef text = CFStringCreateWithCString(kCFAllocatorDefault, path, kCFStringEncodingUTF8);
    if (!text)
        return nullptr;
    CFURLRef url = CFURLCreateWithFileSystemPath(kCFAllocatorDefault, text, kCFURLPOSIXPathStyle, false);
    CFRelease(text);
    if (!url)
        return nullptr;
    CGImageSourceRef source = CGImageSourceCreateWithURL(url, nullptr);
    CFRelease(url);
    if (!source)
        return nullptr;
    CFStringRef preferKey =
        CFStringCreateWithCString(kCFAllocatorDefault, "kCGImageSourceShouldPreferRGB32", kCFStringEncodingUTF8);
    const void* keys[2] = {kCGImageSourceShouldCache, preferKey};
    const void* values[2] = {kCFBooleanTrue, kCFBooleanTrue};
    CFDictionaryRef options = CFDictionaryCreate(kCFAllocatorDefault, keys, values, 2, &kCFTypeDictionaryKeyCallBacks,
                                                 &kCFTypeDictionaryValueCallBacks);
    // The dictionary retains its keys, so the local reference can go.
    CFRelease(preferKey);
    CGImageRef image = CGImageSourceCreateImageAtIndex(source, 0, options);
    ReleaseIfNotNull(options);
    CFRelease(source);
    if (!image)
        return nullptr;
    const int bitsPerPixel = GetImageBitsPerPixel(image);
    if (bitsPerPixel == 24)
    {
        const Core::C2DSize size = GetImageSize(image);
        // Asking for 24 bits yields a 32-bit context. It is the unflipped kind, so the image is
        // drawn upright.
        CGContextRef context = CreateBitmapContext(size, 24);
        if (context)
            CGContextDrawImage(context, CGRectMake(0, 0, size.GetWidth(), size.GetHeight()), image);
        CGImageRelease(image);
        // The buffer passes to the new image and the context is released. hasAlpha stays false
        // here, although the result has 32 bits.
        return context ? CreateOwnedImageFromContext(context) : nullptr;
    }
    // Decided by the pixel size alone; the image's alpha information is not consulted.
    if (bitsPerPixel == 32 && hasAlpha)
        *hasAlpha = true;
    return image;
}

} // namespace Graphics
} // namespace Zolva
