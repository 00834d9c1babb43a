/*
 * Lets image objects share one native image by building each clone on the same record.
 */
#include "Zolva/Graphics/Images/CSharedImage.h"

namespace Zolva {
namespace Graphics {

CSharedImage::CSharedImage(CGImageRef image) : CImage(image) {}

CSharedImage::CSharedImage(CSharedNativeRecord* record) : CImage(record) {}

ISharedImage* CSharedImage::Clone()
{
    // The cast selects the const overload; without it this method would call itself endlessly.
    return static_cast<const CSharedImage*>(this)->Clone();
}

ISharedImage* CSharedImage::Clone() const
{
    return CSharedNativeRecord::NewSharer<CSharedImage, CGImageRef>(m_pRecord);
}

int CSharedImage::GetShareCount() const
{
    return CSharedNativeRecord::GetShareCount(m_pRecord);
}

} // namespace Graphics
} // namespace Zolva
