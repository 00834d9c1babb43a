#pragma once

#include "Zolva/GUI/Cursors/CCursor.h"

namespace Zolva {
namespace GUI {

// A cursor whose native cursor can be taken back out of the shared record.
class CCursorAdapter : public CCursor
{
public:
    explicit CCursorAdapter(NSCursor* cursor) : CCursor(cursor) {}

    // The record's native cursor, now owned by the caller; the record forgets it (other sharers see none), this
    // cursor gives up its share and is left without record. None without record.
    virtual NSCursor* DetachNativeHandle();
};

} // namespace GUI
} // namespace Zolva
