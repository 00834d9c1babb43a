/*
 * Owns image elements in indexed slots and draws, cross-fades or hit-tests them by index. The
 * setters build an element and pass it to Replace, which deletes the one it displaces; the
 * destructor deletes the rest. Whole and partial drawing go through the element, while blending
 * takes only its image and hands that to the surface.
 */
#include "Zolva/Graphics/Images/CImageCatalog.h"

#include "Zolva/Graphics/Bitmaps/ISharedBitmap.h"
#include "Zolva/Graphics/Images/CAlphaImageElement.h"
#include "Zolva/Graphics/Images/CNormalImageElement.h"
#include "Zolva/Graphics/Images/ISharedImage.h"
#include "Zolva/Graphics/Images/ImagePixels.h"
#include "Zolva/Graphics/Surfaces/IDrawSurface.h"

namespace Zolva {
namespace Graphics {

CImageCatalog::CImageCatalog(int count) : m_Elements(count > 0 ? count : 0)
{
    for (int i = 0; i < m_Elements.GetCount(); ++i)
        m_Elements[i] = nullptr;
}

CImageCatalog::~CImageCatalog()
{
    for (int i = 0; i < m_Elements.GetCount(); ++i)
        delete m_Elements[i];
}

// Takes ownership of the element and does not check the index, so callers test IsValid first. The
// new element has cloned its image and mask before the old one is deleted, so both may come from
// the very slot being replaced.
void CImageCatalog::Replace(int index, CImageElement* element)
{
    delete m_Elements[index];
    m_Elements[index] = element;
}

void CImageCatalog::SetNormalImage(int index, const ISharedImage& image, const ISharedBitmap* mask)
{
    if (IsValid(index))
        Replace(index, new CNormalImageElement(image, mask));
}

void CImageCatalog::SetAlphaImage(int index, const ISharedImage& image, const ISharedBitmap* mask, uint8_t opacity)
{
    if (IsValid(index))
        Replace(index, new CAlphaImageElement(image, mask, opacity));
}

void CImageCatalog::DrawElement(int index, IDrawSurface& surface, const Core::C2DPoint& destination) const
{
    if (IsValid(index) && m_Elements[index])
        m_Elements[index]->Draw(surface, destination);
}

void CImageCatalog::DrawElementPart(int index, IDrawSurface& surface, const Core::C2DRectangle& source,
                                    const Core::C2DPoint& destination) const
{
    if (IsValid(index) && m_Elements[index])
        m_Elements[index]->DrawPart(surface, source, destination);
}

void CImageCatalog::Blend(float position, IDrawSurface& surface, const Core::C2DRectangle* source,
                          const Core::C2DPoint& destination) const
{
    const int count = m_Elements.GetCount();
    // Written as a negated range test so that NaN is refused too; converting it to int would be
    // undefined.
    if (!(position >= 0.0f && position < static_cast<float>(count)))
        return;
    const int i = static_cast<int>(position);
    // The nearer element gets the larger weight: position 2.25 gives a = 191 for slot 2 and 64 for
    // slot 3. A whole position gives 255 and 0, so one element is drawn.
    const int a = static_cast<int>(((i - position) + 1.0) * 255.0 + 0.5);
    const int weights[2] = {a, 255 - a};
    for (int k = 0; k < 2; ++k)
    {
        const int index = i + k;
        // Past the last slot there is no partner: with 4 slots, position 3.5 draws slot 3 alone at
        // weight 128.
        if (index >= count || weights[k] <= 0 || !m_Elements[index])
            continue;
        const ISharedImage& image = m_Elements[index]->GetImage();
        Core::C2DRectangle part(Core::C2DPoint(0, 0), image.GetSize());
        // The source is cut to each image separately, as the two may differ in size.
        if (source)
            part = source->GetIntersection(part);
        // The weight is the only opacity used; an alpha element's own opacity plays no part in a
        // blend.
        surface.DrawImage(image, part.GetPosition(), destination, part.GetSize(), static_cast<uint8_t>(weights[k]));
    }
}

void CImageCatalog::DrawBlended(float position, IDrawSurface& surface, const Core::C2DPoint& destination) const
{
    Blend(position, surface, nullptr, destination);
}

void CImageCatalog::DrawBlendedPart(float position, IDrawSurface& surface, const Core::C2DRectangle& source,
                                    const Core::C2DPoint& destination) const
{
    Blend(position, surface, &source, destination);
}

bool CImageCatalog::HitTest(int index, const Core::C2DPoint& point, float threshold, const Core::C2DPoint& origin) const
{
    if (!IsValid(index) || !m_Elements[index])
        return false;
    const Core::C2DPoint local(point.GetX() - origin.GetX(), point.GetY() - origin.GetY());
    const ISharedBitmap* mask = m_Elements[index]->GetMask();
    // A mask sets the clickable area by its own size, even where the image's size differs.
    const Core::C2DSize size = mask ? mask->GetSize() : m_Elements[index]->GetImage().GetSize();
    if (local.GetX() < 0 || local.GetY() < 0 || local.GetX() >= size.GetWidth() || local.GetY() >= size.GetHeight())
        return false;
    if (!mask)
        return true;
    const Core::CRGBColor color = GetPixelColor(*mask, local);
    // Green counts twice: (100, 200, 40) gives 540 / 4 = 135, or about 0.53 once scaled. The
    // comparison is strict, so a black pixel misses even at threshold 0.
    const unsigned luminance = ((color.GetRed() + 2u * color.GetGreen() + color.GetBlue()) >> 2) & 0xFF;
    const float scaled = static_cast<float>(luminance) * (1.0f / 255.0f);
    return scaled > threshold;
}

bool CImageCatalog::IsTransparent(int index) const
{
    if (!IsValid(index) || !m_Elements[index])
        return true;
    return m_Elements[index]->IsAlpha();
}

Core::C2DSize CImageCatalog::GetImageSize(int index) const
{
    if (!IsValid(index) || !m_Elements[index])
        return Core::C2DSize();
    return m_Elements[index]->GetImage().GetSize();
}

const ISharedImage* CImageCatalog::GetElementImage(int index) const
{
    if (!IsValid(index) || !m_Elements[index])
        return nullptr;
    return &m_Elements[index]->GetImage();
}

bool CImageCatalog::IsSameImage(int indexA, int indexB) const
{
    const ISharedImage* a = GetElementImage(indexA);
    const ISharedImage* b = GetElementImage(indexB);
    // Each element holds its own clone, so the native images are compared, not the objects. Two
    // empty slots are not the same image.
    return a && b && a->GetNativeImage() && a->GetNativeImage() == b->GetNativeImage();
}

} // namespace Graphics
} // namespace Zolva
