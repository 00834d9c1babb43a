/*
 * Builds grid, curve graph and curve scale widgets from skin attributes. Each begin method opens
 * the style scope first, since text colour and font defaults come from it, then creates the widget
 * on model placeholders, connects the real curves or parameter infos and sets up the drawer. Where
 * an element offers properties, they are published once the drawer holds its attribute values, and
 * the widget is placed last. Results are gathered without cutting the build short, so an element
 * with a bad attribute still appears while its begin method returns false. The two curve scales
 * share one template, which leaves their begin methods only the ruler type and the attribute
 * names.
 */
#include "Zolva/SkinEngine/GUI/Handler/Creators/CGraphElementCreator.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinAttributeVocabulary.h"

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Core/Containers/IConstNamedAttributes.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/DataModel/Controls/ICurveViewer.h"
#include "Zolva/Graphics/Fonts/CSharedFont.h"
#include "Zolva/SkinEngine/Factory/TModelPlaceholder.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"
#include "Zolva/SkinEngine/GUI/Handler/GraphElementSteps.h"
#include "Zolva/SkinEngine/GUI/Handler/TLimitedElementProperty.h"
#include "Zolva/SkinEngine/Parser/CSkinParser.h"
#include "Zolva/Widgets/CGUICurveGridViewer.h"
#include "Zolva/Widgets/CGUICurveViewer.h"
#include "Zolva/Widgets/CGUIGrid.h"
#include "Zolva/Widgets/CGUIXCurveRuler.h"
#include "Zolva/Widgets/CGUIYCurveRuler.h"
#include "Zolva/Widgets/CXYCurvesViewer.h"

namespace Zolva {
namespace AppEngine {

namespace {

// The positions count of an XY graph as its drawer may take it.
int LimitXYGraphPositionsCount(int count)
{
    // For example, -5 becomes 0, 2000 stays 2000, and a count above the maximum becomes the
    // maximum.
    const int maximum = DataModel::GUIWidgets::CXYCurvesGraphics::kMaxPositionsCount;
    return count < 0 ? 0 : (count > maximum ? maximum : count);
}

// CURVE_XSCALE and CURVE_YSCALE: the steps after the widget; the names of the margin and alignment attributes
// differ.
template <class Ruler>
bool BuildCurveScaleElement(CSkinUIElementsHandler& handler, Ruler* ruler,
                            const Containers::IConstNamedAttributes& attributes, const char* marginName,
                            const char* alignName)
{
    // The caller must have opened the element's style scope already, because the colour default
    // and the font below are read from the current style. The ruler comes in as a raw pointer and
    // is passed on only at the placing step, so every path has to reach it.
    handler.GetConnections().ConnectConstCurve(ruler->GetCurveViewer(), attributes);
    const bool viewerResult = handler.ApplyCurveViewerAttributes(ruler->GetCurveViewer(), attributes, nullptr);
    DataModel::GUIWidgets::CGUIRulerGraphics& drawer = ruler->GetRulerGraphics();
    // The format is parsed straight into the converter of the drawer's text viewer, so the labels
    // use it without a further setter call.
    const bool formatResult =
        handler.GetModelFactory().ParseValueFormat(attributes, drawer.GetTextViewer().GetValueToText());
    drawer.SetColor(Containers::GetColorAttribute(attributes, "color", handler.GetCurrentTextColor()));
    drawer.SetMargin(Containers::GetIntAttribute(attributes, marginName, 0));
    // Only "center" centres the labels; any other alignment value counts as not centred.
    drawer.SetCentered(Containers::IsAttributeValue(attributes, alignName, "center"));
    drawer.SetFont(handler.GetCurrentFont());
    const SGraphElementSize size = ReadGraphElementSize(attributes);
    const bool placeResult = PlaceGraphElementWidget(handler, ruler, size, attributes);
    // All three steps have run by now; the && only combines their results.
    return viewerResult && formatResult && placeResult;
}

} // namespace

// The header declares six entries, and the number of rows must match it. The attribute names in
// the last column are those through which an element refers to its curves or parameter infos, so a
// method that starts reading another reference needs its name here as well.
const CGraphElementCreator::SElement CGraphElementCreator::kElements[] = {
    {"GRID",
     &CGraphElementCreator::BeginGrid,
     &CGraphElementCreator::EndWidgetElement,
     {"x_param_info_id", "y_param_info_id", "z_param_info_id"}},
    {"CURVE_GRAPH", &CGraphElementCreator::BeginCurveGraph, &CGraphElementCreator::EndWidgetElement, {"curve_id"}},
    {"XY_CURVES_GRAPH",
     &CGraphElementCreator::BeginXYCurvesGraph,
     &CGraphElementCreator::EndWidgetElement,
     {"x_curve_id", "y_curve_id"}},
    {"CURVE_GRID", &CGraphElementCreator::BeginCurveGrid, &CGraphElementCreator::EndWidgetElement, {"curve_id"}},
    {"CURVE_XSCALE", &CGraphElementCreator::BeginCurveXScale, &CGraphElementCreator::EndWidgetElement, {"curve_id"}},
    {"CURVE_YSCALE", &CGraphElementCreator::BeginCurveYScale, &CGraphElementCreator::EndWidgetElement, {"curve_id"}},
};

bool CGraphElementCreator::BeginGrid(const Containers::IConstNamedAttributes& attributes)
{
    Handler().OpenStyleScope(attributes);
    // One placeholder serves both axes. Each axis stays on it until ConnectParamInfo finds a real
    // parameter info.
    const DataModel::Objects::IConstParamInfo& placeholder =
        TModelPlaceholder<DataModel::Objects::IConstParamInfo>::Get(Factory().GetModel());
    DataModel::GUIWidgets::CGUIGrid* grid = new DataModel::GUIWidgets::CGUIGrid(placeholder, placeholder);
    DataModel::GUIWidgets::CGridGraphics& drawer = grid->GetGridGraphics();

    // Present with any value, even "", the axis is connected; the connection reports what it cannot find. The
    // axes' own results do not decide the element's.
    const bool hasX = attributes.GetValue("x_param_info_id") != nullptr;
    // Presence is tested, not content: x_param_info_id="" takes this branch and keeps the x grid,
    // while leaving the attribute out takes the other one.
    if (hasX)
    {
        Handler().GetConnections().ConnectParamInfo(grid->GetXAxisConfig(), attributes, "x_");
        Handler().GetElementProperties().ParseParamViewerConfig(grid->GetXAxisConfig(), attributes, "x_");
    }
    else
    {
        // The axis would otherwise stay on the placeholder, which describes no real parameter to
        // draw lines for.
        drawer.SetXGridEnabled(false);
    }
    const bool hasY = attributes.GetValue("y_param_info_id") != nullptr;
    if (hasY)
    {
        Handler().GetConnections().ConnectParamInfo(grid->GetYAxisConfig(), attributes, "y_");
        Handler().GetElementProperties().ParseParamViewerConfig(grid->GetYAxisConfig(), attributes, "y_");
    }
    else
    {
        drawer.SetYGridEnabled(false);
    }
    // A grid with a single axis is a normal use, so the warning needs both to be absent. It does
    // not change the result, and the grid is still built and placed.
    if (!hasX && !hasY && Handler().GetMessageLog())
    {
        Core::CCharString message(Handler().GetParser().GetCurrentElementName());
        message.Append(", not connected to any parameter information (x or y)");
        Handler().GetMessageLog()->AddMessage(Core::IMessageLog::kWarning, message.GetString(), 0);
    }

    ApplyGridDrawerAttributes(drawer, attributes, Handler().GetCurrentTextColor());
    const SGraphElementSize size = ReadGraphElementSize(attributes);
    // Starts as true because the axes do not count; only publishing and placing can make this
    // element fail.
    bool result = true;
    if (const char* id = GetElementPropertyOwner(attributes))
    {
        CElementPropertyPublisher publisher(Factory().GetModel(), Factory().GetRequiredIds(), id);
        result = PublishGraphExtraPixels(publisher, drawer);
    }
    const bool placeResult = PlaceGraphElementWidget(Handler(), grid, size, attributes);
    return result && placeResult;
}

// Follows the common course: connect the curve, apply the viewer attributes, fill the drawer,
// publish, place. The drawer's setters have to run before the publishing block, which hands out
// the drawer's getters and setters as properties.
bool CGraphElementCreator::BeginCurveGraph(const Containers::IConstNamedAttributes& attributes)
{
    Handler().OpenStyleScope(attributes);
    DataModel::GUIWidgets::CGUICurveViewer* graph =
        new DataModel::GUIWidgets::CGUICurveViewer(Factory().GetModel().GetMissingCurve());
    Handler().GetConnections().ConnectConstCurve(graph->GetCurveViewer(), attributes);
    bool result = Handler().ApplyCurveViewerAttributes(graph->GetCurveViewer(), attributes, nullptr);

    typedef DataModel::GUIWidgets::CCurveGraphics Drawer;
    Drawer& drawer = graph->GetCurveGraphics();
    // The fallback is the text colour of the scope opened above, so a graph without "color"
    // follows its surrounding style.
    drawer.SetColor(Containers::GetColorAttribute(attributes, "color", Handler().GetCurrentTextColor()));
    drawer.SetPenStyle(CSkinAttributeVocabulary::ParsePenStyle(attributes, "pen_style"));
    // Bars must be asked for; a missing or other style gives a curve.
    drawer.SetGraphStyle(CSkinAttributeVocabulary::IsBarGraphStyle(attributes, "graph_style") ? Drawer::GraphStyleBars
                                                                              : Drawer::GraphStyleCurve);
    drawer.SetAntiAlias(!Containers::IsAttributeValue(attributes, "anti_alias", "false"));
    drawer.SetSampleRate(Containers::GetFloatAttribute(attributes, "sample_rate", 1.0f));

    const SGraphElementSize size = ReadGraphElementSize(attributes);
    if (const char* id = GetElementPropertyOwner(attributes))
    {
        CElementPropertyPublisher publisher(Factory().GetModel(), Factory().GetRequiredIds(), id);
        // Publishing is called before result is tested, so a failed viewer attribute does not keep
        // the properties from existing.
        result = PublishGraphExtraPixels(publisher, drawer) && result;
        result = PublishGraphFlag<Drawer>(publisher, "anti_alias", drawer, &Drawer::IsAntiAliased,
                                          &Drawer::SetAntiAlias, "Off;On") &&
                 result;
    }
    const bool placeResult = PlaceGraphElementWidget(Handler(), graph, size, attributes);
    return result && placeResult;
}

bool CGraphElementCreator::BeginXYCurvesGraph(const Containers::IConstNamedAttributes& attributes)
{
    typedef DataModel::GUIWidgets::CXYCurvesGraphics CXYCurvesGraphics;
    Handler().OpenStyleScope(attributes);
    // Both viewers start on the same missing curve; an axis whose id cannot be connected simply
    // stays there.
    DataModel::Objects::IConstCaptureCurve& placeholder = Factory().GetModel().GetMissingCurve();
    DataModel::GUIWidgets::CXYCurvesViewer* graph =
        new DataModel::GUIWidgets::CXYCurvesViewer(placeholder, placeholder);
    // The prefix picks the attribute: "x_" reads x_curve_id and "y_" reads y_curve_id, the two
    // names recorded in kElements.
    Handler().GetConnections().ConnectConstCurve(graph->GetXCurveViewer(), attributes, "x_");
    Handler().GetConnections().ConnectConstCurve(graph->GetYCurveViewer(), attributes, "y_");
    // The viewers' own attributes use the longer prefixes "x_curve." and "y_curve.", so both axes
    // can be configured separately within one element. Each call has its own variable so that a
    // failure on x does not skip y.
    const bool xResult = Handler().ApplyCurveViewerAttributes(graph->GetXCurveViewer(), attributes, "x_curve.");
    const bool yResult = Handler().ApplyCurveViewerAttributes(graph->GetYCurveViewer(), attributes, "y_curve.");
    bool result = xResult && yResult;

    CXYCurvesGraphics& drawer = graph->GetXYCurvesGraphics();
    drawer.SetColor(Containers::GetColorAttribute(attributes, "color", Handler().GetCurrentTextColor()));
    drawer.SetPenStyle(CSkinAttributeVocabulary::ParsePenStyle(attributes, "pen_style"));
    // The default is the reverse of CURVE_GRAPH: dots are drawn unless a curve is asked for.
    drawer.SetGraphStyle(CSkinAttributeVocabulary::IsCurveStyle(attributes, "graph_style") ? CXYCurvesGraphics::Curve
                                                                           : CXYCurvesGraphics::Dots);
    drawer.SetAntiAlias(!Containers::IsAttributeValue(attributes, "anti_alias", "false"));
    // The count is limited before it reaches the drawer, so an attribute of -1 arrives as 0.
    // Without the attribute it is 1024.
    drawer.SetPositionsCount(
        LimitXYGraphPositionsCount(Containers::GetIntAttribute(attributes, "positions_count", 1024)));

    const SGraphElementSize size = ReadGraphElementSize(attributes);
    if (const char* id = GetElementPropertyOwner(attributes))
    {
        CElementPropertyPublisher publisher(Factory().GetModel(), Factory().GetRequiredIds(), id);
        result = PublishGraphExtraPixels(publisher, drawer) && result;
        result = PublishGraphFlag<CXYCurvesGraphics>(publisher, "anti_alias", drawer, &CXYCurvesGraphics::IsAntiAliased,
                                                     &CXYCurvesGraphics::SetAntiAlias, "Off;On") &&
                 result;
        typedef TLimitedElementProperty<CXYCurvesGraphics, CXYCurvesGraphics::EGraphStyle> CStyleProperty;
        // The publisher supplies the property id and receives a new property from the lambda. The
        // property works on the drawer through a pointer, so a change made through it acts on this
        // graph and not on a copy.
        result = publisher.Publish("graph_style", [&](const char* propertyId) {
            CStyleProperty* property =
                new CStyleProperty(&drawer, &CXYCurvesGraphics::GetGraphStyle, &CXYCurvesGraphics::SetGraphStyle,
                                   CXYCurvesGraphics::Dots, CXYCurvesGraphics::Curve);
            // The range 0 to 1, the order of the texts and the limits Dots to Curve belong
            // together; a further style has to be added to all three. The initial value is read
            // from the drawer, which is why SetGraphStyle comes earlier.
            SetElementPropertyDescriptor(property->GetDescriptor(), propertyId, 0, 1, NewElementEnumTexts("Dots;Curve"),
                                         drawer.GetGraphStyle(), DataModel::Objects::ParamTypeInteger);
            return property;
        }) && result;
        typedef TLimitedElementProperty<CXYCurvesGraphics, int> CCountProperty;
        result = publisher.Publish("positions_count", [&](const char* propertyId) {
            CCountProperty* property =
                new CCountProperty(&drawer, &CXYCurvesGraphics::GetPositionsCount,
                                   &CXYCurvesGraphics::SetPositionsCount, 0, CXYCurvesGraphics::kMaxPositionsCount);
            // The descriptor allows up to INT_MAX, while the property's own limits hold what
            // reaches the drawer. A value of 100000 is thus within the descriptor's range but is
            // set as kMaxPositionsCount.
            SetElementPropertyDescriptor(property->GetDescriptor(), propertyId, 0, INT_MAX, nullptr,
                                         drawer.GetPositionsCount(), DataModel::Objects::ParamTypeInteger);
            return property;
        }) && result;
    }
    // The publisher's block has ended here, but the properties still refer to the graph's drawer,
    // so the graph must not be replaced by another widget at this point.
    const bool placeResult = PlaceGraphElementWidget(Handler(), graph, size, attributes);
    return result && placeResult;
}

bool CGraphElementCreator::BeginCurveGrid(const Containers::IConstNamedAttributes& attributes)
{
    Handler().OpenStyleScope(attributes);
    DataModel::GUIWidgets::CGUICurveGridViewer* grid =
        new DataModel::GUIWidgets::CGUICurveGridViewer(Factory().GetModel().GetMissingCurve());
    Handler().GetConnections().ConnectConstCurve(grid->GetCurveViewer(), attributes);
    // Unlike in GRID, a failure to configure the viewer counts towards the element's result.
    bool result = Handler().ApplyCurveViewerAttributes(grid->GetCurveViewer(), attributes, nullptr);
    DataModel::GUIWidgets::CGridGraphics& drawer = grid->GetGridGraphics();
    // Uses the same helper as GRID, so both grids take the same drawer attributes and the same
    // default colour.
    ApplyGridDrawerAttributes(drawer, attributes, Handler().GetCurrentTextColor());
    const SGraphElementSize size = ReadGraphElementSize(attributes);
    if (const char* id = GetElementPropertyOwner(attributes))
    {
        CElementPropertyPublisher publisher(Factory().GetModel(), Factory().GetRequiredIds(), id);
        result = PublishGraphExtraPixels(publisher, drawer) && result;
    }
    const bool placeResult = PlaceGraphElementWidget(Handler(), grid, size, attributes);
    return result && placeResult;
}

bool CGraphElementCreator::BeginCurveXScale(const Containers::IConstNamedAttributes& attributes)
{
    Handler().OpenStyleScope(attributes);
    // The new ruler goes directly into the shared builder, which is responsible for it from then
    // on. The horizontal scale reads its margin and alignment from the horizontal attribute names.
    return BuildCurveScaleElement(Handler(),
                                  new DataModel::GUIWidgets::CGUIXCurveRuler(Factory().GetModel().GetMissingCurve()),
                                  attributes, "h_margin", "text_h_align");
}

bool CGraphElementCreator::BeginCurveYScale(const Containers::IConstNamedAttributes& attributes)
{
    Handler().OpenStyleScope(attributes);
    // Differs from the x scale only in the ruler type and the vertical attribute names; a change
    // to the common steps belongs in BuildCurveScaleElement.
    return BuildCurveScaleElement(Handler(),
                                  new DataModel::GUIWidgets::CGUIYCurveRuler(Factory().GetModel().GetMissingCurve()),
                                  attributes, "v_margin", "text_v_align");
}

} // namespace AppEngine
} // namespace Zolva
