/*
 * Translates key events into steps of three parameter controls. WantsKeyEvent and OnKeyUp share
 * one key test, so a key claimed on the way down also closes the gestures on the way up. OnKeyDown
 * first sets the fine mode from Shift, then steps a single axis through ParamKnob::StepInGesture,
 * while resets, fine modes and gesture ends go through the group m_Axes.
 */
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
    : GUI::CKeyboardTarget(next), m_Widget(widget), m_X(x), m_Y(y), m_Z(z), m_Axes({&x, &y, &z}), m_XRange(40.0),
      m_YRange(40.0), m_ZRange(40.0), m_ZEnabled(true)
{
}

CScratchPadKeyboardControl::~CScratchPadKeyboardControl() = default;

bool CScratchPadKeyboardControl::IsScratchPadKey(const GUI::IKeyEvent& event)
{
    const int code = event.GetKeyCode();
    // The range test relies on the arrow and page codes lying together between KeyUp and
    // KeyPageDown. A code placed among them would be claimed as well.
    if (code >= SkinWidget::KeyUp && code <= SkinWidget::KeyPageDown)
        return true;
    const int character = ParamKnob::GetKeyCharacter(event);
    // std::strchr also finds the terminating zero of the string, so without the test for a
    // positive character a key that has none would count as a match.
    return character > 0 && std::strchr("+-DEde", character) != nullptr;
}

bool CScratchPadKeyboardControl::WantsKeyEvent(const GUI::IKeyEvent& event)
{
    return IsScratchPadKey(event) || GUI::CKeyboardTarget::WantsKeyEvent(event);
}

void CScratchPadKeyboardControl::OnKeyDown(const GUI::IKeyEvent& event)
{
    // Set before the switch, so that the step made by this very press already uses the ratio that
    // Shift asks for.
    m_Axes.SetFineModes(event.IsModifierDown(SkinWidget::ModifierShift));
    // The platform reports every repeat as a key press of its own: one step each.
    const double count = 1.0;
    switch (static_cast<int>(event.GetKeyCode()))
    {
    case SkinWidget::KeyUp:
        ParamKnob::StepInGesture(m_Y, count, m_YRange, 1.0);
        break;
    case SkinWidget::KeyDown:
        ParamKnob::StepInGesture(m_Y, -count, m_YRange, 1.0);
        break;
    case SkinWidget::KeyLeft:
        ParamKnob::StepInGesture(m_X, -count, m_XRange, 1.0);
        break;
    case SkinWidget::KeyRight:
        ParamKnob::StepInGesture(m_X, count, m_XRange, 1.0);
        break;
    case SkinWidget::KeyPageUp:
        // Same step as Up, multiplied by the coarse ratio: with a ratio of 5 and a range of 40, a
        // continuous y moves by 5 / 40 = 0.125 without Shift.
        ParamKnob::StepInGesture(m_Y, count, m_YRange, m_Y.GetCoarseRatio());
        break;
    case SkinWidget::KeyPageDown:
        ParamKnob::StepInGesture(m_Y, -count, m_YRange, m_Y.GetCoarseRatio());
        break;
    default:
    {
        // Only z follows a reversed configuration: there '+' passes -1 and '-' passes 1.
        const double signedCount = m_Z.IsReverse() ? -count : count;
        switch (ParamKnob::GetKeyCharacter(event))
        {
        case '+':
            ParamKnob::StepInGesture(m_Z, signedCount, m_ZRange, 1.0);
            break;
        case '-':
            ParamKnob::StepInGesture(m_Z, -signedCount, m_ZRange, 1.0);
            break;
        case 'd':
        case 'D':
            m_Axes.ResetToDefaults();
            break;
        case 'e':
        case 'E':
            if (m_ZEnabled)
            {
                // The dialog is placed in screen coordinates: a widget at (100, 50) of 80 x 60
                // pixels gives the centre (140, 80).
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
        m_Axes.EndCaptures();
    }
    // Outside the key test, so the release of a key the pad does not use refreshes the fine mode
    // too.
    m_Axes.SetFineModes(event.IsModifierDown(SkinWidget::ModifierShift));
    GUI::CKeyboardTarget::OnKeyUp(event);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
