#include "Zolva/Graphics/Images/CImage.h"

#include "Zolva/Graphics/Bitmaps/CoreGraphicsUtilities.h"

namespace Zolva {
namespace Graphics {

CImage::CImage(CGImageRef image) : m_pRecord(new CSharedNativeRecord(image, true)) {}

CImage::CImage(CSharedNativeRecord* record) : m_pRecord(record)
{
    if (m_pRecord)
        m_pRecord->AddShare();
}

CImage::~CImage()
{
    CSharedNativeRecord::Release(m_pRecord);
}

CGImageRef CImage::GetNativeImage()
{
    return m_pRecord ? static_cast<CGImageRef>(const_cast<void*>(m_pRecord->GetNative())) : nullptr;
}

CGImageRef CImage::GetNativeImage() const
{
    return m_pRecord ? static_cast<CGImageRef>(const_cast<void*>(m_pRecord->GetNative())) : nullptr;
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
