// The grid and curve graph elements: GRID, CURVE_GRAPH, XY_CURVES_GRAPH, CURVE_GRID, CURVE_XSCALE and
// CURVE_YSCALE, and the curve viewer step they share with the 3D curves.

#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Core/Containers/IConstNamedAttributes.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/DataModel/Controls/ICurveViewer.h"
#include "Zolva/Widgets/CGUICurveGridViewer.h"
#include "Zolva/Widgets/CGUICurveViewer.h"
#include "Zolva/Widgets/CGUIGrid.h"
#include "Zolva/Widgets/CGUIXCurveRuler.h"
#include "Zolva/Widgets/CGUIYCurveRuler.h"
#include "Zolva/Widgets/CXYCurvesViewer.h"
#include "Zolva/Graphics/Fonts/CSharedFont.h"
#include "Zolva/SkinEngine/Factory/TModelPlaceholder.h"
#include "Zolva/SkinEngine/GUI/Handler/GraphElementSteps.h"
#include "Zolva/SkinEngine/GUI/Handler/TLimitedElementProperty.h"
#include "Zolva/SkinEngine/Parser/CSkinParser.h"

namespace Zolva {
namespace AppEngine {

namespace {

// The positions count of an XY graph as its drawer may take it.
int LimitXYGraphPositionsCount(int count)
{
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
    handler.ConnectConstCurve(ruler->GetCurveViewer(), attributes);
    const bool viewerResult = handler.ApplyCurveViewerAttributes(ruler->GetCurveViewer(), attributes, nullptr);
    DataModel::GUIWidgets::CGUIRulerGraphics& drawer = ruler->GetRulerGraphics();
    const bool formatResult =
        handler.GetModelFactory().ParseValueFormat(attributes, drawer.GetTextViewer().GetValueToText());
    drawer.SetColor(Containers::GetColorAttribute(attributes, "color", handler.GetCurrentTextColor()));
    drawer.SetMargin(Containers::GetIntAttribute(attributes, marginName, 0));
    drawer.SetCentered(Containers::IsAttributeValue(attributes, alignName, "center"));
    drawer.SetFont(handler.GetCurrentFont());
    const SGraphElementSize size = ReadGraphElementSize(attributes);
    const bool placeResult = PlaceGraphElementWidget(handler, ruler, size, attributes);
    return viewerResult && formatResult && placeResult;
}

} // namespace

bool CSkinUIElementsHandler::ApplyCurveViewerAttributes(DataModel::Controls::ICurveViewer& viewer,
                                                        const Containers::IConstNamedAttributes& attributes,
                                                        const char* prefix)
{
    const bool xResult =
        ParseParamViewerConfig(viewer.GetXAxisConfig(), attributes, PrefixedElementAttribute(prefix, "x_").GetString());
    const bool yResult =
        ParseParamViewerConfig(viewer.GetYAxisConfig(), attributes, PrefixedElementAttribute(prefix, "y_").GetString());
    viewer.SetVertical(Containers::IsAttributeValue(attributes, "orientation", "vertical"));
    bool orientationResult = true;
    if (const char* id = GetElementPropertyOwner(attributes))
    {
        CElementPropertyPublisher publisher(m_ModelFactory.GetModel(), m_ModelFactory.GetRequiredIds(), id, prefix);
        orientationResult =
            PublishGraphFlag<DataModel::Controls::ICurveViewer>(publisher, "orientation", viewer,
                                                                &DataModel::Controls::ICurveViewer::IsVertical,
                                                                &DataModel::Controls::ICurveViewer::SetVertical,
                                                                "horizontal;vertical");
    }
    return xResult && yResult && orientationResult;
}

bool CSkinUIElementsHandler::BeginGrid(const Containers::IConstNamedAttributes& attributes)
{
    OpenStyleScope(attributes);
    const DataModel::Objects::IConstParamInfo& placeholder =
        TModelPlaceholder<DataModel::Objects::IConstParamInfo>::Get(m_ModelFactory.GetModel());
    DataModel::GUIWidgets::CGUIGrid* grid = new DataModel::GUIWidgets::CGUIGrid(placeholder, placeholder);
    DataModel::GUIWidgets::CGridGraphics& drawer = grid->GetGridGraphics();

    // Present with any value, even "", the axis is connected; the connection reports what it cannot find. The
    // axes' own results do not decide the element's.
    const bool hasX = attributes.GetValue("x_param_info_id") != nullptr;
    if (hasX)
    {
        ConnectParamInfo(grid->GetXAxisConfig(), attributes, "x_");
        ParseParamViewerConfig(grid->GetXAxisConfig(), attributes, "x_");
    }
    else
    {
        drawer.SetXGridEnabled(false);
    }
    const bool hasY = attributes.GetValue("y_param_info_id") != nullptr;
    if (hasY)
    {
        ConnectParamInfo(grid->GetYAxisConfig(), attributes, "y_");
        ParseParamViewerConfig(grid->GetYAxisConfig(), attributes, "y_");
    }
    else
    {
        drawer.SetYGridEnabled(false);
    }
    if (!hasX && !hasY && m_pMessageLog)
    {
        Core::CCharString message(m_pParser->GetCurrentElementName());
        message.Append(", not connected to any parameter information (x or y)");
        m_pMessageLog->AddMessage(Core::IMessageLog::kWarning, message.GetString(), 0);
    }

    ApplyGridDrawerAttributes(drawer, attributes, GetCurrentTextColor());
    const SGraphElementSize size = ReadGraphElementSize(attributes);
    bool result = true;
    if (const char* id = GetElementPropertyOwner(attributes))
    {
        CElementPropertyPublisher publisher(m_ModelFactory.GetModel(), m_ModelFactory.GetRequiredIds(), id);
        result = PublishGraphExtraPixels(publisher, drawer);
    }
    const bool placeResult = PlaceGraphElementWidget(*this, grid, size, attributes);
    return result && placeResult;
}

bool CSkinUIElementsHandler::BeginCurveGraph(const Containers::IConstNamedAttributes& attributes)
{
    OpenStyleScope(attributes);
    DataModel::GUIWidgets::CGUICurveViewer* graph =
        new DataModel::GUIWidgets::CGUICurveViewer(m_ModelFactory.GetModel().GetMissingCurve());
    ConnectConstCurve(graph->GetCurveViewer(), attributes);
    bool result = ApplyCurveViewerAttributes(graph->GetCurveViewer(), attributes, nullptr);

    typedef DataModel::GUIWidgets::CCurveGraphics Drawer;
    Drawer& drawer = graph->GetCurveGraphics();
    drawer.SetColor(Containers::GetColorAttribute(attributes, "color", GetCurrentTextColor()));
    drawer.SetPenStyle(ParsePenStyle(attributes, "pen_style"));
    drawer.SetGraphStyle(IsBarGraphStyle(attributes, "graph_style") ? Drawer::GraphStyleBars
                                                                    : Drawer::GraphStyleCurve);
    drawer.SetAntiAlias(!Containers::IsAttributeValue(attributes, "anti_alias", "false"));
    drawer.SetSampleRate(Containers::GetFloatAttribute(attributes, "sample_rate", 1.0f));

    const SGraphElementSize size = ReadGraphElementSize(attributes);
    if (const char* id = GetElementPropertyOwner(attributes))
    {
        CElementPropertyPublisher publisher(m_ModelFactory.GetModel(), m_ModelFactory.GetRequiredIds(), id);
        result = PublishGraphExtraPixels(publisher, drawer) && result;
        result = PublishGraphFlag<Drawer>(publisher, "anti_alias", drawer, &Drawer::IsAntiAliased,
                                          &Drawer::SetAntiAlias, "Off;On") &&
                 result;
    }
    const bool placeResult = PlaceGraphElementWidget(*this, graph, size, attributes);
    return result && placeResult;
}

bool CSkinUIElementsHandler::BeginXYCurvesGraph(const Containers::IConstNamedAttributes& attributes)
{
    typedef DataModel::GUIWidgets::CXYCurvesGraphics CXYCurvesGraphics;
    OpenStyleScope(attributes);
    DataModel::Objects::IConstCaptureCurve& placeholder = m_ModelFactory.GetModel().GetMissingCurve();
    DataModel::GUIWidgets::CXYCurvesViewer* graph =
        new DataModel::GUIWidgets::CXYCurvesViewer(placeholder, placeholder);
    ConnectConstCurve(graph->GetXCurveViewer(), attributes, "x_");
    ConnectConstCurve(graph->GetYCurveViewer(), attributes, "y_");
    const bool xResult = ApplyCurveViewerAttributes(graph->GetXCurveViewer(), attributes, "x_curve.");
    const bool yResult = ApplyCurveViewerAttributes(graph->GetYCurveViewer(), attributes, "y_curve.");
    bool result = xResult && yResult;

    CXYCurvesGraphics& drawer = graph->GetXYCurvesGraphics();
    drawer.SetColor(Containers::GetColorAttribute(attributes, "color", GetCurrentTextColor()));
    drawer.SetPenStyle(ParsePenStyle(attributes, "pen_style"));
    drawer.SetGraphStyle(IsCurveStyle(attributes, "graph_style") ? CXYCurvesGraphics::Curve : CXYCurvesGraphics::Dots);
    drawer.SetAntiAlias(!Containers::IsAttributeValue(attributes, "anti_alias", "false"));
    drawer.SetPositionsCount(
        LimitXYGraphPositionsCount(Containers::GetIntAttribute(attributes, "positions_count", 1024)));

    const SGraphElementSize size = ReadGraphElementSize(attributes);
    if (const char* id = GetElementPropertyOwner(attributes))
    {
        CElementPropertyPublisher publisher(m_ModelFactory.GetModel(), m_ModelFactory.GetRequiredIds(), id);
        result = PublishGraphExtraPixels(publisher, drawer) && result;
        result = PublishGraphFlag<CXYCurvesGraphics>(publisher, "anti_alias", drawer, &CXYCurvesGraphics::IsAntiAliased,
                                                     &CXYCurvesGraphics::SetAntiAlias, "Off;On") &&
                 result;
        typedef TLimitedElementProperty<CXYCurvesGraphics, CXYCurvesGraphics::EGraphStyle> CStyleProperty;
        result = publisher.Publish("graph_style",
                                   [&](const char* propertyId) {
                                       CStyleProperty* property =
                                           new CStyleProperty(&drawer, &CXYCurvesGraphics::GetGraphStyle,
                                                              &CXYCurvesGraphics::SetGraphStyle,
                                                              CXYCurvesGraphics::Dots, CXYCurvesGraphics::Curve);
                                       SetElementPropertyDescriptor(property->GetDescriptor(), propertyId, 0, 1,
                                                                    NewElementEnumTexts("Dots;Curve"),
                                                                    drawer.GetGraphStyle(),
                                                                    DataModel::Objects::ParamTypeInteger);
                                       return property;
                                   }) &&
                 result;
        typedef TLimitedElementProperty<CXYCurvesGraphics, int> CCountProperty;
        result = publisher.Publish("positions_count",
                                   [&](const char* propertyId) {
                                       CCountProperty* property = new CCountProperty(
                                           &drawer, &CXYCurvesGraphics::GetPositionsCount,
                                           &CXYCurvesGraphics::SetPositionsCount, 0,
                                           CXYCurvesGraphics::kMaxPositionsCount);
                                       SetElementPropertyDescriptor(property->GetDescriptor(), propertyId, 0, INT_MAX,
                                                                    nullptr, drawer.GetPositionsCount(),
                                                                    DataModel::Objects::ParamTypeInteger);
                                       return property;
                                   }) &&
                 result;
    }
    const bool placeResult = PlaceGraphElementWidget(*this, graph, size, attributes);
    return result && placeResult;
}

bool CSkinUIElementsHandler::BeginCurveGrid(const Containers::IConstNamedAttributes& attributes)
{
    OpenStyleScope(attributes);
    DataModel::GUIWidgets::CGUICurveGridViewer* grid =
        new DataModel::GUIWidgets::CGUICurveGridViewer(m_ModelFactory.GetModel().GetMissingCurve());
    ConnectConstCurve(grid->GetCurveViewer(), attributes);
    bool result = ApplyCurveViewerAttributes(grid->GetCurveViewer(), attributes, nullptr);
    DataModel::GUIWidgets::CGridGraphics& drawer = grid->GetGridGraphics();
    ApplyGridDrawerAttributes(drawer, attributes, GetCurrentTextColor());
    const SGraphElementSize size = ReadGraphElementSize(attributes);
    if (const char* id = GetElementPropertyOwner(attributes))
    {
        CElementPropertyPublisher publisher(m_ModelFactory.GetModel(), m_ModelFactory.GetRequiredIds(), id);
        result = PublishGraphExtraPixels(publisher, drawer) && result;
    }
    const bool placeResult = PlaceGraphElementWidget(*this, grid, size, attributes);
    return result && placeResult;
}

bool CSkinUIElementsHandler::BeginCurveXScale(const Containers::IConstNamedAttributes& attributes)
{
    OpenStyleScope(attributes);
    return BuildCurveScaleElement(
        *this, new DataModel::GUIWidgets::CGUIXCurveRuler(m_ModelFactory.GetModel().GetMissingCurve()), attributes,
        "h_margin", "text_h_align");
}

bool CSkinUIElementsHandler::BeginCurveYScale(const Containers::IConstNamedAttributes& attributes)
{
    OpenStyleScope(attributes);
    return BuildCurveScaleElement(
        *this, new DataModel::GUIWidgets::CGUIYCurveRuler(m_ModelFactory.GetModel().GetMissingCurve()), attributes,
        "v_margin", "text_v_align");
}

} // namespace AppEngine
} // namespace Zolva
