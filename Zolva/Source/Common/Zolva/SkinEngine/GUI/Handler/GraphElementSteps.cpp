/*
 * Reads the size of a graph element, places its widget and passes the grid attributes to the
 * drawer. The size is kept as the element gave it and made non-negative only at placement, while
 * the choice of automatic sizing goes back to the attributes themselves.
 */
#include "Zolva/SkinEngine/GUI/Handler/GraphElementSteps.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinWidgetAttach.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinAttributeVocabulary.h"

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Core/Containers/IConstNamedAttributes.h"
#include "Zolva/Widgets/CGridGraphics.h"
#include "Zolva/Graphics/Drawing/I2DGraphics.h"
#include "Zolva/GUI/LightWidgets/ILightWidget.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"

#include <algorithm>

namespace Zolva {
namespace AppEngine {

SGraphElementSize ReadGraphElementSize(const Containers::IConstNamedAttributes& attributes)
{
    SGraphElementSize size;
    size.m_Width = Containers::GetIntAttribute(attributes, "width", -1);
    size.m_Height = Containers::GetIntAttribute(attributes, "height", -1);
    return size;
}

bool PlaceGraphElementWidget(CSkinUIElementsHandler& handler, GUI::ILightWidget* widget, const SGraphElementSize& size,
                             const Containers::IConstNamedAttributes& attributes)
{
    // A negative size would reach the drawers' bitmaps and point buffers; it counts as a missing one.
    const Core::C2DSize drawerSize(std::max(0, size.m_Width), std::max(0, size.m_Height));
    // The drawer has its size before the widget enters the layout, and the cell receives the same
    // clamped values.
    widget->GetGraphics()->SetSize(drawerSize);
    // Automatic sizing depends on the attribute being absent, not on its value: width="-5" gives a
    // fixed width of 0, while no "width" at all also gives 0 but lets the layout choose.
    return handler.GetWidgetAttach().AttachLightWidget(
        widget, attributes, false, drawerSize, !attributes.GetValue("width"), !attributes.GetValue("height"), true);
}

void ApplyGridDrawerAttributes(DataModel::GUIWidgets::CGridGraphics& drawer,
                               const Containers::IConstNamedAttributes& attributes, const Core::CRGBColor& textColor)
{
    // The origin colour falls back to the text colour, not to "color".
    drawer.SetOriginColor(Containers::GetColorAttribute(attributes, "origin_color", textColor));
    drawer.SetOriginPenStyle(CSkinAttributeVocabulary::ParsePenStyle(attributes, "origin_pen_style"));
    // Read once and kept, because it is also the fallback for "subdiv_color": with only "color"
    // given, lines and subdivisions share it, and with neither given both take the text colour.
    const Core::CRGBColor color = Containers::GetColorAttribute(attributes, "color", textColor);
    drawer.SetColor(color);
    drawer.SetPenStyle(CSkinAttributeVocabulary::ParsePenStyle(attributes, "pen_style"));
    drawer.SetSubdivisionColor(Containers::GetColorAttribute(attributes, "subdiv_color", color));
    drawer.SetSubdivisionPenStyle(CSkinAttributeVocabulary::ParsePenStyle(attributes, "subdiv_pen_style"));
    drawer.SetXSubdivisionsCount(Containers::GetIntAttribute(attributes, "x_subdiv_count", 0));
    drawer.SetYSubdivisionsCount(Containers::GetIntAttribute(attributes, "y_subdiv_count", 0));
}

} // namespace AppEngine
} // namespace Zolva
