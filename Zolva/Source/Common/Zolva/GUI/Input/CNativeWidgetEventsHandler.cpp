/*
 * Passes a widget's native events to the owner's DefaultWindowProc, either unwrapped from the
 * callback's event or exactly as received.
 */
#include "Zolva/GUI/Input/CNativeWidgetEventsHandler.h"

#include "Zolva/GUI/Core/IWindowProc.h"
#include "Zolva/GUI/Mac/Events/INativeEvent.h"

namespace Zolva {
namespace GUI {

void CNativeWidgetEventsHandler::OnMovedToWindow(const IEvent& event)
{
    m_Owner.DefaultWindowProc(event.GetNativeEvent());
}

void CNativeWidgetEventsHandler::OnNativeEvent(INativeEvent& event)
{
    m_Owner.DefaultWindowProc(event);
}

} // namespace GUI
} // namespace Zolva
