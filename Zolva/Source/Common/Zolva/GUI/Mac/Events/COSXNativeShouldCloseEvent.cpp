/*
 * Passes the stored sender on to the given class's implementation and drops the BOOL it returns,
 * leaving m_Result untouched.
 */
#include "Zolva/GUI/Mac/Events/COSXNativeShouldCloseEvent.h"

#include <CocoaStandIn/MessageSend.h>

namespace Zolva {
namespace GUI {
namespace Private {

void COSXNativeShouldCloseEvent::CallDefault(Class cocoaClass)
{
    if (CanCallDefault(cocoaClass))
        ObjCSendSuper<BOOL, id>(GetReceiver(), cocoaClass, GetSelector(), m_Sender);
}

} // namespace Private
} // namespace GUI
} // namespace Zolva
