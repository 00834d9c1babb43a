/*
 * Reads wheel movement and modifiers from the NSEvent, with no movement when there is none.
 */
#include "Zolva/GUI/Mac/Events/COSXMouseWheelEvent.h"

#include "Zolva/GUI/Mac/Events/NSEventQueries.h"
#include "Zolva/GUI/Mac/NativeCoordinates.h"

#include <AppKit/NSEvent.h>
#include <CocoaStandIn/MessageSend.h>

namespace Zolva {
namespace GUI {
namespace Private {

int COSXMouseWheelEvent::GetDelta() const
{
    NSEvent* event = m_Native.GetNSEvent();
    // A deltaY of 2.7 counts as 2 and 0.6 as 0, so slight scrolling reports nothing.
    return event ? TruncateToInt(ObjCSend<CGFloat>(event, "deltaY")) : 0;
}

bool COSXMouseWheelEvent::IsModifierDown(int modifier) const
{
    return IsEventModifierDown(m_Native.GetNSEvent(), modifier);
}

} // namespace Private
} // namespace GUI
} // namespace Zolva
