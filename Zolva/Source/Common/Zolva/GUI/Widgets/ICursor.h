#pragma once

struct NSCursor;

namespace Zolva {
namespace GUI {

// A mouse cursor over one native cursor; clones share it. GUI thread only.
class ICursor
{
public:
    virtual const NSCursor* GetNativeHandle() const = 0;
    virtual NSCursor* GetNativeHandle() = 0;
    // A new cursor sharing the native cursor (caller owns).
    virtual ICursor* Clone() const = 0;
    virtual ICursor* Clone() = 0;
    virtual ~ICursor() {}
};

} // namespace GUI
} // namespace Zolva
