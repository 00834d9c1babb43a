#pragma once

#include <Foundation/NSAutoreleasePool.h>

namespace Zolva {
namespace GUI {
namespace Private {

// Brackets a sequence of Cocoa calls that create temporary (autoreleased) objects. CreateAutoreleasePool makes
// sure the application framework is loaded, then stores a new pool in the slot; ReleaseAutoreleasePool
// releases the pool in the slot (freeing the objects autoreleased since) and clears the slot. Every Create is
// paired with one Release on the same slot, on the same thread, on every path out of the sequence. A null slot
// is ignored.
void CreateAutoreleasePool(NSAutoreleasePool** slot);
void ReleaseAutoreleasePool(NSAutoreleasePool** slot);

// The same pair as a scope: the pool is created on construction and released on destruction.
class CAutoreleasePoolScope
{
public:
    CAutoreleasePoolScope() { CreateAutoreleasePool(&m_pPool); }
    ~CAutoreleasePoolScope() { ReleaseAutoreleasePool(&m_pPool); }
    CAutoreleasePoolScope(const CAutoreleasePoolScope&) = delete;
    CAutoreleasePoolScope& operator=(const CAutoreleasePoolScope&) = delete;

private:
    NSAutoreleasePool* m_pPool = nullptr;
};

} // namespace Private
} // namespace GUI
} // namespace Zolva
