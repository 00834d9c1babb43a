/*
 * Holds a native cursor through a shared record, of which each CCursor keeps one share: a
 * constructor makes or joins a record, cloning adds a sharer, and the destructor gives the share
 * back. The native handle is read through the record on each call and not cached here.
 */
#include "Zolva/GUI/Cursors/CCursor.h"

#include "Zolva/GUI/Mac/SystemServices.h"
#include "Zolva/Graphics/Bitmaps/CSharedNativeRecord.h"

namespace Zolva {
namespace GUI {

namespace {

Graphics::CSharedNativeRecord* NewRecord(NSCursor* cursor)
{
    // Native cursors are objects of the object runtime: the record gives its cursor back with -release.
    return new Graphics::CSharedNativeRecord(cursor, true, &ReleaseCursor);
}

} // namespace

CCursor::CCursor(NSCursor* cursor) : m_pRecord(NewRecord(cursor)) {}

CCursor::CCursor(Graphics::CSharedNativeRecord* record) : m_pRecord(Graphics::CSharedNativeRecord::Share(record)) {}

CCursor::~CCursor()
{
    Graphics::CSharedNativeRecord::Release(m_pRecord);
}

const NSCursor* CCursor::GetNativeHandle() const
{
    return Graphics::CSharedNativeRecord::GetNativeAs<NSCursor*>(m_pRecord);
}

NSCursor* CCursor::GetNativeHandle()
{
    return Graphics::CSharedNativeRecord::GetNativeAs<NSCursor*>(m_pRecord);
}

ICursor* CCursor::Clone() const
{
    return Graphics::CSharedNativeRecord::NewSharer<CCursor, NSCursor*>(m_pRecord);
}

ICursor* CCursor::Clone()
{
    return Graphics::CSharedNativeRecord::NewSharer<CCursor, NSCursor*>(m_pRecord);
}

void CCursor::SetNativeHandle(NSCursor* cursor)
{
    // Only this cursor's share is given up, and a new record is made instead of rewriting the
    // shared one, so earlier clones are not affected.
    Graphics::CSharedNativeRecord::Release(m_pRecord);
    m_pRecord = NewRecord(cursor);
}

} // namespace GUI
} // namespace Zolva
