/*
 * Runs a query's default implementation and keeps its answer; when the default cannot run, the
 * earlier result stays.
 */
#include "Zolva/GUI/Mac/Events/COSXNativeBoolReturnEvent.h"

#include <CocoaStandIn/MessageSend.h>

namespace Zolva {
namespace GUI {
namespace Private {

void COSXNativeBoolReturnEvent::CallDefault(Class cocoaClass)
{
    if (CanCallDefault(cocoaClass))
        m_Result = ObjCSendSuper<BOOL>(GetReceiver(), cocoaClass, GetSelector());
}

} // namespace Private
} // namespace GUI
} // namespace Zolva
