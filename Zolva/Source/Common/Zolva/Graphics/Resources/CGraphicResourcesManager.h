#pragma once

#include "Zolva/Core/Core/Geometry/C2DPoint.h"
#include "Zolva/Core/Core/Geometry/C2DSize.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/CoreUtilities/CCharEquals.h"
#include "Zolva/Core/CoreUtilities/CCharStringHash.h"

#include <boost/unordered_map.hpp>

#include <cstdint>

namespace Zolva {
namespace Graphics {

class IBitmap;
class IImage;
class ISharedBitmap;
class ISharedImage;

// The cache of the pictures and mouse masks that skins load, so that every element naming one file shares one
// decoded picture. Pictures are keyed by their path (a composed picture by "<picture path><+><mask path>"),
// masks by the mask file's path (a mask made from a picture's alpha by "<picture path>:alpha"). A file that
// cannot be read is remembered as unreadable until a full Clear. Every picture or mask returned is a new share
// (or a new object) that the caller deletes; the cache keeps one share of each. Nothing is reported here: an
// unreadable file gives null. Used only on the thread that builds and draws the user interface; not locked.
class CGraphicResourcesManager
{
public:
    CGraphicResourcesManager();
    // Clear(true).
    virtual ~CGraphicResourcesManager();

    CGraphicResourcesManager(const CGraphicResourcesManager&) = delete;
    CGraphicResourcesManager& operator=(const CGraphicResourcesManager&) = delete;

    // The picture of a file, decoded once; hasAlpha (when given) tells whether it has an alpha channel. Null
    // for an empty path or an unreadable file.
    ISharedImage* GetImage(const char* path, bool* hasAlpha = nullptr);
    // The picture made transparent by a mask picture whose brightness becomes its opacity (flagged as having
    // alpha). Without a mask path, GetImage. When the mask cannot be read, the plain picture with its own flag,
    // and nothing is cached under the composed key.
    ISharedImage* GetComposedImage(const char* path, const char* maskPath, bool* hasAlpha = nullptr);
    // The size of the picture of the file when it is cached already (decoded and readable); false otherwise.
    // Decodes nothing.
    bool GetCachedImageSize(const char* path, Core::C2DSize& size) const;
    // What reading the picture of the file said besides the picture (see ReadPngFile: data running on past its
    // end), while the picture is cached; "" otherwise. Decodes nothing.
    const char* GetReadWarning(const char* path) const;
    // A grey mouse mask drawn from a mask picture; null when the picture cannot be read.
    ISharedBitmap* GetMaskBitmap(const char* maskPath);
    // A grey mouse mask made from a picture's alpha channel; null for a picture without alpha (each time).
    ISharedBitmap* GetAlphaMask(const char* path);
    // all: releases every cached share and forgets unreadable files. Otherwise releases only what nobody else
    // holds (share count 1); pictures in use and unreadable files stay.
    void Clear(bool all);

    // Uncached variants: same results, nothing stored.
    // A new picture read from the file, or null; warning, when given, receives what reading it said besides.
    static ISharedImage* LoadSharedImage(const char* path, bool* hasAlpha = nullptr,
                                         Core::CCharString* warning = nullptr);
    // The picture read and composed with the mask file; the plain picture when the mask cannot be read.
    static ISharedImage* LoadComposedImage(const char* path, const char* maskPath, bool* composed = nullptr);
    // The same on pictures fetched (and cached) with GetImage; maskMissing tells that the mask could not be read.
    ISharedImage* ComposeImages(const char* path, const char* maskPath, bool* maskMissing = nullptr,
                                bool* composed = nullptr);

    // Draws the whole image with its top-left corner at the point through a surface of the bitmap (with a
    // constant opacity in the second form); nothing when the bitmap gives no surface.
    static void DrawImageIntoBitmap(const IImage& image, IBitmap& bitmap, const Core::C2DPoint& destination);
    static void DrawImageIntoBitmap(const IImage& image, IBitmap& bitmap, const Core::C2DPoint& destination,
                                    uint8_t opacity);
    // A new picture of the picture's size: every pixel scaled (premultiplied colour and alpha) by the brightness
    // (red + 2 green + blue) / 4 of the mask pixel at the same place; outside the mask everything is transparent.
    // Null when the scratch bitmaps cannot be made.
    static ISharedImage* ComposeWithMask(const IImage& picture, const IImage& mask);
    // A new grey bitmap of the picture's size whose brightness is the picture's alpha. Null when the scratch
    // bitmap cannot be made.
    static ISharedBitmap* MakeAlphaMask(const IImage& picture);

private:
    struct SImageEntry
    {
        ISharedImage* m_pImage; // null: the file could not be read
        bool m_HasAlpha;
        Core::CCharString m_Warning;
    };
    // Keys are new[] copies owned by the map.
    typedef boost::unordered_map<const char*, SImageEntry, CoreUtilities::CCharStringHash, CoreUtilities::CCharEquals>
        ImageMap;
    typedef boost::unordered_map<const char*, ISharedBitmap*, CoreUtilities::CCharStringHash,
                                 CoreUtilities::CCharEquals>
        MaskMap;

    // A new share of a cached picture (null for an unreadable file), with its flag.
    static ISharedImage* Answer(const SImageEntry& entry, bool* hasAlpha);
    void StoreImage(const char* key, ISharedImage* image, bool hasAlpha, const char* warning = "");
    void StoreMask(const char* key, ISharedBitmap* mask);

    ImageMap m_Images;
    MaskMap m_Masks;
};

} // namespace Graphics
} // namespace Zolva
