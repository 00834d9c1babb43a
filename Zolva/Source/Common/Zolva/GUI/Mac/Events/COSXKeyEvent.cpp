/*
 * Answers key queries by passing the native event's NSEvent to shared query functions.
 */
#include "Zolva/GUI/Mac/Events/COSXKeyEvent.h"

#include "Zolva/GUI/Mac/Events/NSEventQueries.h"

namespace Zolva {
namespace GUI {
namespace Private {

EKeyCode COSXKeyEvent::GetKeyCode() const
{
    // The NSEvent is null when the message's argument was not one.
    return GetEventKeyCode(m_Native.GetNSEvent());
}

int COSXKeyEvent::GetCharacter() const
{
    return GetEventCharacter(m_Native.GetNSEvent());
}

bool COSXKeyEvent::IsModifierDown(int modifier) const
{
    return IsEventModifierDown(m_Native.GetNSEvent(), modifier);
}

} // namespace Private
} // namespace GUI
} // namespace Zolva
