#pragma once

#include "Zolva/Core/Core/Commands/ICommand.h"
#include "Zolva/Core/Core/Geometry/C2DPoint.h"
#include "Zolva/Widgets/WidgetsForward.h"

#include <memory>

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// What the two fine edit dialogs (the parameter and the string dialog) share: the panel with its one edit box,
// the listeners that close it, and the rule that closes it when another window becomes key. Plain functions
// over the dialog's window and edit box; GUI thread only.
namespace FineEditDialog {

// The commands a dialog keeps for its listeners: the close command (destroys the native window at once) and
// the deactivate command (runs ApplyDeactivationRule).
struct SListeners
{
    Core::ICommand& m_Close;
    Core::ICommand& m_Deactivate;
};

// The opening of a dialog without native window over a widget: hidden, created as a window owned by the window
// hosting the widget's tree, its top-left corner moved to the screen point, brought to the front as key window
// and shown. False, with the dialog left without native window, when the widget has no host.
bool Open(GUI::CWindow& dialog, GUI::ILightWidget& widget, const Core::C2DPoint& screenPoint);

// Lays the edit box out as the window's whole content: makes sure the window has a content widget, creates the
// box's native view in it, selects all its text, fits the content (and so the window) to the box and gives the
// box the keyboard focus. False when the window has no content widget or the box's view cannot be created.
bool PlaceEditBox(GUI::CWindow& window, GUI::Widgets::CTextEditBoxBase& box);

// Registers the close command on the box's focus event and on its return-key event, and the deactivate command
// on the window's key-state event.
void AddListeners(GUI::CWindow& window, GUI::Widgets::CTextEditBoxBase& box, const SListeners& listeners);
// Removes every registration of the three listeners (none registered: nothing).
void RemoveListeners(GUI::CWindow& window, GUI::Widgets::CTextEditBoxBase& box, const SListeners& listeners);

// The window's key state changed: while it is still the key window nothing; otherwise a close of the window is
// posted through its thread invoker, to run once the platform's notification has returned. The close holds the
// dialog's liveness token and does nothing when the dialog is gone by then.
void ApplyDeactivationRule(GUI::CWindow& window, const std::shared_ptr<const bool>& alive);

} // namespace FineEditDialog
} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
