#pragma once

#include "Zolva/Core/Core/Geometry/C2DPoint.h"
#include "Zolva/Widgets/CParamControlGroup.h"
#include "Zolva/Widgets/Pads/CMouseCoordinatesMouseControl.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {
class CGUIXYZoomSelector;

// The mouse control of the XY zoom selector. A left-button drag selects a rectangle (outlined while dragging); on
// release the x and y zoom parameters are multiplied so that the selection fills the view and the offsets centre
// it. The reset modifier with a left click, or a right click at its release, resets the four zoom and offset
// parameters. The four are captured from the press to the release. Like the XY pad, the x and y parameters follow
// the pointer while it moves over the selector, and while it drags. GUI thread only; the widget outlives it.
class CGUIXYZoomSelectorMouseControl : public CMouseCoordinatesMouseControl
{
public:
    CGUIXYZoomSelectorMouseControl(GUI::IMouseTarget* next, CGUIXYZoomSelector& widget);

    void OnLeftButtonDown(const GUI::IMouseEvent& event) override;
    void OnLeftButtonUp(const GUI::IMouseEvent& event) override;
    void OnRightButtonDown(const GUI::IMouseEvent& event) override;
    void OnRightButtonUp(const GUI::IMouseEvent& event) override;
    void OnMouseDrag(const GUI::IMouseEvent& event) override;

    // The modifier (GUI::EModifier) that makes a left click a reset; Option by default.
    void SetResetModifierKey(int modifier) { m_ResetModifier = modifier; }
    int GetResetModifierKey() const { return m_ResetModifier; }
    bool IsDragging() const { return m_Dragging; }

private:
    void ApplySelection(const Core::C2DPoint& release);

    CGUIXYZoomSelector& m_Widget;
    // The two zooms and the two offsets, captured from the press to the release.
    CParamControlGroup m_View;
    Core::C2DPoint m_StartPoint;
    bool m_Dragging;
    int m_ResetModifier;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
