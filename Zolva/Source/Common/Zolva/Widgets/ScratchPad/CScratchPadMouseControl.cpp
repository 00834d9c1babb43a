/*
 * Turns pointer travel into positions of x and y, and wheel notches into moves of z. The base
 * template drives a drag through BeginDrag, RestartSegment and DragBy. DragBy computes each
 * position from the stored segment start plus the whole travel, not from the previous value, so
 * rounding does not add up over the moves.
 */
#include "Zolva/Widgets/ScratchPad/CScratchPadMouseControl.h"

#include "Zolva/DataModel/Controls/CParamControl.h"
#include "Zolva/Widgets/Knobs/ParamKnob.h"
#include "Zolva/Widgets/SkinWidget.h"
#include "Zolva/GUI/Core/Events/IMouseEvent.h"
#include "Zolva/GUI/Core/Events/IMouseWheelEvent.h"

namespace Zolva
{
namespace DataModel
{
namespace GUIWidgets
{

CScratchPadMouseControl::CScratchPadMouseControl(GUI::IMouseTarget* next, GUI::ILightWidget& widget,
                                                 Controls::CParamControl& x, Controls::CParamControl& y,
                                                 Controls::CParamControl& z)
    : TParamDragMouseControl(next, widget, {&x, &y, &z}), m_X(x), m_Y(y), m_Z(z), m_Plane({&x, &y}), m_StartX(0.0),
      m_StartY(0.0), m_XRange(40.0), m_YRange(40.0), m_ZRange(40.0), m_ZEnabled(true)
{
}

CScratchPadMouseControl::~CScratchPadMouseControl() = default;

int CScratchPadMouseControl::GetXPixelRange() const
{
    // Adding 0.5 before the cast rounds a range of 0 or more to the nearest integer: 39.6 gives
    // 40.
    return static_cast<int>(m_XRange + 0.5);
}

int CScratchPadMouseControl::GetYPixelRange() const
{
    return static_cast<int>(m_YRange + 0.5);
}

int CScratchPadMouseControl::GetZPixelRange() const
{
    return static_cast<int>(m_ZRange + 0.5);
}

void CScratchPadMouseControl::SetFineModeFrom(bool shift)
{
    // Leaves z out, because the wheel handler sets the fine mode of z for itself.
    m_Plane.SetFineModes(shift);
}

bool CScratchPadMouseControl::IsFine() const
{
    return m_X.IsFineMode() || m_Y.IsFineMode();
}

void CScratchPadMouseControl::BeginDrag(const GUI::IMouseEvent& event)
{
    RestartSegment();
    SetFineModeFrom(event.IsModifierDown(SkinWidget::ModifierShift));
    m_Plane.BeginCaptures();
}

void CScratchPadMouseControl::OnLeftButtonUp(const GUI::IMouseEvent& event)
{
    // The captures were begun by BeginDrag, so they are ended only when a drag was really running.
    if (StopDragging())
        m_Plane.EndCaptures();
    SetFineModeFrom(event.IsModifierDown(SkinWidget::ModifierShift));
    GUI::CMouseTarget::OnLeftButtonUp(event);
}

void CScratchPadMouseControl::RestartSegment()
{
    m_StartX = m_X.GetPosition();
    m_StartY = m_Y.GetPosition();
}

void CScratchPadMouseControl::DragBy(int right, int up)
{
    const bool fine = IsFine();
    // A fine ratio below 1 counts as 1, which rules out a division by zero. With a ratio of 10 and
    // a range of 40, 20 pixels move x by 0.5, or by 0.05 in fine mode.
    const double kx = fine ? 1.0 / (m_X.GetFineRatio() > 1 ? m_X.GetFineRatio() : 1) : 1.0;
    const double ky = fine ? 1.0 / (m_Y.GetFineRatio() > 1 ? m_Y.GetFineRatio() : 1) : 1.0;
    if (m_XRange != 0.0)
        m_X.SetNormalizedValue(m_StartX + kx * right / m_XRange);
    if (m_YRange != 0.0)
        m_Y.SetNormalizedValue(m_StartY + ky * up / m_YRange);
}

void CScratchPadMouseControl::OnMouseWheel(const GUI::IMouseWheelEvent& event)
{
    // Each wheel event is a complete gesture of its own. Fine mode is switched off again before
    // the end, so Shift does not linger on z.
    m_Z.BeginCapture();
    m_Z.SetFineMode(event.IsModifierDown(SkinWidget::ModifierShift));
    ParamKnob::MoveByNotches(m_Z, event.GetDelta(), m_ZRange);
    m_Z.SetFineMode(false);
    m_Z.EndCapture();
    GUI::CMouseTarget::OnMouseWheel(event);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
