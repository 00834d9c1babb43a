#pragma once

#include "Zolva/GUI/Widgets/ICursor.h"

namespace Zolva {
namespace Graphics {
class CSharedNativeRecord;
}

namespace GUI {

// A cursor over one native cursor held in a shared record: clones share the record, and the native cursor is
// released when the last sharer goes. The native cursor given to a constructor or to SetNativeHandle is taken
// over (its one retain belongs to the record). GUI thread only: the share count is not atomic, so clones of one
// cursor are made and deleted on one thread.
class CCursor : public ICursor
{
public:
    // A new record (owner, count 1) holding the cursor (none allowed).
    explicit CCursor(NSCursor* cursor);
    // Shares the record (count + 1); none: no record.
    explicit CCursor(Graphics::CSharedNativeRecord* record);
    // Releases the record.
    ~CCursor() override;

    CCursor(const CCursor&) = delete;
    CCursor& operator=(const CCursor&) = delete;

    const NSCursor* GetNativeHandle() const override;
    NSCursor* GetNativeHandle() override;
    // A new cursor sharing the record; without record one over a fresh empty record.
    ICursor* Clone() const override;
    ICursor* Clone() override;
    // Releases the current record and takes the cursor into a new one; clones keep the old cursor.
    virtual void SetNativeHandle(NSCursor* cursor);

protected:
    Graphics::CSharedNativeRecord* m_pRecord;
};

} // namespace GUI
} // namespace Zolva
