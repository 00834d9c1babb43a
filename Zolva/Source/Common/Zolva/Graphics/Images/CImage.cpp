/*
 * Answers an image's native handle, size and depth from one shared record, which the constructors
 * create or join and the destructor gives up.
 */
#include "Zolva/Graphics/Images/CImage.h"

#include "Zolva/Graphics/Bitmaps/CoreGraphicsUtilities.h"

namespace Zolva {
namespace Graphics {

CImage::CImage(CGImageRef image) : m_pRecord(new CSharedNativeRecord(image, true)) {}

CImage::CImage(CSharedNativeRecord* record) : m_pRecord(CSharedNativeRecord::Share(record)) {}

CImage::~CImage()
{
    // Other images on the same record keep their own shares, so the native image outlives this
    // object while they exist.
    CSharedNativeRecord::Release(m_pRecord);
}

CGImageRef CImage::GetNativeImage()
{
    return CSharedNativeRecord::GetNativeAs<CGImageRef>(m_pRecord);
}

CGImageRef CImage::GetNativeImage() const
{
    return CSharedNativeRecord::GetNativeAs<CGImageRef>(m_pRecord);
}

Core::C2DSize CImage::GetSize() const
{
    return GetImageSize(GetNativeImage());
}

int CImage::GetBitsPerPixel() const
{
    return GetImageBitsPerPixel(GetNativeImage());
}

} // namespace Graphics
} // namespace Zolva
