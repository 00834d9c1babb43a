/*
 * Reads modifiers from the wrapped native event, because the inherited dummy part's own GetNSEvent
 * answers null.
 */
#include "Zolva/GUI/Mac/Events/COSXModifierKeyEvent.h"

#include "Zolva/GUI/Mac/Events/NSEventQueries.h"

namespace Zolva {
namespace GUI {
namespace Private {

bool COSXModifierKeyEvent::IsModifierDown(int modifier) const
{
    return IsEventModifierDown(m_Native.GetNSEvent(), modifier);
}

} // namespace Private
} // namespace GUI
} // namespace Zolva
