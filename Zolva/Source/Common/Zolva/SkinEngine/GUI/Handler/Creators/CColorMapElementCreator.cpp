#include "Zolva/SkinEngine/GUI/Handler/Creators/CColorMapElementCreator.h"

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Core/Containers/IConstNamedAttributes.h"
#include "Zolva/Core/Core/Commands/ICommand.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/System/ITimerProvider.h"
#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"
#include "Zolva/SkinEngine/GUI/Handler/GraphElementSteps.h"
#include "Zolva/SkinEngine/Parser/CSkinParser.h"
#include "Zolva/Widgets/ColorMaps/CGUICurveOverTimeColorMap.h"
#include "Zolva/Widgets/ColorMaps/CGUISurfaceColorMap.h"

namespace Zolva {
namespace AppEngine {

namespace {

// The refresh of a curve colour map built on a skin model without timer provider: the map's command is never
// run; removing it with destroy deletes it, as every provider does. Stateless, so one serves every such map.
class CColorMapStillTimers : public System::ITimerProvider
{
public:
    void AddTimer(int, Core::ICommand*) override {}
    void RemoveTimer(Core::ICommand* command, bool destroy) override
    {
        // With destroy false the command stays the caller's. AddTimer keeps no pointer, so there
        // is no registration to undo in either case.
        if (destroy)
            delete command;
    }
};

// The colours, anti-aliasing, orientation and sample rate that both maps take the same way.
template <class Drawer>
void ApplyColorMapDrawerAttributes(Drawer& drawer, const Containers::IConstNamedAttributes& attributes)
{
    // Without the colour attributes the map runs from black for low values to white for high ones.
    drawer.SetLowColor(Containers::GetColorAttribute(attributes, "low_color", Core::CRGBColor(0, 0, 0)));
    drawer.SetHighColor(Containers::GetColorAttribute(attributes, "high_color", Core::CRGBColor(255, 255, 255)));
    // Only "false" switches anti-aliasing off; a missing attribute leaves it on.
    drawer.SetAntiAlias(!Containers::IsAttributeValue(attributes, "anti_alias", "false"));
    // The orientation is set for "vertical" alone; otherwise the drawer keeps the one it was
    // constructed with.
    if (Containers::IsAttributeValue(attributes, "orientation", "vertical"))
        drawer.SetOrientation(Drawer::Vertical);
}

} // namespace

// The class declares this array with a bound of 2, so adding or removing a row means changing the
// header too.
const CColorMapElementCreator::SElement CColorMapElementCreator::kElements[] = {
    {"CURVE_OVER_TIME_COLOR_MAP",
     &CColorMapElementCreator::BeginCurveOverTimeColorMap,
     &CColorMapElementCreator::EndWidgetElement,
     {"curve_id"}},
    {"SURFACE_COLORMAP_2DPLOT",
     &CColorMapElementCreator::BeginSurfaceColorMap2DPlot,
     &CColorMapElementCreator::EndWidgetElement,
     {"surface_id"}},
};

bool CColorMapElementCreator::BeginCurveOverTimeColorMap(const Containers::IConstNamedAttributes& attributes)
{
    Handler().OpenStyleScope(attributes);
    ISkinModel& model = Factory().GetModel();
    System::ITimerProvider* timers = model.GetTimerProvider();
    if (!timers)
    {
        // The map receives the provider by reference, so the object must outlive it. A
        // function-local static is built on first use and lasts until the program ends.
        static CColorMapStillTimers stillTimers;
        timers = &stillTimers;
        // Without a message log the fallback is silent; the map is built either way.
        if (Handler().GetMessageLog())
        {
            Core::CCharString message(Handler().GetParser().GetCurrentElementName());
            message.Append(", the skin model has no timer provider: the map does not advance.");
            Handler().GetMessageLog()->AddMessage(Core::IMessageLog::kWarning, message.GetString(), 0);
        }
    }
    // The map is held by a raw pointer until PlaceGraphElementWidget receives it. An early return
    // added in between would leak it.
    DataModel::GUIWidgets::CGUICurveOverTimeColorMap* map =
        new DataModel::GUIWidgets::CGUICurveOverTimeColorMap(*timers, model.GetMissingCurve());
    DataModel::Controls::CCurveViewer& viewer = map->GetCurveViewer();
    Handler().GetConnections().ConnectConstCurve(viewer, attributes);
    // The curve's x axis runs across the map, its values are the colours; the time axis has no attributes.
    const bool xResult =
        Handler().GetElementProperties().ParseParamViewerConfig(viewer.GetXAxisConfig(), attributes, "y_");
    const bool yResult =
        Handler().GetElementProperties().ParseParamViewerConfig(viewer.GetYAxisConfig(), attributes, "z_");
    // Both axes are parsed before their results are combined, so a failure on the x axis does not
    // leave the values' axis unconfigured.
    bool result = xResult && yResult;

    typedef DataModel::GUIWidgets::CGUICurveOverTimeColorMapDrawer Drawer;
    Drawer& drawer = map->GetDrawer();
    ApplyColorMapDrawerAttributes(drawer, attributes);
    drawer.SetDuration(Containers::GetIntAttribute(attributes, "duration_ms", 5000));
    drawer.SetPaused(Containers::IsAttributeValue(attributes, "paused", "true"));
    drawer.SetSampleRate(Containers::GetFloatAttribute(attributes, "sample_rate", 1.0f));

    const SGraphElementSize size = ReadGraphElementSize(attributes);
    // Without an owner id no properties are published, and the result stays as the axes left it.
    if (const char* id = GetElementPropertyOwner(attributes))
    {
        CElementPropertyPublisher publisher(model, Factory().GetRequiredIds(), id);
        // The call stands to the left of &&, so it runs even when result is already false.
        // Swapped, a bad axis attribute would also suppress the element's properties.
        result = PublishGraphExtraPixels(publisher, drawer) && result;
        result = PublishGraphFlag<Drawer>(publisher, "paused", drawer, &Drawer::IsPaused, &Drawer::SetPaused,
                                          "running;paused") &&
                 result;
    }
    // Placing has its own variable for the same reason: joined directly as "result && Place...", a
    // failed earlier step would leave the map unplaced.
    const bool placeResult = PlaceGraphElementWidget(Handler(), map, size, attributes);
    return result && placeResult;
}

bool CColorMapElementCreator::BeginSurfaceColorMap2DPlot(const Containers::IConstNamedAttributes& attributes)
{
    Handler().OpenStyleScope(attributes);
    DataModel::GUIWidgets::CGUISurfaceColorMap* map =
        new DataModel::GUIWidgets::CGUISurfaceColorMap(Factory().GetModel().GetMissingSurface());
    Handler().GetConnections().ConnectConstSurface(map->GetSurfaceViewer(), attributes);
    // One call configures all the surface's axes, so a single result stands for them, where the
    // curve map combines two.
    bool result = Handler().GetConnections().ApplyAxisViewerConfigs(map->GetSurfaceViewer(), attributes, nullptr);

    DataModel::GUIWidgets::CGUISurfaceColorMapDrawer& drawer = map->GetDrawer();
    ApplyColorMapDrawerAttributes(drawer, attributes);
    drawer.SetSampleRate(Containers::GetFloatAttribute(attributes, "sample_rate", 1.0f));

    const SGraphElementSize size = ReadGraphElementSize(attributes);
    if (const char* id = GetElementPropertyOwner(attributes))
    {
        CElementPropertyPublisher publisher(Factory().GetModel(), Factory().GetRequiredIds(), id);
        result = PublishGraphExtraPixels(publisher, drawer) && result;
    }
    const bool placeResult = PlaceGraphElementWidget(Handler(), map, size, attributes);
    return result && placeResult;
}

} // namespace AppEngine
} // namespace Zolva
