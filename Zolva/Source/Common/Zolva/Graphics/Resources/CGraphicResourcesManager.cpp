/*
 * Loads, caches and combines pictures and masks, handing the caller a share apart from the one it
 * keeps. GetImage is the base of the cached lookups: GetComposedImage, GetMaskBitmap, GetAlphaMask
 * and ComposeImages fetch through it, so a file used in several of these ways is decoded once
 * while its entry lives. GetComposedImage and the two mask getters store their result under a key
 * of its own. What StoreImage and StoreMask are given belongs to the maps until Clear deletes it.
 * ComposeWithMask and MakeAlphaMask do the pixel work on 32-bit scratch bitmaps without touching
 * the maps.
 */
#include "Zolva/Graphics/Resources/CGraphicResourcesManager.h"

#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Graphics/Bitmaps/CDIBBitmap.h"
#include "Zolva/Graphics/Images/CSharedImage.h"
#include "Zolva/Graphics/Images/ImagePixels.h"
#include "Zolva/Graphics/Surfaces/IDrawSurface.h"

#include <memory>

namespace Zolva {
namespace Graphics {

namespace {

const char kComposedSeparator[] = "<+>";
const char kAlphaSuffix[] = ":alpha";

bool IsEmpty(const char* text)
{
    return !text || !*text;
}

void SetFlag(bool* flag, bool value)
{
    // Output flags are optional throughout, so a null pointer simply means that the caller does
    // not ask.
    if (flag)
        *flag = value;
}

// Removes the entries the predicate picks, deleting their key and their cached object.
template <class Map, class Object, class Pick>
void RemoveEntries(Map& map, Object object, Pick pick)
{
    for (typename Map::iterator it = map.begin(); it != map.end();)
    {
        if (!pick(it->second))
        {
            ++it;
            continue;
        }
        // For pictures the object may be null, the mark of an unreadable file; deleting null does
        // nothing. The iterator that erase returns carries the loop on, since the erased one is no
        // longer valid.
        delete object(it->second);
        delete[] it->first;
        it = map.erase(it);
    }
}

// The picture composed with the mask picture, both fetched by the function; the plain picture when the mask is
// missing; null without a picture.
template <class Fetch>
ISharedImage* ComposeFetched(Fetch fetch, const char* path, const char* maskPath, bool* maskMissing, bool* composed)
{
    // Both flags are set before the first return, so the caller finds defined values on every
    // path.
    SetFlag(maskMissing, false);
    SetFlag(composed, false);
    std::unique_ptr<ISharedImage> picture(fetch(path));
    if (!picture)
        return nullptr;
    std::unique_ptr<ISharedImage> mask(fetch(maskPath));
    if (!mask)
    {
        SetFlag(maskMissing, true);
        return picture.release();
    }
    ISharedImage* result = CGraphicResourcesManager::ComposeWithMask(*picture, *mask);
    // A failed composition returns null with both flags false, which tells it apart from a missing
    // mask, where the plain picture comes back.
    SetFlag(composed, result != nullptr);
    return result;
}

} // namespace

CGraphicResourcesManager::CGraphicResourcesManager()
{
    m_Images.max_load_factor(1.0f);
    m_Masks.max_load_factor(1.0f);
}

CGraphicResourcesManager::~CGraphicResourcesManager()
{
    Clear(true);
}

ISharedImage* CGraphicResourcesManager::Answer(const SImageEntry& entry, bool* hasAlpha)
{
    SetFlag(hasAlpha, entry.m_HasAlpha);
    // The caller gets a clone because it will delete what it receives, while the cached share must
    // live on.
    return entry.m_pImage ? entry.m_pImage->Clone() : nullptr;
}

void CGraphicResourcesManager::StoreImage(const char* key, ISharedImage* image, bool hasAlpha, const char* warning)
{
    // The maps hold bare pointers as keys, so the key is duplicated here and freed in
    // RemoveEntries. The key must not be in the map yet, as emplace would then keep the old entry
    // and nothing would own the new copy; the callers look it up first.
    m_Images.emplace(Core::CCharString(key).Duplicate(), SImageEntry{image, hasAlpha, Core::CCharString(warning)});
}

void CGraphicResourcesManager::StoreMask(const char* key, ISharedBitmap* mask)
{
    m_Masks.emplace(Core::CCharString(key).Duplicate(), mask);
}

ISharedImage* CGraphicResourcesManager::GetImage(const char* path, bool* hasAlpha)
{
    SetFlag(hasAlpha, false);
    if (IsEmpty(path))
        return nullptr;
    ImageMap::const_iterator found = m_Images.find(path);
    if (found != m_Images.end())
        return Answer(found->second, hasAlpha);
    bool alpha = false;
    Core::CCharString warning;
    ISharedImage* image = LoadSharedImage(path, &alpha, &warning);
    // A failed read is stored too, as a null picture, so the next call is answered from the map
    // without going to the disk again.
    StoreImage(path, image ? image->Clone() : nullptr, alpha, warning.GetString());
    SetFlag(hasAlpha, alpha);
    return image;
}

bool CGraphicResourcesManager::GetCachedImageSize(const char* path, Core::C2DSize& size) const
{
    if (IsEmpty(path))
        return false;
    ImageMap::const_iterator found = m_Images.find(path);
    // An entry with a null picture records a failed read and has no size to give, so it counts as
    // not cached and size is left untouched.
    if (found == m_Images.end() || !found->second.m_pImage)
        return false;
    size = found->second.m_pImage->GetSize();
    return true;
}

ISharedImage* CGraphicResourcesManager::GetComposedImage(const char* path, const char* maskPath, bool* hasAlpha)
{
    if (IsEmpty(maskPath))
        return GetImage(path, hasAlpha);
    SetFlag(hasAlpha, false);
    if (IsEmpty(path))
        return nullptr;
    // Picture and mask paths are joined into one key, so the same picture under two masks takes
    // two entries in the map shared with plain pictures.
    Core::CCharString key(path);
    key.Append(kComposedSeparator);
    key.Append(maskPath);
    ImageMap::const_iterator found = m_Images.find(key.GetString());
    if (found != m_Images.end())
        return Answer(found->second, hasAlpha);

    bool alpha = false;
    std::unique_ptr<ISharedImage> picture(GetImage(path, &alpha));
    if (!picture)
    {
        // The failure is remembered under the composed key as well, so later calls stop at the
        // lookup above.
        StoreImage(key.GetString(), nullptr, alpha);
        return nullptr;
    }
    std::unique_ptr<ISharedImage> mask(GetImage(maskPath));
    if (!mask)
    {
        // Nothing is stored under the composed key here, yet GetImage has remembered the
        // unreadable mask, so a repeated call finds both files in the cache.
        SetFlag(hasAlpha, alpha);
        return picture.release();
    }
    ISharedImage* composed = ComposeWithMask(*picture, *mask);
    if (!composed)
        return nullptr;
    // The composed picture is stored as having alpha whatever the plain picture's flag was, since
    // the mask can make any pixel transparent.
    StoreImage(key.GetString(), composed->Clone(), true);
    SetFlag(hasAlpha, true);
    return composed;
}

ISharedBitmap* CGraphicResourcesManager::GetMaskBitmap(const char* maskPath)
{
    if (IsEmpty(maskPath))
        return nullptr;
    MaskMap::const_iterator found = m_Masks.find(maskPath);
    if (found != m_Masks.end())
        return found->second->Clone();
    // The mask picture goes through GetImage, so it stays cached as a picture besides the grey
    // bitmap made from it.
    std::unique_ptr<ISharedImage> picture(GetImage(maskPath));
    if (!picture)
        return nullptr;
    // A 1-bit request makes an 8-bit grey bitmap.
    ISharedBitmap* mask = new CDIBBitmap(picture->GetSize(), 1);
    DrawImageIntoBitmap(*picture, *mask, Core::C2DPoint(0, 0));
    StoreMask(maskPath, mask->Clone());
    return mask;
}

ISharedBitmap* CGraphicResourcesManager::GetAlphaMask(const char* path)
{
    if (IsEmpty(path))
        return nullptr;
    // The suffix keeps this mask apart from one that GetMaskBitmap stores for the same path, as
    // both live in m_Masks.
    Core::CCharString key(path);
    key.Append(kAlphaSuffix);
    MaskMap::const_iterator found = m_Masks.find(key.GetString());
    if (found != m_Masks.end())
        return found->second->Clone();
    bool alpha = false;
    std::unique_ptr<ISharedImage> picture(GetImage(path, &alpha));
    if (!picture || !alpha)
        return nullptr;
    ISharedBitmap* mask = MakeAlphaMask(*picture);
    if (mask)
        StoreMask(key.GetString(), mask->Clone());
    return mask;
}

void CGraphicResourcesManager::Clear(bool all)
{
    // Without all, a share count of 1 means that only the cache holds the picture. The null test
    // comes first because entries of unreadable files have no object to ask.
    RemoveEntries(
        m_Images, [](const SImageEntry& entry) { return entry.m_pImage; },
        [all](const SImageEntry& entry) { return all || (entry.m_pImage && entry.m_pImage->GetShareCount() == 1); });
    // Masks need no null test: the two mask getters store a mask only after one has been made.
    RemoveEntries(
        m_Masks, [](ISharedBitmap* mask) { return mask; },
        [all](ISharedBitmap* mask) { return all || mask->GetShareCount() == 1; });
}

const char* CGraphicResourcesManager::GetReadWarning(const char* path) const
{
    if (IsEmpty(path))
        return "";
    ImageMap::const_iterator found = m_Images.find(path);
    // The text belongs to the cache entry, so the pointer must not be used after a Clear that
    // removes the entry.
    return found == m_Images.end() || !found->second.m_pImage ? "" : found->second.m_Warning.GetString();
}

ISharedImage* CGraphicResourcesManager::LoadSharedImage(const char* path, bool* hasAlpha, Core::CCharString* warning)
{
    CGImageRef native = ReadImageFile(path, hasAlpha, warning);
    return native ? new CSharedImage(native) : nullptr;
}

ISharedImage* CGraphicResourcesManager::LoadComposedImage(const char* path, const char* maskPath, bool* composed)
{
    return ComposeFetched([](const char* file) { return LoadSharedImage(file); }, path, maskPath, nullptr, composed);
}

ISharedImage* CGraphicResourcesManager::ComposeImages(const char* path, const char* maskPath, bool* maskMissing,
                                                      bool* composed)
{
    // Only the two fetched pictures are cached; the composed result is not stored, so each call
    // composes anew.
    return ComposeFetched([this](const char* file) { return GetImage(file); }, path, maskPath, maskMissing,
                          composed);
}

void CGraphicResourcesManager::DrawImageIntoBitmap(const IImage& image, IBitmap& bitmap,
                                                   const Core::C2DPoint& destination)
{
    std::unique_ptr<IDrawSurface> surface(bitmap.GetSurface());
    if (surface)
        surface->DrawImage(image, Core::C2DPoint(0, 0), destination, image.GetSize());
}

void CGraphicResourcesManager::DrawImageIntoBitmap(const IImage& image, IBitmap& bitmap,
                                                   const Core::C2DPoint& destination, uint8_t opacity)
{
    std::unique_ptr<IDrawSurface> surface(bitmap.GetSurface());
    if (surface)
        surface->DrawImage(image, Core::C2DPoint(0, 0), destination, image.GetSize(), opacity);
}

ISharedImage* CGraphicResourcesManager::ComposeWithMask(const IImage& picture, const IImage& mask)
{
    const Core::C2DSize size = picture.GetSize();
    CDIBBitmap a(size, 32);
    CDIBBitmap b(size, 32);
    CDIBBitmap r(size, 32);
    const uint8_t* pictureBytes = static_cast<const uint8_t*>(a.GetBits());
    const uint8_t* maskBytes = static_cast<const uint8_t*>(b.GetBits());
    uint8_t* result = static_cast<uint8_t*>(r.GetBits());
    if (!pictureBytes || !maskBytes || !result)
        return nullptr;
    DrawImageIntoBitmap(picture, a, Core::C2DPoint(0, 0));
    DrawImageIntoBitmap(mask, b, Core::C2DPoint(0, 0));
    // The pixels are walked as one run of width × height × 4 bytes, with no gap between rows. The
    // cast comes before the multiplication so that the product is formed in size_t.
    const size_t count = static_cast<size_t>(size.GetWidth()) * size.GetHeight();
    for (size_t i = 0; i < count * 4; i += 4)
    {
        // The weights add up to 4, so the brightness stays within 0 to 255. Mask bytes 100, 200
        // and 40 give 540 >> 2 = 135, and a picture byte of 200 then becomes 200 * 135 / 255 =
        // 105.
        const unsigned g = (maskBytes[i] + 2u * maskBytes[i + 1] + maskBytes[i + 2]) >> 2;
        // Colour and alpha alike, so that the picture's own alpha stays and the pixel stays premultiplied.
        for (size_t k = 0; k < 4; ++k)
            result[i + k] = static_cast<uint8_t>(pictureBytes[i + k] * g / 255u);
    }
    return r.CreateImage();
}

ISharedBitmap* CGraphicResourcesManager::MakeAlphaMask(const IImage& picture)
{
    const Core::C2DSize size = picture.GetSize();
    CDIBBitmap a(size, 32);
    uint32_t* pixels = static_cast<uint32_t*>(a.GetBits());
    if (!pixels)
        return nullptr;
    // Drawing blends with what the bitmap already holds, so it is cleared before the picture goes
    // in.
    a.Clear();
    DrawImageIntoBitmap(picture, a, Core::C2DPoint(0, 0), 255);
    const size_t count = static_cast<size_t>(size.GetWidth()) * size.GetHeight();
    for (size_t i = 0; i < count; ++i)
    {
        const uint32_t alpha = pixels[i] >> 24;
        // Each pixel becomes an opaque grey of its former alpha: alpha 0x80 gives 0xff808080.
        // Alpha fits in one byte, so the sums never carry into the next channel.
        pixels[i] = 0xff000000u + alpha * 0x10000u + alpha * 0x100u + alpha;
    }
    // A 1-bit request makes an 8-bit grey bitmap.
    ISharedBitmap* mask = new CDIBBitmap(size, 1);
    std::unique_ptr<IDrawSurface> surface(mask->GetSurface());
    if (surface)
        surface->DrawBitmap(a, Core::C2DPoint(0, 0), Core::C2DPoint(0, 0), size);
    return mask;
}

} // namespace Graphics
} // namespace Zolva
