/*
 * Adds a jump to the pressed point in front of the knob's press handling. OnLeftButtonDown
 * hit-tests the thumb, sets the value from GetPointPosition if needed, and then hands the same
 * event to the base class, which carries on from the new value.
 */
#include "Zolva/Widgets/Sliders/CParamSliderMouseTarget.h"

#include "Zolva/DataModel/Controls/CParamControl.h"
#include "Zolva/Widgets/Sliders/CSkinParamLinearSliderGraphics.h"
#include "Zolva/GUI/Core/Events/IMouseEvent.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CParamSliderMouseTarget::CParamSliderMouseTarget(GUI::IMouseTarget* next, GUI::ILightWidget& widget,
                                                 CPushableWidgetState& state, Controls::CParamControl& control,
                                                 CSkinParamLinearSliderGraphics& drawer)
    : CParamKnobMouseControl(next, widget, state, control), m_SliderControl(control), m_Drawer(drawer)
{
}

CParamSliderMouseTarget::~CParamSliderMouseTarget() = default;

double CParamSliderMouseTarget::GetPointPosition(const Core::C2DPoint& point) const
{
    const CMultiBitmapLinearDrawer& background = m_Drawer.GetBackgroundDrawer();
    const Core::C2DSize size = background.GetSize();
    const Core::C2DPoint offset = m_Drawer.GetBackgroundOffset();
    const int before = background.GetMarginBefore(), after = background.GetMarginAfter();
    const bool horizontal = background.IsHorizontal();
    const int length = (horizontal ? size.GetWidth() : size.GetHeight()) - before - after;
    if (length <= 0)
        return 0.0;
    if (horizontal)
        return static_cast<double>(point.GetX() - before - offset.GetX()) / length;
    // The y coordinate grows downwards, so the margin after the range lies at the top and the
    // result is flipped. With height 120, both margins 10 and no offset, the length is 100 and y =
    // 35 gives 1 - 25 / 100 = 0.75.
    return 1.0 - static_cast<double>(point.GetY() - after - offset.GetY()) / length;
}

void CParamSliderMouseTarget::OnLeftButtonDown(const GUI::IMouseEvent& event)
{
    const Core::C2DPoint point = event.GetPosition();
    const Core::C2DPoint thumb = m_Drawer.GetThumbOffset();
    // The point is moved into the thumb drawer's own coordinates before the test.
    const bool onThumb =
        m_Drawer.GetThumbDrawer().HitTest(Core::C2DPoint(point.GetX() - thumb.GetX(), point.GetY() - thumb.GetY()));
    if (!onThumb && !event.IsModifierDown(GetResetModifierKey()))
    {
        // The capture must begin before the value is set, or the jump would fall outside the
        // gesture.
        m_SliderControl.BeginCapture();
        m_SliderControl.SetNormalizedValue(GetPointPosition(point));
    }
    CParamKnobMouseControl::OnLeftButtonDown(event);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
