/*
 * Loads an image file through the reader its extension selects, and answers the colour or alpha of
 * single bitmap pixels. Both pixel functions test the point with IsInside first, so a point
 * outside gets a default instead of a read beyond the pixels.
 */
#include "Zolva/Graphics/Images/ImagePixels.h"

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/System/RegularFile.h"
#include "Zolva/Graphics/Bitmaps/CoreGraphicsUtilities.h"
#include "Zolva/Graphics/Bitmaps/IBitmap.h"
#include "Zolva/Graphics/Bitmaps/IRGBPixelAccess.h"
#include "Zolva/Graphics/Images/ReadPngFile.h"

#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>

namespace Zolva {
namespace Graphics {

namespace {

bool IsInside(const IBitmap& bitmap, const Core::C2DPoint& point)
{
    const Core::C2DSize size = bitmap.GetSize();
    return point.GetX() >= 0 && point.GetY() >= 0 && point.GetX() < size.GetWidth() && point.GetY() < size.GetHeight();
}

} // namespace

CGImageRef ReadImageFile(const char* path, bool* hasAlpha, Core::CCharString* warning)
{
    // The outputs are reset first, so they are defined on every early return.
    if (hasAlpha)
        *hasAlpha = false;
    if (warning)
        warning->Clear();
    if (!path || !*path)
        return nullptr;
    // The last dot of the whole path counts: "a.b/pic" yields ".b/pic", which is not ".png" and
    // goes to the general loader.
    const char* dot = std::strrchr(path, '.');
    Core::CCharString extension(dot ? dot : "");
    extension.MakeLower();
    if (extension == ".png")
    {
        CGContextRef context = ReadPngFile(path, hasAlpha, nullptr, warning);
        return context ? CreateOwnedImageFromContext(context) : nullptr;
    }
    // Only a regular file is handed to the image loader (a FIFO would block it).
    std::string reason;
    const int descriptor = System::OpenRegularFile(path, reason);
    if (descriptor < 0)
        return nullptr;
    // Opening was only a test, as LoadImageFile takes the path.
    close(descriptor);
    return LoadImageFile(path, hasAlpha);
}

Core::CRGBColor GetPixelColor(const IBitmap& bitmap, const Core::C2DPoint& point)
{
    if (!IsInside(bitmap, point))
        return Core::CRGBColor();
    // The access object belongs to this call and is deleted on return.
    std::unique_ptr<const IRGBPixelAccess> access(bitmap.GetPixelAccess());
    return access ? access->GetPixel(point) : Core::CRGBColor();
}

float GetPixelAlpha(const IBitmap& bitmap, const Core::C2DPoint& point)
{
    const unsigned char* bits = static_cast<const unsigned char*>(bitmap.GetBits());
    if (!bits || bitmap.GetBitsPerPixel() != 32 || !IsInside(bitmap, point))
        return 1.0f;
    // Rows are taken as packed, 4 bytes a pixel with alpha last: in a bitmap 10 wide, point (3, 2)
    // is pixel 23, its alpha byte 95.
    const size_t index = static_cast<size_t>(point.GetY()) * bitmap.GetSize().GetWidth() + point.GetX();
    return bits[index * 4 + 3] / 255.0f;
}

} // namespace Graphics
} // namespace Zolva
