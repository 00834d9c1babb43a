/*
 * Answers position and modifiers from the NSEvent, but buttons from the flags given at
 * construction.
 */
#include "Zolva/GUI/Mac/Events/COSXMouseEvent.h"

#include "Zolva/GUI/Mac/ClassHelpers.h"
#include "Zolva/GUI/Mac/Events/NSEventQueries.h"
#include "Zolva/GUI/Mac/NativeCoordinates.h"

#include <AppKit/NSEvent.h>
#include <CocoaStandIn/MessageSend.h>

namespace Zolva {
namespace GUI {
namespace Private {

Core::C2DPoint COSXMouseEvent::GetPosition() const
{
    const id view = AsNSView(m_Native.GetReceiver());
    NSEvent* event = m_Native.GetNSEvent();
    if (!event || !view)
        return Core::C2DPoint();
    // The location is in window coordinates; converting from view nil means from the window to
    // this view, and PointFromCocoa then gives framework coordinates.
    const NSPoint base = ObjCSend<NSPoint>(event, "locationInWindow");
    return PointFromCocoa(view, ObjCSend<NSPoint, NSPoint, id>(view, "convertPoint:fromView:", base, nil));
}

bool COSXMouseEvent::IsModifierDown(int modifier) const
{
    return IsEventModifierDown(m_Native.GetNSEvent(), modifier);
}

bool COSXMouseEvent::IsButtonDown(int button) const
{
    // Without an NSEvent no button counts as down, even if its flag was set.
    if (!m_Native.GetNSEvent())
        return false;
    switch (button)
    {
    case kMouseButtonLeft:
        return m_Left;
    case kMouseButtonRight:
        return m_Right;
    case kMouseButtonMiddle:
        return m_Middle;
    default:
        return false;
    }
}

bool COSXMouseEvent::IsAnyButtonDown() const
{
    // Going through IsButtonDown applies the same NSEvent check.
    return IsButtonDown(kMouseButtonLeft) || IsButtonDown(kMouseButtonRight) || IsButtonDown(kMouseButtonMiddle);
}

} // namespace Private
} // namespace GUI
} // namespace Zolva
