/*
 * Hands a fresh NSAutoreleasePool to the caller through a slot and later releases it through the
 * same slot, which carries the pool from one call to the other.
 */
#include "Zolva/GUI/Mac/AutoreleasePool.h"

#include <AppKit/NSApplication.h>
#include <CocoaStandIn/MessageSend.h>

namespace Zolva {
namespace GUI {
namespace Private {

void CreateAutoreleasePool(NSAutoreleasePool** slot)
{
    if (!slot)
        return;
    NSApplicationLoad();
    const id pool = ObjCSend(ObjCSend(objc_getClass("NSAutoreleasePool"), "alloc"), "init");
    *slot = static_cast<NSAutoreleasePool*>(pool);
}

void ReleaseAutoreleasePool(NSAutoreleasePool** slot)
{
    if (!slot)
        return;
    ObjCSend<void>(*slot, "release");
    *slot = nullptr;
}

} // namespace Private
} // namespace GUI
} // namespace Zolva
