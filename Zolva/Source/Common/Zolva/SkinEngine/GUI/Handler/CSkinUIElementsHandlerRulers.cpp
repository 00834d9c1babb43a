// The ruler and colour scale elements: RULER and COLOR_SCALE, both following a parameter descriptor.

#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Core/Containers/IConstNamedAttributes.h"
#include "Zolva/Core/Core/Geometry/C2DSize.h"
#include "Zolva/Core/Core/Geometry/CRGBColor.h"
#include "Zolva/Widgets/CGUIColorScaleViewer.h"
#include "Zolva/Widgets/CGUIRuler.h"
#include "Zolva/Graphics/Fonts/CSharedFont.h"
#include "Zolva/SkinEngine/Factory/TModelPlaceholder.h"

namespace Zolva {
namespace AppEngine {

// Creates the elements that draw the range of a parameter descriptor: a ruler with text and a
// colour scale. Both start on a placeholder descriptor, connect their axis configuration, parse
// it, set up the drawer and attach the widget with an explicit size. They differ in how a missing
// size is filled: the ruler takes it from its fitted drawer, while the colour scale has nothing to
// fit and uses zero. A failed configuration does not prevent the placement, but makes the element
// return false.
bool CSkinUIElementsHandler::BeginRuler(const Containers::IConstNamedAttributes& attributes)
{
    OpenStyleScope(attributes);
    DataModel::GUIWidgets::CGUIRuler* ruler = new DataModel::GUIWidgets::CGUIRuler(
        TModelPlaceholder<DataModel::Objects::IConstParamInfo>::Get(m_ModelFactory.GetModel()));
    ConnectParamInfo(ruler->GetAxisConfig(), attributes);
    const bool configResult = ParseParamViewerConfig(ruler->GetAxisConfig(), attributes, nullptr);
    DataModel::GUIWidgets::CGUIRulerGraphics& drawer = ruler->GetRulerGraphics();
    m_ModelFactory.ParseValueFormat(attributes, drawer.GetTextViewer().GetValueToText());
    drawer.SetColor(Containers::GetColorAttribute(attributes, "color", GetCurrentTextColor()));

    // Each orientation reads only its own margin and alignment.
    const int margin = Containers::GetIntAttribute(attributes, "margin", 0);
    if (Containers::IsAttributeValue(attributes, "orientation", "vertical"))
    {
        drawer.SetOrientation(DataModel::GUIWidgets::CGUIRulerGraphics::Vertical);
        // The general margin serves as the default of the specific one: with margin="4" and
        // v_margin="10" a vertical ruler gets 10, and with margin="4" alone it gets 4.
        drawer.SetMargin(Containers::GetIntAttribute(attributes, "v_margin", margin));
        drawer.SetCentered(Containers::IsAttributeValue(attributes, "text_v_align", "center"));
    }
    else
    {
        drawer.SetMargin(Containers::GetIntAttribute(attributes, "h_margin", margin));
        drawer.SetCentered(Containers::IsAttributeValue(attributes, "text_h_align", "center"));
    }
    drawer.SetFont(GetCurrentFont());
    // Needs the font set just before, and must precede GetSize(), which supplies the dimensions
    // the element leaves out.
    drawer.FitHeightToText();

    const Core::C2DSize fitted = drawer.GetSize();
    const int width = Containers::GetIntAttribute(attributes, "width", -1);
    const int height = Containers::GetIntAttribute(attributes, "height", -1);
    // Each dimension is chosen separately: with a fitted size of 100 by 12 and only width="200"
    // given, the ruler becomes 200 by 12.
    const Core::C2DSize size(width != -1 ? width : fitted.GetWidth(), height != -1 ? height : fitted.GetHeight());
    drawer.SetSize(size);
    // Only a missing width is reported to the layout; a missing height has already been settled by
    // the fit to the text.
    const bool attachResult = AttachLightWidget(ruler, attributes, false, size, width == -1, false, true);
    return attachResult && configResult;
}

bool CSkinUIElementsHandler::BeginColorScale(const Containers::IConstNamedAttributes& attributes)
{
    OpenStyleScope(attributes);
    DataModel::GUIWidgets::CGUIColorScaleViewer* scale = new DataModel::GUIWidgets::CGUIColorScaleViewer(
        TModelPlaceholder<DataModel::Objects::IConstParamInfo>::Get(m_ModelFactory.GetModel()));
    ConnectParamInfo(scale->GetConfig(), attributes);
    const bool configResult = ParseParamViewerConfig(scale->GetConfig(), attributes, nullptr);
    DataModel::GUIWidgets::CColorScaleGraphics& drawer = scale->GetColorScaleGraphics();
    // Without colours of its own the scale runs from black to white.
    drawer.SetLowColor(Containers::GetColorAttribute(attributes, "low_color", Core::CRGBColor(0, 0, 0)));
    drawer.SetHighColor(Containers::GetColorAttribute(attributes, "high_color", Core::CRGBColor(255, 255, 255)));
    if (Containers::IsAttributeValue(attributes, "orientation", "vertical"))
        drawer.SetOrientation(DataModel::GUIWidgets::CColorScaleGraphics::Vertical);

    const int width = Containers::GetIntAttribute(attributes, "width", -1);
    const int height = Containers::GetIntAttribute(attributes, "height", -1);
    // A missing dimension becomes 0 here and is also reported to AttachLightWidget below by its
    // own flag, so that a left-out size can be told from a given one.
    const Core::C2DSize size(width != -1 ? width : 0, height != -1 ? height : 0);
    drawer.SetSize(size);
    const bool attachResult = AttachLightWidget(scale, attributes, false, size, width == -1, height == -1, true);
    return attachResult && configResult;
}

} // namespace AppEngine
} // namespace Zolva
