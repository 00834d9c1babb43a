#pragma once

#include "Zolva/Core/Core/Geometry/C2DRectangle.h"
#include "Zolva/Core/Core/Vectors/TDynamicVector.h"

#include <cstdint>

namespace Zolva {
namespace Graphics {

class CImageElement;
class IDrawSurface;
class ISharedBitmap;
class ISharedImage;

// An indexed list of owned image elements (states or frames of a drawer); a slot may be empty. Every operation
// taking an index does nothing, or answers its default, for an index outside 0 … count − 1. GUI thread only.
class CImageCatalog
{
public:
    explicit CImageCatalog(int count);
    virtual ~CImageCatalog();

    CImageCatalog(const CImageCatalog&) = delete;
    CImageCatalog& operator=(const CImageCatalog&) = delete;

    int GetCount() const { return m_Elements.GetCount(); }

    // Replace the element at the index by one drawn opaque, or with the opacity.
    void SetNormalImage(int index, const ISharedImage& image, const ISharedBitmap* mask);
    void SetAlphaImage(int index, const ISharedImage& image, const ISharedBitmap* mask, uint8_t opacity);

    void DrawElement(int index, IDrawSurface& surface, const Core::C2DPoint& destination) const;
    void DrawElementPart(int index, IDrawSurface& surface, const Core::C2DRectangle& source,
                         const Core::C2DPoint& destination) const;
    // Cross-fades between the elements either side of the position (0 ≤ position < count).
    void DrawBlended(float position, IDrawSurface& surface, const Core::C2DPoint& destination) const;
    void DrawBlendedPart(float position, IDrawSurface& surface, const Core::C2DRectangle& source,
                         const Core::C2DPoint& destination) const;
    // Whether the point, less the origin, hits the element: on a mask pixel brighter than the threshold, or,
    // without a mask, inside the image.
    bool HitTest(int index, const Core::C2DPoint& point, float threshold, const Core::C2DPoint& origin) const;
    // The drawers' hit test: threshold 0.2, from the origin (0, 0).
    bool HitTest(int index, const Core::C2DPoint& point) const;
    // True for an empty slot or an invalid index.
    bool IsTransparent(int index) const;
    Core::C2DSize GetImageSize(int index) const;
    // The largest width and the largest height over all slots (0 × 0 for an empty catalog).
    Core::C2DSize GetMaxImageSize() const;
    // The element's image (no new share), or null for an empty slot or an invalid index.
    const ISharedImage* GetElementImage(int index) const;
    bool IsSameImage(int indexA, int indexB) const;

protected:
    bool IsValid(int index) const { return index >= 0 && index < m_Elements.GetCount(); }
    void Replace(int index, CImageElement* element);
    void Blend(float position, IDrawSurface& surface, const Core::C2DRectangle* source,
               const Core::C2DPoint& destination) const;

    Core::TDynamicVector<CImageElement*> m_Elements;
};

} // namespace Graphics
} // namespace Zolva
