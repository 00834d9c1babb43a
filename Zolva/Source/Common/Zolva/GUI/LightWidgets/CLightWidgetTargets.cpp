/*
 * Delivers mouse, keyboard and focus callbacks to a light widget as chains of small steps that
 * WhileAlive runs, checking the widget's token before each one. Presses, enter, hover and leave
 * first bring the mouse-over flag up to date, and focus changes first recompute the state; the
 * other callbacks start with the user target. That target is fetched from the owner inside its own
 * step, so it is looked up only while the widget lives. Requests for the focus come last in their
 * chain.
 */
#include "Zolva/GUI/LightWidgets/CLightWidget.h"

#include "Zolva/GUI/Core/Events/IKeyEvent.h"
#include "Zolva/GUI/Core/Events/IMouseEvent.h"
#include "Zolva/GUI/Core/Events/IMouseWheelEvent.h"
#include "Zolva/GUI/Core/Widgets/IWidget.h"
#include "Zolva/GUI/Widgets/WidgetFunctions.h"

namespace Zolva {
namespace GUI {

namespace {

// Runs the steps in order while the widget of the token lives: any step may delete it (an action that closes its
// own button, or the button's window), and the steps after that one never run.
template <class... Steps>
void WhileAlive(const std::shared_ptr<const bool>& token, Steps&&... steps)
{
    // The token passed in is a member of the widget and goes with it, so the check needs a local
    // weak pointer, which does not itself keep the token alive. The fold runs left to right and
    // stops at the first false: if the second of four steps deletes the widget, the third check
    // fails and steps three and four are skipped. The comma gives each step the value true,
    // whatever it returns.
    const std::weak_ptr<const bool> alive(token);
    (void)(... && (!alive.expired() && (steps(), true)));
}

} // namespace

// Every callback: update the widget, pass the call on to the user target, notify the input event, then the rest;
// it returns without touching the widget or this target again once a step has deleted the widget.

void CLightWidget::CLightMouseTarget::SetMouseOver(bool over)
{
    // The flag changes first, so that a state computed from it sees the new value.
    m_MouseOver = over;
    m_Owner.ComputeState();
}

void CLightWidget::CLightMouseTarget::OnLeftButtonDown(const IMouseEvent& event)
{
    // A press marks the widget as under the mouse even if no enter came before it. The focus moves
    // only after the user target and the input listeners have seen the press, and not at all if
    // one of them deleted the widget.
    WhileAlive(
        m_Owner.m_Alive, [&] { SetMouseOver(true); }, [&] { m_Owner.GetMouseTarget()->OnLeftButtonDown(event); },
        [&] { m_Owner.m_InputEvent.Notify(event); }, [&] { m_Owner.SetFocus(true); });
}

void CLightWidget::CLightMouseTarget::OnRightButtonDown(const IMouseEvent& event)
{
    // The right button takes the focus just as the left one does.
    WhileAlive(
        m_Owner.m_Alive, [&] { SetMouseOver(true); }, [&] { m_Owner.GetMouseTarget()->OnRightButtonDown(event); },
        [&] { m_Owner.m_InputEvent.Notify(event); }, [&] { m_Owner.SetFocus(true); });
}

void CLightWidget::CLightMouseTarget::OnMouseEnter(const IMouseEvent& event)
{
    // Listeners of the mouse-over event run after the flag is set, so they find it already true;
    // in OnMouseLeave they find it already false.
    WhileAlive(
        m_Owner.m_Alive, [&] { SetMouseOver(true); }, [&] { m_Owner.GetMouseTarget()->OnMouseEnter(event); },
        [&] { m_Owner.m_InputEvent.Notify(event); }, [&] { m_Owner.m_MouseOverEvent.Notify(); },
        [&] {
            // Pointing alone takes the focus only with the flag set, in a hosted tree and in the
            // active window, so moving across a window in the background leaves the focus where it
            // is. The host is null while the tree is not hosted.
            if (m_AutoFocus)
                if (IWidget* host = m_Owner.GetHost())
                    if (IsInActiveWindow(*host))
                        m_Owner.SetFocus(true);
        });
}

void CLightWidget::CLightMouseTarget::OnMouseHover(const IMouseEvent& event)
{
    // The point event passes on the event's position as it came, in the widget's coordinates.
    WhileAlive(
        m_Owner.m_Alive, [&] { SetMouseOver(true); }, [&] { m_Owner.GetMouseTarget()->OnMouseHover(event); },
        [&] { m_Owner.m_InputEvent.Notify(event); }, [&] { m_Owner.m_PointEvent.Notify(event.GetPosition()); });
}

void CLightWidget::CLightMouseTarget::OnMouseLeave(const IEvent& event)
{
    WhileAlive(
        m_Owner.m_Alive, [&] { SetMouseOver(false); }, [&] { m_Owner.GetMouseTarget()->OnMouseLeave(event); },
        [&] { m_Owner.m_InputEvent.Notify(event); }, [&] { m_Owner.m_MouseOverEvent.Notify(); });
}

void CLightWidget::CLightMouseTarget::OnLeftButtonUp(const IMouseEvent& event)
{
    // Unlike a press, a release leaves the mouse-over flag alone: a widget holding the capture can
    // get input while the mouse is outside it.
    WhileAlive(
        m_Owner.m_Alive, [&] { m_Owner.GetMouseTarget()->OnLeftButtonUp(event); },
        [&] { m_Owner.m_InputEvent.Notify(event); });
}

void CLightWidget::CLightMouseTarget::OnLeftClick(const IMouseEvent& event)
{
    // A click is a callback of its own and is not worked out here from press and release.
    WhileAlive(
        m_Owner.m_Alive, [&] { m_Owner.GetMouseTarget()->OnLeftClick(event); },
        [&] { m_Owner.m_InputEvent.Notify(event); });
}

void CLightWidget::CLightMouseTarget::OnLeftDoubleClick(const IMouseEvent& event)
{
    WhileAlive(
        m_Owner.m_Alive, [&] { m_Owner.GetMouseTarget()->OnLeftDoubleClick(event); },
        [&] { m_Owner.m_InputEvent.Notify(event); });
}

void CLightWidget::CLightMouseTarget::OnRightButtonUp(const IMouseEvent& event)
{
    WhileAlive(
        m_Owner.m_Alive, [&] { m_Owner.GetMouseTarget()->OnRightButtonUp(event); },
        [&] { m_Owner.m_InputEvent.Notify(event); });
}

void CLightWidget::CLightMouseTarget::OnRightClick(const IMouseEvent& event)
{
    WhileAlive(
        m_Owner.m_Alive, [&] { m_Owner.GetMouseTarget()->OnRightClick(event); },
        [&] { m_Owner.m_InputEvent.Notify(event); });
}

void CLightWidget::CLightMouseTarget::OnRightDoubleClick(const IMouseEvent& event)
{
    WhileAlive(
        m_Owner.m_Alive, [&] { m_Owner.GetMouseTarget()->OnRightDoubleClick(event); },
        [&] { m_Owner.m_InputEvent.Notify(event); });
}

void CLightWidget::CLightMouseTarget::OnMouseMove(const IMouseEvent& event)
{
    // Moves do not recompute the state; enter, hover and leave keep the flag current.
    WhileAlive(
        m_Owner.m_Alive, [&] { m_Owner.GetMouseTarget()->OnMouseMove(event); },
        [&] { m_Owner.m_InputEvent.Notify(event); });
}

void CLightWidget::CLightMouseTarget::OnMouseDrag(const IMouseEvent& event)
{
    WhileAlive(
        m_Owner.m_Alive, [&] { m_Owner.GetMouseTarget()->OnMouseDrag(event); },
        [&] { m_Owner.m_InputEvent.Notify(event); });
}

void CLightWidget::CLightMouseTarget::OnMouseWheel(const IMouseWheelEvent& event)
{
    WhileAlive(
        m_Owner.m_Alive, [&] { m_Owner.GetMouseTarget()->OnMouseWheel(event); },
        [&] { m_Owner.m_InputEvent.Notify(event); });
}

void CLightWidget::CLightKeyboardTarget::OnKeyDown(const IKeyEvent& event)
{
    // Keys follow the same order as the mouse: the user target acts before the input listeners
    // hear of the event.
    WhileAlive(
        m_Owner.m_Alive, [&] { m_Owner.GetKeyboardTarget()->OnKeyDown(event); },
        [&] { m_Owner.m_InputEvent.Notify(event); });
}

void CLightWidget::CLightKeyboardTarget::OnKeyUp(const IKeyEvent& event)
{
    WhileAlive(
        m_Owner.m_Alive, [&] { m_Owner.GetKeyboardTarget()->OnKeyUp(event); },
        [&] { m_Owner.m_InputEvent.Notify(event); });
}

void CLightWidget::CLightKeyboardTarget::OnCharacter(const IKeyEvent& event)
{
    WhileAlive(
        m_Owner.m_Alive, [&] { m_Owner.GetKeyboardTarget()->OnCharacter(event); },
        [&] { m_Owner.m_InputEvent.Notify(event); });
}

bool CLightWidget::CLightKeyboardTarget::WantsKeyEvent(const IKeyEvent& event)
{
    // A local variable holds the answer, so it can still be returned when a step deletes the
    // widget. It stays false if the user target was never asked. Input listeners are notified of
    // this question too, so they may see one key here and again when it is delivered.
    bool wants = false;
    WhileAlive(
        m_Owner.m_Alive, [&] { wants = m_Owner.GetKeyboardTarget()->WantsKeyEvent(event); },
        [&] { m_Owner.m_InputEvent.Notify(event); });
    return wants;
}

void CLightWidget::CLightKeyboardTarget::OnFocusGained(const IEvent& event)
{
    // The state is recomputed first, so the user target and the focus listeners meet the widget in
    // its new state.
    WhileAlive(
        m_Owner.m_Alive, [&] { m_Owner.ComputeState(); }, [&] { m_Owner.GetKeyboardTarget()->OnFocusGained(event); },
        [&] { m_Owner.m_InputEvent.Notify(event); }, [&] { m_Owner.m_FocusEvent.Notify(); });
}

void CLightWidget::CLightKeyboardTarget::OnFocusLost(const IEvent& event)
{
    // The same order as on gaining; the focus event is left out if the user target or an input
    // listener deletes the widget.
    WhileAlive(
        m_Owner.m_Alive, [&] { m_Owner.ComputeState(); }, [&] { m_Owner.GetKeyboardTarget()->OnFocusLost(event); },
        [&] { m_Owner.m_InputEvent.Notify(event); }, [&] { m_Owner.m_FocusEvent.Notify(); });
}

} // namespace GUI
} // namespace Zolva
