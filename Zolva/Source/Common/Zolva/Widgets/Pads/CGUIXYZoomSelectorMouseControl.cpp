/*
 * Turns a left drag into a new zoom and offset for both axes. The press stores the start point and
 * opens the captures, each drag event redraws the outline, and the release computes the new view,
 * closes the captures and hides the outline. m_Dragging links these steps: a press with the reset
 * modifier leaves it false, so the drag and release that follow change no zoom. Left-button and
 * drag events also go on to the base class.
 */
#include "Zolva/Widgets/Pads/CGUIXYZoomSelectorMouseControl.h"

#include "Zolva/Core/Core/Geometry/C2DRectangle.h"
#include "Zolva/Widgets/Pads/CGUIXYZoomSelector.h"
#include "Zolva/GUI/Core/Events/EModifier.h"
#include "Zolva/GUI/Core/Events/IMouseEvent.h"

#include <algorithm>

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

namespace {

// The inclusive rectangle between two corners, made positive.
Core::C2DRectangle ZoomSelectorSpan(const Core::C2DPoint& from, const Core::C2DPoint& to)
{
    // Both corner pixels count: x from 25 to 74 is 50 wide, and a press without movement gives 1 x
    // 1.
    Core::C2DRectangle rectangle(from.GetX(), from.GetY(), to.GetX() - from.GetX() + 1, to.GetY() - from.GetY() + 1);
    rectangle.Normalize();
    return rectangle;
}

} // namespace

CGUIXYZoomSelectorMouseControl::CGUIXYZoomSelectorMouseControl(GUI::IMouseTarget* next, CGUIXYZoomSelector& widget)
    : CMouseCoordinatesMouseControl(next, widget.GetSelectorGraphics(), widget.GetXParamControl(),
                                    widget.GetYParamControl()),
      m_Widget(widget),
      m_View({&widget.GetXZoomParamControl(), &widget.GetYZoomParamControl(), &widget.GetXOffsetParamControl(),
              &widget.GetYOffsetParamControl()}),
      m_Dragging(false), m_ResetModifier(GUI::kModifierOption)
{
}

void CGUIXYZoomSelectorMouseControl::OnLeftButtonDown(const GUI::IMouseEvent& event)
{
    if (event.IsModifierDown(m_ResetModifier))
    {
        m_View.ResetInGesture();
    }
    else
    {
        m_Dragging = true;
        m_StartPoint = event.GetPosition();
        m_Widget.GetSelectorGraphics().SetRectangle(ZoomSelectorSpan(m_StartPoint, m_StartPoint));
        m_View.BeginCaptures();
    }
    CMouseCoordinatesMouseControl::OnLeftButtonDown(event);
}

void CGUIXYZoomSelectorMouseControl::OnMouseDrag(const GUI::IMouseEvent& event)
{
    if (m_Dragging)
        m_Widget.GetSelectorGraphics().SetRectangle(ZoomSelectorSpan(m_StartPoint, event.GetPosition()));
    // The x and y parameters follow the pointer, and the event goes on as a move.
    CMouseCoordinatesMouseControl::OnMouseMove(event);
}

void CGUIXYZoomSelectorMouseControl::ApplySelection(const Core::C2DPoint& release)
{
    // The size of the whole drawer, not of the selection outline.
    const Core::C2DSize size = m_Widget.GetSelectorGraphics().GetSize();
    const int width = size.GetWidth();
    const int height = size.GetHeight();
    Controls::CParamControl& xControl = m_Widget.GetXParamControl();
    Controls::CParamControl& yControl = m_Widget.GetYParamControl();
    // The old view is read before any parameter is written, because the formulas below map pixels
    // through it.
    const double zx = xControl.GetZoom();
    const double ox = xControl.GetOffset();
    const double zy = yControl.GetZoom();
    const double oy = yControl.GetOffset();

    // The release is held to the pixels the whole value range covers in the current window.
    const int xLow = static_cast<int>(0.5 - (zx - 1.0) * ox * (width - 1));
    // At zoom 2, offset 0.5 and width 101 the range runs from pixel -49 to 150, so a drag may end
    // outside the widget.
    const int xHigh = static_cast<int>((zx - (zx - 1.0) * ox) * (width - 1) + 0.5);
    // Pixel y grows downwards while the value grows upwards, hence 1 - oy.
    const int yLow = static_cast<int>(0.5 - (zy - 1.0) * (1.0 - oy) * (height - 1));
    const int yHigh = static_cast<int>((zy - (zy - 1.0) * (1.0 - oy)) * (height - 1) + 0.5);
    const Core::C2DPoint clamped(std::min(std::max(release.GetX(), xLow), xHigh),
                                 std::min(std::max(release.GetY(), yLow), yHigh));
    const Core::C2DRectangle selection = ZoomSelectorSpan(m_StartPoint, clamped);
    m_Widget.GetSelectorGraphics().SetRectangle(selection);

    const int rw = selection.GetWidth();
    const int rh = selection.GetHeight();
    // A selection one pixel wide keeps the current zoom instead of magnifying by the full width.
    const double fx = rw > 1 ? static_cast<double>(width) / rw : 1.0;
    const double fy = rh > 1 ? static_cast<double>(height) / rh : 1.0;
    Objects::ICaptureParam& xZoom = m_Widget.GetXZoomParamControl().GetControlledParam();
    Objects::ICaptureParam& yZoom = m_Widget.GetYZoomParamControl().GetControlledParam();
    xZoom.SetValue(fx * zx);
    yZoom.SetValue(fy * zy);
    // Read back because the offset must match the zoom the parameter really holds, which may
    // differ from the value set.
    const double newZx = xZoom.GetValue();
    const double newZy = yZoom.GetValue();
    // At zoom 1 the whole range is visible and the formula would divide by zero, so the offset is
    // left alone.
    if (newZx != 1.0)
    {
        // u is the selection's centre as a fraction of the whole range. With width 101, zoom 1 and
        // x from 50 to 99, u is 0.75, the new zoom 2.02 and the offset 1.015 / 1.02, about 0.995.
        const double u = ((selection.GetX() + rw / 2.0) / (width - 1) + (zx - 1.0) * ox) / zx;
        m_Widget.GetXOffsetParamControl().GetControlledParam().SetValue((u * newZx - 0.5) / (newZx - 1.0));
    }
    if (newZy != 1.0)
    {
        // The same for y, with the centre flipped to count from the bottom.
        const double v = ((1.0 - (selection.GetY() + rh / 2.0) / (height - 1)) + (zy - 1.0) * oy) / zy;
        m_Widget.GetYOffsetParamControl().GetControlledParam().SetValue((v * newZy - 0.5) / (newZy - 1.0));
    }
}

void CGUIXYZoomSelectorMouseControl::OnLeftButtonUp(const GUI::IMouseEvent& event)
{
    if (m_Dragging)
    {
        m_Dragging = false;
        const Core::C2DSize size = m_Widget.GetSelectorGraphics().GetSize();
        // ApplySelection divides by width - 1 and height - 1, so both must be at least 2.
        if (size.GetWidth() >= 2 && size.GetHeight() >= 2)
            ApplySelection(event.GetPosition());
        // Closed only after the new values are set, so that they fall within the captures opened
        // at the press.
        m_View.EndCaptures();
        m_Widget.GetSelectorGraphics().SetRectangle(Core::C2DRectangle(event.GetPosition(), Core::C2DSize(0, 0)));
    }
    CMouseCoordinatesMouseControl::OnLeftButtonUp(event);
}

void CGUIXYZoomSelectorMouseControl::OnRightButtonDown(const GUI::IMouseEvent&)
{
    m_View.BeginCaptures();
}

void CGUIXYZoomSelectorMouseControl::OnRightButtonUp(const GUI::IMouseEvent&)
{
    // The reset waits for the release and comes before the captures end.
    m_View.ResetToDefaults();
    m_View.EndCaptures();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
