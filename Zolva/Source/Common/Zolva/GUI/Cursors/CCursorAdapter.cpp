/*
 * Takes a native cursor back out of its shared record.
 */
#include "Zolva/GUI/Cursors/CCursorAdapter.h"

#include "Zolva/Graphics/Bitmaps/CSharedNativeRecord.h"

namespace Zolva {
namespace GUI {

NSCursor* CCursorAdapter::DetachNativeHandle()
{
    if (!m_pRecord)
        return nullptr;
    NSCursor* cursor = Graphics::CSharedNativeRecord::GetNativeAs<NSCursor*>(m_pRecord);
    // Must come before the release, which would otherwise release the returned cursor along with
    // the last share.
    m_pRecord->SetNative(nullptr);
    Graphics::CSharedNativeRecord::Release(m_pRecord);
    m_pRecord = nullptr;
    return cursor;
}

} // namespace GUI
} // namespace Zolva
