#include "Zolva/Graphics/Images/CSharedImage.h"

namespace Zolva {
namespace Graphics {

CSharedImage::CSharedImage(CGImageRef image) : CImage(image) {}

CSharedImage::CSharedImage(CSharedNativeRecord* record) : CImage(record) {}

ISharedImage* CSharedImage::Clone()
{
    return static_cast<const CSharedImage*>(this)->Clone();
}

ISharedImage* CSharedImage::Clone() const
{
    if (!m_pRecord)
        return new CSharedImage(static_cast<CGImageRef>(nullptr));
    return new CSharedImage(m_pRecord);
}

int CSharedImage::GetShareCount() const
{
    return m_pRecord ? m_pRecord->GetShareCount() : 0;
}

} // namespace Graphics
} // namespace Zolva
