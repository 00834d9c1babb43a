#pragma once

#include "Zolva/Core/Core/Geometry/C2DPoint.h"
#include "Zolva/GUI/Core/Events/IMouseEvent.h"
#include "Zolva/GUI/Input/CMouseTarget.h"
#include "Zolva/GUI/LightWidgets/LightWidgetFunctions.h"
#include "Zolva/Widgets/CParamControlGroup.h"
#include "Zolva/Widgets/Knobs/ParamKnob.h"
#include "Zolva/Widgets/SkinWidget.h"
#include "Zolva/Widgets/SystemWidgets/CGUISysParamFineEditDialog.h"
#include "Zolva/Widgets/WidgetsForward.h"

#include <memory>

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The drag and reset gestures of the mouse controls that turn parameters by pointer travel (knob, slider, scratch
// pad, joystick). A left press with the reset modifier resets the reset group in one gesture; any other left
// press starts a drag (TDerived::BeginDrag opens its gesture). While dragging, each move sets the fine mode from
// Shift and hands TDerived::DragBy the travel from the segment's start point (right and up positive); a change of
// the fine mode starts a new segment where the pointer is (TDerived::RestartSegment takes the values there). The
// right button resets the group from its press to its release, and a double click opens the fine edit dialog on
// TDerived::GetFineEditControl (none when it answers null) at the click. Every event is passed on afterwards.
//
// TDerived supplies, without virtual slots: BeginDrag(event), SetFineModeFrom(bool), IsFine(), RestartSegment(),
// DragBy(int right, int up), GetFineEditControl(). The widget and the group's controls outlive this control; the
// dialog it opened is owned and deleted with it. GUI thread only.
template <class TDerived>
class TParamDragMouseControl : public GUI::CMouseTarget
{
public:
    TParamDragMouseControl(GUI::IMouseTarget* next, GUI::ILightWidget& widget, const CParamControlGroup& resetGroup)
        : GUI::CMouseTarget(next), m_Widget(widget), m_ResetGroup(resetGroup), m_Dragging(false), m_LastFine(false),
          m_ResetModifier(SkinWidget::ModifierOption)
    {
    }
    TParamDragMouseControl(const TParamDragMouseControl&) = delete;
    TParamDragMouseControl& operator=(const TParamDragMouseControl&) = delete;

    void OnLeftButtonDown(const GUI::IMouseEvent& event) override
    {
        if (event.IsModifierDown(m_ResetModifier))
            m_ResetGroup.ResetInGesture();
        else
        {
            m_Dragging = true;
            m_StartPoint = event.GetPosition();
            m_LastPoint = m_StartPoint;
            Self().BeginDrag(event);
            m_LastFine = Self().IsFine();
        }
        GUI::CMouseTarget::OnLeftButtonDown(event);
    }

    void OnLeftDoubleClick(const GUI::IMouseEvent& event) override
    {
        if (Controls::CParamControl* control = Self().GetFineEditControl())
        {
            Core::C2DPoint point = event.GetPosition();
            GUI::ClientToScreen(m_Widget, point);
            ParamKnob::OpenFineEditDialog(m_Dialog, *control, m_Widget, point);
        }
        GUI::CMouseTarget::OnLeftDoubleClick(event);
    }

    void OnRightButtonDown(const GUI::IMouseEvent& event) override
    {
        m_ResetGroup.BeginAndResetEach();
        GUI::CMouseTarget::OnRightButtonDown(event);
    }

    void OnRightButtonUp(const GUI::IMouseEvent& event) override
    {
        m_ResetGroup.EndCaptures();
        GUI::CMouseTarget::OnRightButtonUp(event);
    }

    void OnMouseDrag(const GUI::IMouseEvent& event) override
    {
        if (m_Dragging)
        {
            Self().SetFineModeFrom(event.IsModifierDown(SkinWidget::ModifierShift));
            const bool fine = Self().IsFine();
            const Core::C2DPoint point = event.GetPosition();
            if (fine != m_LastFine)
            {
                m_StartPoint = m_LastPoint;
                Self().RestartSegment();
            }
            Self().DragBy(point.GetX() - m_StartPoint.GetX(), m_StartPoint.GetY() - point.GetY());
            m_LastPoint = point;
            m_LastFine = fine;
        }
        GUI::CMouseTarget::OnMouseDrag(event);
    }

    // The modifier index (SkinWidget::EModifierIndex) that makes a left press a reset; Option by default.
    void SetResetModifierKey(int modifier) { m_ResetModifier = modifier; }
    int GetResetModifierKey() const { return m_ResetModifier; }
    bool IsDragging() const { return m_Dragging; }
    // The dialog opened last, or null.
    CGUISysParamFineEditDialog* GetFineEditDialog() const { return m_Dialog.get(); }

protected:
    // Ends the drag; whether one was going on.
    bool StopDragging()
    {
        const bool dragging = m_Dragging;
        m_Dragging = false;
        return dragging;
    }

private:
    TDerived& Self() { return static_cast<TDerived&>(*this); }

    GUI::ILightWidget& m_Widget;
    CParamControlGroup m_ResetGroup;
    bool m_Dragging;
    bool m_LastFine;
    int m_ResetModifier;
    Core::C2DPoint m_StartPoint;
    Core::C2DPoint m_LastPoint;
    std::unique_ptr<CGUISysParamFineEditDialog> m_Dialog;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
