/*
 * Makes clones over the record this bitmap holds, so drawing into one shows in the others until
 * one of them is given a new context and leaves the shared record.
 */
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
    return CSharedNativeRecord::NewSharer<CSharedBitmap, CGContextRef>(m_pRecord);
}

int CSharedBitmap::GetShareCount() const
{
    return CSharedNativeRecord::GetShareCount(m_pRecord);
}

} // namespace Graphics
} // namespace Zolva
