// The tables of element handlers of the two passes, and COLLECTION and FOREACH.

#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"

#include "Zolva/Core/Containers/AttributeValues.h"
#include "Zolva/Core/Containers/IConstNamedAttributes.h"
#include "Zolva/Core/Core/Commands/TArgReturnCommand.h"
#include "Zolva/Core/Core/Commands/TReturnCommand.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/SkinEngine/GUI/CustomWidgets/CCustomWidgetParser.h"
#include "Zolva/SkinEngine/Objects/ISkinModelExposure.h"
#include "Zolva/SkinEngine/Parser/CSkinParser.h"

#include <initializer_list>
#include <utility>

namespace Zolva {
namespace AppEngine {

namespace {

// The pre-pass handler of an element that only names model objects: the value of each listed attribute, when
// present, becomes a required id. Never fails.
class CRequiredAttributesPreParser : public CSkinParser::IBeginHandler
{
public:
    CRequiredAttributesPreParser(CSkinModelFactory& factory, std::initializer_list<const char*> attributes)
        : m_pFactory(&factory), m_Attributes(attributes)
    {
    }

    bool Execute(const Containers::IConstNamedAttributes& attributes) override
    {
        for (const char* name : m_Attributes)
            m_pFactory->RequireObjectFromAttribute(attributes, name);
        return true;
    }

private:
    CSkinModelFactory* m_pFactory;
    std::vector<const char*> m_Attributes;
};

} // namespace

void CSkinUIElementsHandler::AddBeginHandler(const char* name, bool (CSkinUIElementsHandler::*handler)(
                                                                   const Containers::IConstNamedAttributes&))
{
    m_pParser->AddElementHandler(
        name, new Core::TArgReturnCommand<CSkinUIElementsHandler, bool, const Containers::IConstNamedAttributes&>(
                  this, handler));
}

void CSkinUIElementsHandler::AddEndHandler(const char* name, bool (CSkinUIElementsHandler::*handler)())
{
    m_pParser->AddElementEndHandler(name, new Core::TReturnCommand<CSkinUIElementsHandler, bool>(this, handler));
}

void CSkinUIElementsHandler::RegisterElementHandlers()
{
    // The model elements first: a user-interface element of the same name (COLLECTION, FOREACH) replaces them.
    m_ModelFactory.RegisterElementHandlers();
    AddBeginHandler("COLLECTION", &CSkinUIElementsHandler::OnCollectionBegin);
    AddBeginHandler("FOREACH", &CSkinUIElementsHandler::OnForEachBegin);
    AddEndHandler("COLLECTION", &CSkinUIElementsHandler::OnCollectionEnd);
    AddEndHandler("FOREACH", &CSkinUIElementsHandler::OnForEachEnd);

    AddBeginHandler("COLUMN", &CSkinUIElementsHandler::BeginColumn);
    AddEndHandler("COLUMN", &CSkinUIElementsHandler::EndColumn);
    AddBeginHandler("ROW", &CSkinUIElementsHandler::BeginRow);
    AddEndHandler("ROW", &CSkinUIElementsHandler::EndRow);
    AddBeginHandler("CELL", &CSkinUIElementsHandler::BeginCell);
    AddEndHandler("CELL", &CSkinUIElementsHandler::EndCell);
    AddBeginHandler("LAYER_STACK", &CSkinUIElementsHandler::BeginLayerStack);
    AddEndHandler("LAYER_STACK", &CSkinUIElementsHandler::EndLayerStack);
    AddBeginHandler("TABLE", &CSkinUIElementsHandler::BeginTable);
    AddEndHandler("TABLE", &CSkinUIElementsHandler::EndTable);
    AddBeginHandler("TABLE_ROW", &CSkinUIElementsHandler::BeginTableRow);
    AddEndHandler("TABLE_ROW", &CSkinUIElementsHandler::EndTableRow);

    // Static, text, parameter-text, tooltip, ruler and colour-scale elements (LOAD_FONT has no end).
    AddBeginHandler("LOAD_FONT", &CSkinUIElementsHandler::BeginLoadFont);
    for (const auto& element : {std::make_pair("IMAGE_GROUP_BOX", &CSkinUIElementsHandler::BeginImageGroupBox),
                                std::make_pair("WIDGET", &CSkinUIElementsHandler::BeginWidget),
                                std::make_pair("TEXT", &CSkinUIElementsHandler::BeginText),
                                std::make_pair("TEXT_FIELD", &CSkinUIElementsHandler::BeginTextField),
                                std::make_pair("TEXT_EDIT_BOX", &CSkinUIElementsHandler::BeginTextEditBox),
                                std::make_pair("IMAGE", &CSkinUIElementsHandler::BeginImage),
                                std::make_pair("PARAM_TEXT", &CSkinUIElementsHandler::BeginParamText),
                                std::make_pair("PARAM_TEXT_EDIT_BOX", &CSkinUIElementsHandler::BeginParamTextEditBox),
                                std::make_pair("PARAM_TEXT_CONTROL", &CSkinUIElementsHandler::BeginParamTextControl),
                                std::make_pair("RULER", &CSkinUIElementsHandler::BeginRuler),
                                std::make_pair("COLOR_SCALE", &CSkinUIElementsHandler::BeginColorScale)})
    {
        AddBeginHandler(element.first, element.second);
        AddEndHandler(element.first, &CSkinUIElementsHandler::EndWidgetElement);
    }
    AddBeginHandler("PARAM_TOOLTIP", &CSkinUIElementsHandler::BeginParamTooltip);
    AddEndHandler("PARAM_TOOLTIP", &CSkinUIElementsHandler::EndParamTooltip);
    AddBeginHandler("TOOLTIP", &CSkinUIElementsHandler::BeginTooltip);
    AddEndHandler("TOOLTIP", &CSkinUIElementsHandler::EndTooltip);

    // Grid, curve graph and colour map elements.
    AddBeginHandler("GRID", &CSkinUIElementsHandler::BeginGrid);
    AddBeginHandler("CURVE_GRAPH", &CSkinUIElementsHandler::BeginCurveGraph);
    AddBeginHandler("XY_CURVES_GRAPH", &CSkinUIElementsHandler::BeginXYCurvesGraph);
    AddBeginHandler("CURVE_GRID", &CSkinUIElementsHandler::BeginCurveGrid);
    AddBeginHandler("CURVE_XSCALE", &CSkinUIElementsHandler::BeginCurveXScale);
    AddBeginHandler("CURVE_YSCALE", &CSkinUIElementsHandler::BeginCurveYScale);
    AddBeginHandler("CURVE_OVER_TIME_COLOR_MAP", &CSkinUIElementsHandler::BeginCurveOverTimeColorMap);
    AddBeginHandler("SURFACE_COLORMAP_2DPLOT", &CSkinUIElementsHandler::BeginSurfaceColorMap2DPlot);
    for (const char* element : {"GRID", "CURVE_GRAPH", "XY_CURVES_GRAPH", "CURVE_GRID", "CURVE_XSCALE", "CURVE_YSCALE",
                                "CURVE_OVER_TIME_COLOR_MAP", "SURFACE_COLORMAP_2DPLOT"})
        AddEndHandler(element, &CSkinUIElementsHandler::EndWidgetElement);

    // Parameter buttons, switches, menu buttons, knobs, sliders, meters and pads, closed by the shared widget end.
    typedef bool (CSkinUIElementsHandler::*ControlBeginHandler)(const Containers::IConstNamedAttributes&);
    static const std::pair<const char*, ControlBeginHandler> controlElements[] = {
        {"IMAGE_PARAM_BUTTON", &CSkinUIElementsHandler::BeginImageParamButton},
        {"INVISIBLE_PARAM_BUTTON", &CSkinUIElementsHandler::BeginInvisibleParamButton},
        {"IMAGE_PARAM_TOGGLE_SWITCH", &CSkinUIElementsHandler::BeginImageParamToggleSwitch},
        {"INVISIBLE_PARAM_TOGGLE_SWITCH", &CSkinUIElementsHandler::BeginInvisibleParamToggleSwitch},
        {"IMAGE_PARAM_MENU_BUTTON", &CSkinUIElementsHandler::BeginImageParamMenuButton},
        {"INVISIBLE_PARAM_MENU_BUTTON", &CSkinUIElementsHandler::BeginInvisibleParamMenuButton},
        {"IMAGE_PARAM_KNOB", &CSkinUIElementsHandler::BeginImageParamKnob},
        {"IMAGE_PARAM_SLIDER", &CSkinUIElementsHandler::BeginImageParamSlider},
        {"IMAGE_PARAM_METER", &CSkinUIElementsHandler::BeginImageParamMeter},
        {"IMAGE_PARAM_LINEAR_METER", &CSkinUIElementsHandler::BeginImageParamLinearMeter},
        {"XYZ_PARAM_SCRATCH_PAD", &CSkinUIElementsHandler::BeginXYZParamScratchPad},
        {"XYZ_IMAGE_PARAM_JOYSTICK", &CSkinUIElementsHandler::BeginXYZImageParamJoystick},
        {"XY_PARAM_PAD", &CSkinUIElementsHandler::BeginXYParamPad},
        {"XY_ZOOM_SELECT_PAD", &CSkinUIElementsHandler::BeginXYZoomSelectPad}};
    for (const auto& element : controlElements)
    {
        AddBeginHandler(element.first, element.second);
        AddEndHandler(element.first, &CSkinUIElementsHandler::EndWidgetElement);
    }

    // Action buttons, closed by the shared widget end, and the menus.
    AddBeginHandler("IMAGE_ACTION_BUTTON", &CSkinUIElementsHandler::BeginImageActionButton);
    AddEndHandler("IMAGE_ACTION_BUTTON", &CSkinUIElementsHandler::EndWidgetElement);
    AddBeginHandler("INVISIBLE_ACTION_BUTTON", &CSkinUIElementsHandler::BeginInvisibleActionButton);
    AddEndHandler("INVISIBLE_ACTION_BUTTON", &CSkinUIElementsHandler::EndWidgetElement);
    AddBeginHandler("POPUP_MENU", &CSkinUIElementsHandler::BeginPopupMenu);
    AddEndHandler("POPUP_MENU", &CSkinUIElementsHandler::EndPopupMenu);
    AddBeginHandler("MENU_ITEM", &CSkinUIElementsHandler::BeginMenuItem);
    AddEndHandler("MENU_ITEM", &CSkinUIElementsHandler::EndMenuItem);
    AddBeginHandler("MENU_SEPARATOR", &CSkinUIElementsHandler::BeginMenuSeparator);
    AddBeginHandler("FILE_SELECT_MENU", &CSkinUIElementsHandler::BeginFileSelectMenu);

    // 3D views and 3D objects.
    AddBeginHandler("VIEW_3D", &CSkinUIElementsHandler::BeginView3D);
    AddEndHandler("VIEW_3D", &CSkinUIElementsHandler::EndView3D);
    AddBeginHandler("XY_CURVES_3D", &CSkinUIElementsHandler::BeginXYCurves3D);
    AddBeginHandler("COLOR_SURFACE_3D", &CSkinUIElementsHandler::BeginColorSurface3D);
    AddBeginHandler("GRID_3D", &CSkinUIElementsHandler::BeginGrid3D);
    AddBeginHandler("GL_OBJECT_3D", &CSkinUIElementsHandler::BeginGLObject3D);
    for (const char* element : {"XY_CURVES_3D", "COLOR_SURFACE_3D", "GRID_3D", "GL_OBJECT_3D"})
        AddEndHandler(element, &CSkinUIElementsHandler::End3DObject);

    typedef Core::TArgReturnCommand<CCustomWidgetParser, bool, const Containers::IConstNamedAttributes&>
        CCustomWidgetBeginCommand;
    for (const std::unique_ptr<CCustomWidgetParser>& parser : m_CustomWidgetParsers)
    {
        m_pParser->AddElementHandler(parser->GetElementName(),
                                     new CCustomWidgetBeginCommand(parser.get(), &CCustomWidgetParser::BeginElement));
        AddEndHandler(parser->GetElementName(), &CSkinUIElementsHandler::EndWidgetElement);
    }
}

void CSkinUIElementsHandler::AddCustomWidgetParser(const char* elementName, const ICustomWidgetFactory* factory,
                                                   bool owned)
{
    m_CustomWidgetParsers.emplace_back(new CCustomWidgetParser(*this, elementName, factory, owned));
}

void CSkinUIElementsHandler::RegisterPreParseHandlers()
{
    m_ModelFactory.RegisterPreParseHandlers();
    struct SPreParsedElements
    {
        std::initializer_list<const char*> m_Elements;
        std::initializer_list<const char*> m_Attributes;
    };
    static const SPreParsedElements table[] = {
        {{"TEXT", "TEXT_FIELD", "TEXT_EDIT_BOX", "TOOLTIP"}, {"string_id"}},
        {{"IMAGE_PARAM_BUTTON", "IMAGE_PARAM_TOGGLE_SWITCH", "INVISIBLE_PARAM_TOGGLE_SWITCH", "IMAGE_PARAM_SLIDER",
          "IMAGE_PARAM_METER", "IMAGE_PARAM_LINEAR_METER", "IMAGE_PARAM_KNOB", "IMAGE_PARAM_MENU_BUTTON",
          "INVISIBLE_PARAM_MENU_BUTTON", "PARAM_TEXT", "PARAM_TEXT_EDIT_BOX", "INVISIBLE_PARAM_BUTTON",
          "PARAM_TEXT_CONTROL", "PARAM_TOOLTIP"},
         {"param_id"}},
        {{"XYZ_PARAM_SCRATCH_PAD", "XYZ_IMAGE_PARAM_JOYSTICK", "XY_PARAM_PAD"},
         {"x_param_id", "y_param_id", "z_param_id"}},
        {{"XY_ZOOM_SELECT_PAD"},
         {"x_param_id", "y_param_id", "x_zoom_param_id", "y_zoom_param_id", "x_offset_param_id",
          "y_offset_param_id"}},
        {{"COLOR_SCALE", "RULER"}, {"param_info_id"}},
        {{"GRID", "GRID_3D"}, {"x_param_info_id", "y_param_info_id", "z_param_info_id"}},
        {{"CURVE_GRAPH"}, {"curve_id"}},
        {{"XY_CURVES_GRAPH"}, {"x_curve_id", "y_curve_id"}},
        {{"CURVE_GRID", "CURVE_XSCALE", "CURVE_YSCALE", "CURVE_OVER_TIME_COLOR_MAP"}, {"curve_id"}},
        {{"SURFACE_COLORMAP_2DPLOT", "COLOR_SURFACE_3D"}, {"surface_id"}},
        {{"IMAGE_ACTION_BUTTON", "INVISIBLE_ACTION_BUTTON"}, {"action_id", "action"}},
        {{"MENU_ITEM"}, {"action_id", "action", "checked_param_id"}},
        {{"FILE_SELECT_MENU"}, {"file_path_string_id", "file_name_string_id", "checked_param_id"}},
        {{"XY_CURVES_3D"}, {"x_curve_id", "y_curve_id"}},
    };
    for (const SPreParsedElements& row : table)
        for (const char* element : row.m_Elements)
            m_pParser->AddElementHandler(element, new CRequiredAttributesPreParser(m_ModelFactory, row.m_Attributes));
    AddBeginHandler("VIEW_3D", &CSkinUIElementsHandler::PreParseView3D);
    for (const std::unique_ptr<CCustomWidgetParser>& parser : m_CustomWidgetParsers)
        m_pParser->AddElementHandler(
            parser->GetElementName(),
            new Core::TArgReturnCommand<CCustomWidgetParser, bool, const Containers::IConstNamedAttributes&>(
                parser.get(), &CCustomWidgetParser::PreParseElement));
}

bool CSkinUIElementsHandler::PreParseView3D(const Containers::IConstNamedAttributes& attributes)
{
    const char* id = attributes.GetValue("id");
    if (!id || !*id || !Containers::IsAttributeValue(attributes, "persistent_viewpoint", "true"))
        return true;
    for (const char* suffix : {".transform.tx", ".transform.ty", ".transform.tz", ".transform.rx", ".transform.ry",
                               ".transform.rz"})
    {
        Core::CCharString required(id);
        required.Append(suffix);
        m_ModelFactory.GetRequiredIds().Add(required.GetString());
    }
    return true;
}

bool CSkinUIElementsHandler::OnCollectionBegin(const Containers::IConstNamedAttributes& attributes)
{
    return m_ModelFactory.ParseCollectionElement(attributes);
}

bool CSkinUIElementsHandler::OnForEachBegin(const Containers::IConstNamedAttributes& attributes)
{
    return m_ModelFactory.ParseForEachElement(attributes);
}

} // namespace AppEngine
} // namespace Zolva
