/*
 * Passes the stored point to the class's own hit test and keeps its answer, else leaves the result
 * unchanged.
 */
#include "Zolva/GUI/Mac/Events/COSXNativeHitTestEvent.h"

#include <CocoaStandIn/MessageSend.h>

namespace Zolva {
namespace GUI {
namespace Private {

void COSXNativeHitTestEvent::CallDefault(Class cocoaClass)
{
    if (CanCallDefault(cocoaClass))
        m_Result = ObjCSendSuper<id, NSPoint>(GetReceiver(), cocoaClass, GetSelector(), m_Point);
}

} // namespace Private
} // namespace GUI
} // namespace Zolva
