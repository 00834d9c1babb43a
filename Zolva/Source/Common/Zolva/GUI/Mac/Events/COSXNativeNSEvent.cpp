/*
 * Carries an NSEvent with its message and hands it to the default implementation.
 */
#include "Zolva/GUI/Mac/Events/COSXNativeNSEvent.h"

#include "Zolva/GUI/Mac/ClassHelpers.h"

#include <AppKit/NSEvent.h>
#include <CocoaStandIn/MessageSend.h>

namespace Zolva {
namespace GUI {
namespace Private {

// Any other object is stored as null, which stops CallDefault. The event is not retained, so it
// must outlive this object.
COSXNativeNSEvent::COSXNativeNSEvent(id receiver, SEL selector, id event)
    : COSXNativeEvent(receiver, selector), m_pEvent(static_cast<NSEvent*>(AsNSEvent(event))), m_Valid(true)
{
}

void COSXNativeNSEvent::CallDefault(Class cocoaClass)
{
    if (m_Valid && m_pEvent && CanCallDefault(cocoaClass))
        ObjCSendSuper<void, id>(GetReceiver(), cocoaClass, GetSelector(), m_pEvent);
}

} // namespace Private
} // namespace GUI
} // namespace Zolva
