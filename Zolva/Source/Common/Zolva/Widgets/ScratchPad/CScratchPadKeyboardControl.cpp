#include "Zolva/Widgets/ScratchPad/CScratchPadKeyboardControl.h"

#include "Zolva/DataModel/Controls/CParamControl.h"
#include "Zolva/Widgets/Knobs/ParamKnob.h"
#include "Zolva/Widgets/SkinWidget.h"
#include "Zolva/GUI/Core/Events/IKeyEvent.h"
#include "Zolva/GUI/LightWidgets/ILightWidget.h"
#include "Zolva/GUI/LightWidgets/LightWidgetFunctions.h"

#include <cstring>

namespace Zolva
{
namespace DataModel
{
namespace GUIWidgets
{

CScratchPadKeyboardControl::CScratchPadKeyboardControl(GUI::IKeyboardTarget* next, GUI::ILightWidget& widget,
                                                       Controls::CParamControl& x, Controls::CParamControl& y,
                                                       Controls::CParamControl& z)
    : GUI::CKeyboardTarget(next), m_Widget(widget), m_X(x), m_Y(y), m_Z(z), m_XRange(40.0), m_YRange(40.0),
      m_ZRange(40.0), m_ZEnabled(true)
{
}

CScratchPadKeyboardControl::~CScratchPadKeyboardControl() = default;

bool CScratchPadKeyboardControl::IsScratchPadKey(const GUI::IKeyEvent& event)
{
    const int code = event.GetKeyCode();
    if (code >= SkinWidget::KeyUp && code <= SkinWidget::KeyPageDown)
        return true;
    const int character = ParamKnob::GetKeyCharacter(event);
    return character > 0 && std::strchr("+-DEde", character) != nullptr;
}

bool CScratchPadKeyboardControl::WantsKeyEvent(const GUI::IKeyEvent& event)
{
    return IsScratchPadKey(event) || GUI::CKeyboardTarget::WantsKeyEvent(event);
}

void CScratchPadKeyboardControl::SetFineModes(bool shift)
{
    m_X.SetFineMode(shift);
    m_Y.SetFineMode(shift);
    m_Z.SetFineMode(shift);
}

void CScratchPadKeyboardControl::StepControl(Controls::CParamControl& control, double steps, double range,
                                             double factor)
{
    control.BeginCapture();
    const double base = control.GetPosition();
    const double positionStep = ParamKnob::GetPositionStep(control);
    double step = positionStep;
    if (step < 0.0)
        step = range != 0.0 ? ParamKnob::GetFineFactor(control) / range : 0.0;
    // A single position (a position step of 0) writes nothing: its position would snap the value to the first.
    if (positionStep != 0.0)
        control.SetNormalizedValue(base + steps * step * factor);
}

void CScratchPadKeyboardControl::OnKeyDown(const GUI::IKeyEvent& event)
{
    SetFineModes(event.IsModifierDown(SkinWidget::ModifierShift));
    // The platform reports every repeat as a key press of its own: one step each.
    const double count = 1.0;
    switch (static_cast<int>(event.GetKeyCode()))
    {
    case SkinWidget::KeyUp:
        StepControl(m_Y, count, m_YRange, 1.0);
        break;
    case SkinWidget::KeyDown:
        StepControl(m_Y, -count, m_YRange, 1.0);
        break;
    case SkinWidget::KeyLeft:
        StepControl(m_X, -count, m_XRange, 1.0);
        break;
    case SkinWidget::KeyRight:
        StepControl(m_X, count, m_XRange, 1.0);
        break;
    case SkinWidget::KeyPageUp:
        StepControl(m_Y, count, m_YRange, m_Y.GetCoarseRatio());
        break;
    case SkinWidget::KeyPageDown:
        StepControl(m_Y, -count, m_YRange, m_Y.GetCoarseRatio());
        break;
    default:
    {
        const double signedCount = m_Z.IsReverse() ? -count : count;
        switch (ParamKnob::GetKeyCharacter(event))
        {
        case '+':
            StepControl(m_Z, signedCount, m_ZRange, 1.0);
            break;
        case '-':
            StepControl(m_Z, -signedCount, m_ZRange, 1.0);
            break;
        case 'd':
        case 'D':
            m_X.ResetToDefault();
            m_Y.ResetToDefault();
            m_Z.ResetToDefault();
            break;
        case 'e':
        case 'E':
            if (m_ZEnabled)
            {
                Core::C2DPoint centre = GUI::GetScreenPosition(m_Widget);
                const Core::C2DSize size = m_Widget.GetSize();
                centre = Core::C2DPoint(centre.GetX() + size.GetWidth() / 2, centre.GetY() + size.GetHeight() / 2);
                ParamKnob::OpenFineEditDialog(m_Dialog, m_Z, m_Widget, centre);
            }
            break;
        default:
            break;
        }
        break;
    }
    }
    GUI::CKeyboardTarget::OnKeyDown(event);
}

void CScratchPadKeyboardControl::OnKeyUp(const GUI::IKeyEvent& event)
{
    // A control that began no gesture ignores its end.
    if (IsScratchPadKey(event))
    {
        m_X.EndCapture();
        m_Y.EndCapture();
        m_Z.EndCapture();
    }
    SetFineModes(event.IsModifierDown(SkinWidget::ModifierShift));
    GUI::CKeyboardTarget::OnKeyUp(event);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
