/*
 * Checks an object's class by asking the object itself.
 */
#include "Zolva/GUI/Mac/CocoaObjectCast.h"

#include <CocoaStandIn/MessageSend.h>

namespace Zolva {
namespace GUI {
namespace Private {

id CocoaObjectCast(id object, Class cocoaClass)
{
    // A Nil class, such as one not loaded, matches nothing.
    if (!object || !cocoaClass)
        return nil;
    return ObjCSend<BOOL, Class>(object, "isKindOfClass:", cocoaClass) ? object : nil;
}

} // namespace Private
} // namespace GUI
} // namespace Zolva
