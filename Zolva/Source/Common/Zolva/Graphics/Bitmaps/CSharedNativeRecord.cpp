/*
 * Counts the sharers of a native object and gives the object back with the last one. A pixel
 * buffer is not freed here: the sharer that finds the count at 1 deletes it before calling
 * Release.
 */
#include "Zolva/Graphics/Bitmaps/CSharedNativeRecord.h"

namespace Zolva {
namespace Graphics {

CSharedNativeRecord::CSharedNativeRecord(CFTypeRef native, bool owner, ReleaseFunction release)
    : m_Owner(owner), m_Native(native), m_ShareCount(1), m_Release(release ? release : &CFRelease)
{
}

CSharedNativeRecord::~CSharedNativeRecord() {}

void CSharedNativeRecord::AddShare()
{
    ++m_ShareCount;
    m_RecordEvent.Notify();
}

void CSharedNativeRecord::Release(CSharedNativeRecord* record)
{
    if (!record)
        return;
    --record->m_ShareCount;
    // Listeners run before the native object is released, so they can still reach it even when the
    // count is already 0.
    record->m_RecordEvent.Notify();
    if (record->m_ShareCount > 0)
        return;
    if (record->m_Owner && record->m_Native)
        record->m_Release(record->m_Native);
    delete record;
}

} // namespace Graphics
} // namespace Zolva
