/*
 * Builds the two scale widgets that display a parameter descriptor: a ruler with graduations and
 * labels, and a colour gradient. Both begin methods open the style scope, construct the widget on
 * a placeholder descriptor, connect the one named by "param_info_id" and parse the viewer
 * configuration into the same config object. They then set up the drawer and attach the widget
 * with a size taken from the attributes. The ruler can fall back on a size measured from its text,
 * whereas the gradient has none and starts from zero.
 */
#include "Zolva/SkinEngine/GUI/Handler/Creators/CRulerElementCreator.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinWidgetAttach.h"

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Core/Containers/IConstNamedAttributes.h"
#include "Zolva/Core/Core/Geometry/C2DSize.h"
#include "Zolva/Core/Core/Geometry/CRGBColor.h"
#include "Zolva/Graphics/Fonts/CSharedFont.h"
#include "Zolva/SkinEngine/Factory/TModelPlaceholder.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"
#include "Zolva/Widgets/CGUIColorScaleViewer.h"
#include "Zolva/Widgets/CGUIRuler.h"

namespace Zolva {
namespace AppEngine {

const CRulerElementCreator::SElement CRulerElementCreator::kElements[] = {
    {"RULER", &CRulerElementCreator::BeginRuler, &CRulerElementCreator::EndWidgetElement, {"param_info_id"}},
    {"COLOR_SCALE", &CRulerElementCreator::BeginColorScale, &CRulerElementCreator::EndWidgetElement, {"param_info_id"}},
};

bool CRulerElementCreator::BeginRuler(const Containers::IConstNamedAttributes& attributes)
{
    Handler().OpenStyleScope(attributes);
    DataModel::GUIWidgets::CGUIRuler* ruler = new DataModel::GUIWidgets::CGUIRuler(
        TModelPlaceholder<DataModel::Objects::IConstParamInfo>::Get(Factory().GetModel()));
    // The connection and the configuration parse both work on the axis config, which the ruler
    // shares with its drawer's setup only through the widget.
    Handler().GetConnections().ConnectParamInfo(ruler->GetAxisConfig(), attributes);
    const bool configResult =
        Handler().GetElementProperties().ParseParamViewerConfig(ruler->GetAxisConfig(), attributes, nullptr);
    DataModel::GUIWidgets::CGUIRulerGraphics& drawer = ruler->GetRulerGraphics();
    Factory().ParseValueFormat(attributes, drawer.GetTextViewer().GetValueToText());
    // Without "color" the ruler takes the text colour of the current style, which is why the style
    // scope has to be open by now.
    drawer.SetColor(Containers::GetColorAttribute(attributes, "color", Handler().GetCurrentTextColor()));

    // Each orientation reads only its own margin and alignment.
    const int margin = Containers::GetIntAttribute(attributes, "margin", 0);
    // The general "margin" is the default of the specific one: with margin 4 and v_margin 6 a
    // vertical ruler gets 6, and a horizontal one without h_margin gets 4. Any orientation other
    // than "vertical" takes the second branch and keeps the drawer's initial orientation.
    if (Containers::IsAttributeValue(attributes, "orientation", "vertical"))
    {
        drawer.SetOrientation(DataModel::GUIWidgets::CGUIRulerGraphics::Vertical);
        drawer.SetMargin(Containers::GetIntAttribute(attributes, "v_margin", margin));
        drawer.SetCentered(Containers::IsAttributeValue(attributes, "text_v_align", "center"));
    }
    else
    {
        drawer.SetMargin(Containers::GetIntAttribute(attributes, "h_margin", margin));
        drawer.SetCentered(Containers::IsAttributeValue(attributes, "text_h_align", "center"));
    }
    // The font must be set before the height is fitted, because the fit depends on the text's
    // height.
    drawer.SetFont(Handler().GetCurrentFont());
    drawer.FitHeightToText();

    const Core::C2DSize fitted = drawer.GetSize();
    const int width = Containers::GetIntAttribute(attributes, "width", -1);
    const int height = Containers::GetIntAttribute(attributes, "height", -1);
    // Each dimension falls back on its own: a fitted size of 40 x 12 with width 200 and no height
    // gives 200 x 12.
    const Core::C2DSize size(width != -1 ? width : fitted.GetWidth(), height != -1 ? height : fitted.GetHeight());
    drawer.SetSize(size);
    // Only the width is flagged as not given; a missing height already has its fitted value.
    const bool attachResult =
        Handler().GetWidgetAttach().AttachLightWidget(ruler, attributes, false, size, width == -1, false, true);
    return attachResult && configResult;
}

bool CRulerElementCreator::BeginColorScale(const Containers::IConstNamedAttributes& attributes)
{
    Handler().OpenStyleScope(attributes);
    DataModel::GUIWidgets::CGUIColorScaleViewer* scale = new DataModel::GUIWidgets::CGUIColorScaleViewer(
        TModelPlaceholder<DataModel::Objects::IConstParamInfo>::Get(Factory().GetModel()));
    Handler().GetConnections().ConnectParamInfo(scale->GetConfig(), attributes);
    const bool configResult =
        Handler().GetElementProperties().ParseParamViewerConfig(scale->GetConfig(), attributes, nullptr);
    DataModel::GUIWidgets::CColorScaleGraphics& drawer = scale->GetColorScaleGraphics();
    // The gradient runs from black to white unless the attributes name other colours.
    drawer.SetLowColor(Containers::GetColorAttribute(attributes, "low_color", Core::CRGBColor(0, 0, 0)));
    drawer.SetHighColor(Containers::GetColorAttribute(attributes, "high_color", Core::CRGBColor(255, 255, 255)));
    if (Containers::IsAttributeValue(attributes, "orientation", "vertical"))
        drawer.SetOrientation(DataModel::GUIWidgets::CColorScaleGraphics::Vertical);

    const int width = Containers::GetIntAttribute(attributes, "width", -1);
    const int height = Containers::GetIntAttribute(attributes, "height", -1);
    // The -1 that marks a missing dimension must not reach the drawer as a size, so it becomes 0
    // here, and the attach call below is told separately which dimensions were missing.
    const Core::C2DSize size(width != -1 ? width : 0, height != -1 ? height : 0);
    drawer.SetSize(size);
    const bool attachResult =
        Handler().GetWidgetAttach().AttachLightWidget(scale, attributes, false, size, width == -1, height == -1, true);
    return attachResult && configResult;
}

} // namespace AppEngine
} // namespace Zolva
