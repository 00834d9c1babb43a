#include "Zolva/Graphics/Bitmaps/CSharedBitmap.h"

namespace Zolva {
namespace Graphics {

CSharedBitmap::CSharedBitmap(CGContextRef context) : CBitmap(context) {}

CSharedBitmap::CSharedBitmap(CSharedNativeRecord* record) : CBitmap(record) {}

ISharedBitmap* CSharedBitmap::Clone()
{
    return static_cast<const CSharedBitmap*>(this)->Clone();
}

ISharedBitmap* CSharedBitmap::Clone() const
{
    if (!m_pRecord)
        return new CSharedBitmap(static_cast<CGContextRef>(nullptr));
    return new CSharedBitmap(m_pRecord);
}

int CSharedBitmap::GetShareCount() const
{
    return m_pRecord ? m_pRecord->GetShareCount() : 0;
}

} // namespace Graphics
} // namespace Zolva
