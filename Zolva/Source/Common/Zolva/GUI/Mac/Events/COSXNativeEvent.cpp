/*
 * Sends a received message on to a given class's implementation, behind a check that subclasses
 * share.
 */
#include "Zolva/GUI/Mac/Events/COSXNativeEvent.h"

#include <CocoaStandIn/MessageSend.h>

namespace Zolva {
namespace GUI {
namespace Private {

bool COSXNativeEvent::CanCallDefault(Class cocoaClass) const
{
    // Without the respondsToSelector test, a class lacking the method would raise an unrecognized
    // selector.
    return m_Selector && cocoaClass && m_Receiver && class_respondsToSelector(cocoaClass, m_Selector);
}

void COSXNativeEvent::CallDefault(Class cocoaClass)
{
    if (CanCallDefault(cocoaClass))
        ObjCSendSuper<void>(m_Receiver, cocoaClass, m_Selector);
}

} // namespace Private
} // namespace GUI
} // namespace Zolva
