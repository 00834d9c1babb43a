// GRID, CURVE_GRAPH, XY_CURVES_GRAPH, CURVE_GRID, CURVE_XSCALE and CURVE_YSCALE loaded from skins: the widgets
// and drawers they build, how their attributes reach them, and the graph settings they publish.

#include "Zolva/Core/Core/Geometry/C2DSize.h"
#include "Zolva/Core/Core/Geometry/CRGBColor.h"
#include "Zolva/Widgets/CGUICurveGridViewer.h"
#include "Zolva/Widgets/CGUICurveViewer.h"
#include "Zolva/Widgets/CGUIGrid.h"
#include "Zolva/Widgets/CGUIXCurveRuler.h"
#include "Zolva/Widgets/CGUIYCurveRuler.h"
#include "Zolva/Widgets/CXYCurvesViewer.h"
#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureCurve.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstParamInfo.h"

#include "Zolva/Graphics/Support/RecordingSurface.h"
#include "Zolva/SkinEngine/GUI/Handler/GraphElementsTestSupport.h"

#include <climits>
#include <cmath>
#include <limits>

namespace SkinUITest {
namespace {

using Zolva::Core::C2DSize;
using Zolva::Core::CRGBColor;
using Zolva::DataModel::GUIWidgets::CCurveGraphics;
using Zolva::DataModel::GUIWidgets::CGridGraphics;
using Zolva::DataModel::GUIWidgets::CGUICurveGridViewer;
using Zolva::DataModel::GUIWidgets::CGUICurveViewer;
using Zolva::DataModel::GUIWidgets::CGUIGrid;
using Zolva::DataModel::GUIWidgets::CGUIXCurveRuler;
using Zolva::DataModel::GUIWidgets::CGUIYCurveRuler;
using Zolva::DataModel::GUIWidgets::CXYCurvesGraphics;
using Zolva::DataModel::GUIWidgets::CXYCurvesViewer;
using Zolva::DataModel::Objects::IConstCaptureCurve;

// Loads small skins and checks the graph widgets built from them, their drawers, their layout
// cells and the properties they publish. Load() parses the elements, and Built<W>(i) then finds
// the widget made by the i-th widget element, so an index follows the order in the skin.
// Properties are published while loading and only for required ids, so Require() comes before
// Load(); Param() finds those that can be written and ConstParam() the read-only ones too. Count()
// returns a reference to a counter that goes on counting, which a test reads again after each
// later change.
typedef GraphElementsFixture GraphElements;

// Has to match the handler's text: the test that expects no such warning would pass with other
// words as well, and only the one that expects exactly one would notice.
const char* const kGridWarning = "GRID, not connected to any parameter information (x or y)";

TEST_F(GraphElements, EveryElementIsBuiltAndClosedByTheWidgetEnd)
{
    // The grid names gx.info before the PARAM that makes gx, and the load still succeeds, so the
    // order of the two does not matter.
    ASSERT_TRUE(Load("<GRID x_param_info_id='gx.info'/><CURVE_GRAPH/><XY_CURVES_GRAPH/><CURVE_GRID/><CURVE_XSCALE/>"
                     "<CURVE_YSCALE/><CURVE_OVER_TIME_COLOR_MAP/><SURFACE_COLORMAP_2DPLOT/>"
                     "<PARAM id='gx' max='10'/>"));
    EXPECT_NE(nullptr, Built<CGUIGrid>(0));
    EXPECT_NE(nullptr, Built<CGUICurveViewer>(1));
    EXPECT_NE(nullptr, Built<CXYCurvesViewer>(2));
    EXPECT_NE(nullptr, Built<CGUICurveGridViewer>(3));
    EXPECT_NE(nullptr, Built<CGUIXCurveRuler>(4));
    EXPECT_NE(nullptr, Built<CGUIYCurveRuler>(5));
    EXPECT_EQ(8u, m_Skin.GetSystemWidgets().size());
    EXPECT_TRUE(m_Handler.GetWidgetPairStack().empty());
    EXPECT_TRUE(m_Handler.GetContainerStack().empty());
    EXPECT_TRUE(m_Handler.GetFontStack().empty());
    for (size_t i = 0; i < 6; ++i)
    {
        auto* adapter = dynamic_cast<Zolva::GUI::CLightWidgetAdapter*>(m_Skin.GetSystemWidgets()[i]);
        ASSERT_NE(nullptr, adapter);
        EXPECT_FALSE(adapter->GetRootWidget()->IsMouseSensitive()) << i;
    }
}

TEST_F(GraphElements, NestedElementsBecomeWindowlessChildrenAndMouseSensitivityIsAskedFor)
{
    ASSERT_TRUE(Load("<CURVE_GRAPH mouse_sensitive='true'><CURVE_GRID/><GRID/></CURVE_GRAPH>"));
    CGUICurveViewer* graph = Built<CGUICurveViewer>(0);
    ASSERT_NE(nullptr, graph);
    EXPECT_TRUE(graph->IsMouseSensitive());
    // The outer graph is a system widget, while the two inside it are light children of that
    // graph, kept in the order of the skin: the curve grid at 0 and the grid at 1.
    ASSERT_EQ(2u, m_Skin.GetLightWidgets().size());
    EXPECT_NE(nullptr, dynamic_cast<CGUICurveGridViewer*>(m_Skin.GetLightWidgets()[0]));
    EXPECT_EQ(graph, m_Skin.GetLightWidgets()[0]->GetParent());
    EXPECT_FALSE(m_Skin.GetLightWidgets()[1]->IsMouseSensitive());
    EXPECT_TRUE(m_Handler.GetWidgetPairStack().empty());
}

TEST_F(GraphElements, ACurveGraphsExtraPixelsFollowItsSizeAndZoomButNotItsCurve)
{
    // The star requires everything published under g, the zoom parameters included.
    Require("g.*");
    ASSERT_TRUE(Load("<PARAM id='gain' max='10' default='1'/>"
                     "<FORMULA_CURVE id='resp' formula='gain*x' x_max='1' y_max='10'/>"
                     "<CURVE_GRAPH id='g' curve_id='resp' width='200' height='100' x_zoom='3'/>"));
    CGUICurveViewer* graph = Built<CGUICurveViewer>(0);
    ASSERT_NE(nullptr, graph);
    EXPECT_EQ(Find<IConstCaptureCurve>("resp"), &graph->GetCurveViewer().GetCurve());
    IConstCaptureParam* x = ConstParam("g.x_extra_pixels");
    IConstCaptureParam* y = ConstParam("g.y_extra_pixels");
    ASSERT_NE(nullptr, x);
    ASSERT_NE(nullptr, y);
    EXPECT_EQ(nullptr, Param("g.x_extra_pixels")) << "read-only";
    // The extra pixels are what zooming adds to the size: 200 * 3 - 200 = 400 across, and nothing
    // down, where no zoom is set.
    EXPECT_EQ(400.0, x->GetValue());
    EXPECT_EQ("400.00", Text(*x, x->GetValue()));
    EXPECT_EQ(0.0, y->GetValue());
    EXPECT_EQ(1, x->GetInfo().GetType());
    EXPECT_EQ(0.0, x->GetInfo().GetMin());
    EXPECT_EQ(double(INT_MAX), x->GetInfo().GetMax());
    EXPECT_EQ(0.0, x->GetInfo().GetDefaultValue()) << "read before the drawer had its size";
    EXPECT_STREQ("g.x_extra_pixels", x->GetInfo().GetName());

    int& xNotes = Count(x->GetValueChangedEvent());
    int& yNotes = Count(y->GetValueChangedEvent());
    int& curveChanges = Count(graph->GetCurveViewer().GetChangeEvent());
    // The formula uses gain, so the curve gets new data, but neither size nor zoom changes and the
    // extra pixels stay as they were.
    Param("gain")->SetValue(5);
    EXPECT_GT(curveChanges, 0) << "the curve's data changed";
    EXPECT_EQ(0, xNotes);
    EXPECT_EQ(0, yNotes);

    graph->GetGraphics()->SetSize(C2DSize(300, 100));
    EXPECT_EQ(1, xNotes);
    // 300 * 3 - 300 = 600; with the zoom lowered to 2 below, 300 * 2 - 300 = 300.
    EXPECT_EQ(600.0, x->GetValue());
    Param("g.x_zoom")->SetValue(2);
    EXPECT_EQ(2, xNotes);
    EXPECT_EQ(300.0, x->GetValue());
    Param("g.y_zoom")->SetValue(1.5);
    // One note for each of the three changes, also for the two that left y at 0; the zoom of 1.5
    // then gives 100 * 1.5 - 100 = 50.
    EXPECT_EQ(3, yNotes);
    EXPECT_EQ(50.0, y->GetValue());

    // Unloaded, the property no longer reaches the drawer.
    m_Skin.Disconnect();
    EXPECT_EQ(0.0, x->GetValue());
}

TEST_F(GraphElements, AGridSwitchesOffTheAxesItHasNoDescriptorFor)
{
    ASSERT_TRUE(Load("<PARAM id='gx' max='10'/><PARAM id='gy' max='4'/>"
                     "<GRID x_param_info_id='gx.info' y_param_info_id='gy.info'/><GRID y_param_info_id='gy.info'/>"
                     "<GRID x_param_info_id='gx.info'/><GRID/>"));
    struct Case
    {
        bool x, y;
    };
    // One row for each GRID in the order of the skin; a PARAM builds no widget and takes no index.
    const Case cases[] = {{true, true}, {false, true}, {true, false}, {false, false}};
    for (size_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        CGUIGrid* grid = Built<CGUIGrid>(i);
        ASSERT_NE(nullptr, grid);
        EXPECT_EQ(cases[i].x, grid->GetGridGraphics().IsXGridEnabled());
        EXPECT_EQ(cases[i].y, grid->GetGridGraphics().IsYGridEnabled());
    }
    EXPECT_EQ(10.0, Built<CGUIGrid>(0)->GetXAxisConfig().GetParamInfo()->GetMax());
    EXPECT_EQ(4.0, Built<CGUIGrid>(1)->GetYAxisConfig().GetParamInfo()->GetMax());
    EXPECT_EQ(1, Warnings(kGridWarning)) << "only the grid with neither";
}

TEST_F(GraphElements, AnEmptyGridDescriptorIdStillCountsAsPresent)
{
    Load("<GRID x_param_info_id=''/>");
    CGUIGrid* grid = Built<CGUIGrid>(0);
    ASSERT_NE(nullptr, grid);
    // The attribute being there switches the axis on, whether or not a descriptor is found; y has
    // no attribute and is off.
    EXPECT_TRUE(grid->GetGridGraphics().IsXGridEnabled());
    EXPECT_FALSE(grid->GetGridGraphics().IsYGridEnabled());
    EXPECT_EQ(0, Warnings(kGridWarning));
    EXPECT_EQ(&Model().GetMissingParam().GetInfo(), grid->GetXAxisConfig().GetParamInfo())
        << "nothing found: the placeholder stays";
}

TEST_F(GraphElements, DrawerAttributesTakeTheirDefaultsAndExactWordsOnly)
{
    ASSERT_TRUE(Load("<GRID text_color='#102030' x_param_info_id='gx.info' color='#FF0000'/>"
                     "<GRID text_color='#102030' x_param_info_id='gx.info'/>"
                     "<GRID x_param_info_id='gx.info' pen_style='Dash' origin_pen_style='dash'"
                     " subdiv_pen_style='dash_dot_dot' x_subdiv_count='3' y_subdiv_count='abc'/>"
                     "<CURVE_GRID text_color='#405060' color='#FF0000' subdiv_color='#00FF00' pen_style='dot'/>"
                     "<PARAM id='gx' max='10'/>"));
    // Only exact words count for pens: "Dash" gives 0 like an absent attribute, "dash" gives 1 and
    // "dash_dot_dot" 4. The count "abc" reads as 0.
    struct GridCase
    {
        CRGBColor origin, color, subdiv;
        int pen, originPen, subdivPen, xCount, yCount;
    };
    const CRGBColor text(0x10, 0x20, 0x30);
    const CRGBColor black(0, 0, 0);
    // The colours fall back in steps: subdivisions take the grid's colour, the grid takes the text
    // colour, and with no text colour set all are black. The origin lines stay with the text
    // colour even where the grid is red.
    const GridCase grids[] = {
        {text, CRGBColor(255, 0, 0), CRGBColor(255, 0, 0), 0, 0, 0, 0, 0},
        {text, text, text, 0, 0, 0, 0, 0},
        {black, black, black, 0, 1, 4, 3, 0},
        {CRGBColor(0x40, 0x50, 0x60), CRGBColor(255, 0, 0), CRGBColor(0, 255, 0), 2, 0, 0, 0, 0},
    };
    for (size_t i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        // The fourth element is a CURVE_GRID, another widget class with the same class of drawer,
        // so the checks below serve both.
        CGridGraphics* drawer = nullptr;
        if (i < 3)
            drawer = &Built<CGUIGrid>(i)->GetGridGraphics();
        else
            drawer = &Built<CGUICurveGridViewer>(i)->GetGridGraphics();
        EXPECT_EQ(grids[i].origin, drawer->GetOriginColor());
        EXPECT_EQ(grids[i].color, drawer->GetColor());
        EXPECT_EQ(grids[i].subdiv, drawer->GetSubdivisionColor());
        EXPECT_EQ(grids[i].pen, drawer->GetPenStyle());
        EXPECT_EQ(grids[i].originPen, drawer->GetOriginPenStyle());
        EXPECT_EQ(grids[i].subdivPen, drawer->GetSubdivisionPenStyle());
        EXPECT_EQ(grids[i].xCount, drawer->GetXSubdivisionsCount());
        EXPECT_EQ(grids[i].yCount, drawer->GetYSubdivisionsCount());
    }
}

TEST_F(GraphElements, GraphStylesAndAntiAliasingFollowTheirOwnWords)
{
    ASSERT_TRUE(Load("<CURVE_GRAPH graph_style='curve' anti_alias='no' text_color='#00FF00'/>"
                     "<CURVE_GRAPH graph_style='bargraph' anti_alias='false' pen_style='dot' sample_rate='0.5'"
                     " color='#0000FF'/>"
                     "<XY_CURVES_GRAPH graph_style='bargraph'/>"
                     "<XY_CURVES_GRAPH graph_style='curve' anti_alias='false' color='#00FF00' pen_style='Dot'/>"));
    CCurveGraphics& line = Built<CGUICurveViewer>(0)->GetCurveGraphics();
    EXPECT_EQ(CCurveGraphics::GraphStyleCurve, line.GetGraphStyle());
    EXPECT_TRUE(line.IsAntiAliased()) << "only \"false\" turns it off";
    EXPECT_EQ(CRGBColor(0, 255, 0), line.GetColor()) << "the text colour";
    EXPECT_EQ(1.0f, line.GetSampleRate());
    CCurveGraphics& bars = Built<CGUICurveViewer>(1)->GetCurveGraphics();
    EXPECT_EQ(CCurveGraphics::GraphStyleBars, bars.GetGraphStyle());
    EXPECT_FALSE(bars.IsAntiAliased());
    EXPECT_EQ(2, bars.GetPenStyle());
    EXPECT_EQ(0.5f, bars.GetSampleRate());
    EXPECT_EQ(CRGBColor(0, 0, 255), bars.GetColor());
    CXYCurvesGraphics& dots = Built<CXYCurvesViewer>(2)->GetXYCurvesGraphics();
    // The word bargraph means bars to a CURVE_GRAPH only; an XY graph given it draws dots.
    EXPECT_EQ(CXYCurvesGraphics::Dots, dots.GetGraphStyle());
    EXPECT_TRUE(dots.IsAntiAliased());
    EXPECT_EQ(1024, dots.GetPositionsCount());
    CXYCurvesGraphics& curve = Built<CXYCurvesViewer>(3)->GetXYCurvesGraphics();
    EXPECT_EQ(CXYCurvesGraphics::Curve, curve.GetGraphStyle());
    EXPECT_FALSE(curve.IsAntiAliased());
    EXPECT_EQ(CRGBColor(0, 255, 0), curve.GetColor());
    // Here "Dot" gives 0, where "dot" gave 2 for the bars above: the case of the word matters.
    EXPECT_EQ(0, curve.GetPenStyle()) << "drawn solid";
}

TEST_F(GraphElements, AnXYGraphsPositionsCountReachesItsDrawerHeldWithinItsLimit)
{
    struct Case
    {
        const char* attribute;
        int count;
    };
    // Text that is no number keeps 1024, as if the attribute were absent, while numbers are held
    // from 0 to 65536: -5 becomes 0 and 99999999 becomes 65536.
    const Case cases[] = {{nullptr, 1024}, {"abc", 1024}, {"-5", 0}, {"12", 12}, {"99999999", 65536}, {"1", 1}};
    std::string skin;
    for (const Case& c : cases)
        skin += c.attribute ? std::string("<XY_CURVES_GRAPH graph_style='curve' width='40' height='20' "
                                          "positions_count='") +
                                  c.attribute + "'/>"
                            : "<XY_CURVES_GRAPH graph_style='curve' width='40' height='20'/>";
    ASSERT_TRUE(Load(skin));
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i)
    {
        SCOPED_TRACE(cases[i].attribute ? cases[i].attribute : "absent");
        CXYCurvesGraphics& drawer = Built<CXYCurvesViewer>(i)->GetXYCurvesGraphics();
        EXPECT_EQ(cases[i].count, drawer.GetPositionsCount());
        GraphicsTest::CRecordingSurface surface;
        drawer.Draw(surface, nullptr);
        const size_t drawn = surface.m_Drawn.empty() ? 0 : surface.m_Drawn.back().m_Points.size();
        // A curve takes one point for each position and needs two for a line, so the counts 0 and
        // 1 draw nothing and 12 draws 12 points.
        EXPECT_EQ(static_cast<size_t>(cases[i].count < 2 ? 0 : cases[i].count), drawn);
    }
}

TEST_F(GraphElements, XYGraphPropertiesConvertAndHoldWhatIsWritten)
{
    Require("xy.*");
    ASSERT_TRUE(Load("<XY_CURVES_GRAPH id='xy' graph_style='curve' positions_count='12' width='40' height='20'/>"));
    CXYCurvesGraphics& drawer = Built<CXYCurvesViewer>(0)->GetXYCurvesGraphics();
    ICaptureParam* count = Param("xy.positions_count");
    ICaptureParam* style = Param("xy.graph_style");
    ICaptureParam* antiAlias = Param("xy.anti_alias");
    ASSERT_NE(nullptr, count);
    ASSERT_NE(nullptr, style);
    ASSERT_NE(nullptr, antiAlias);
    EXPECT_NE(nullptr, ConstParam("xy.x_extra_pixels"));
    EXPECT_NE(nullptr, ConstParam("xy.y_extra_pixels"));
    // An XY graph has a curve for each axis, and each has an orientation of its own; there is none
    // for the graph as a whole.
    EXPECT_NE(nullptr, Param("xy.x_curve.orientation"));
    EXPECT_NE(nullptr, Param("xy.y_curve.orientation"));
    EXPECT_EQ(nullptr, Param("xy.orientation"));

    // The default is the value the skin gave, not 1024.
    EXPECT_EQ(12.0, count->GetInfo().GetDefaultValue());
    // The descriptor allows more than the 65536 the drawer holds, so read a value back after
    // writing it to learn what was kept.
    EXPECT_EQ(double(INT_MAX), count->GetInfo().GetMax());
    EXPECT_EQ("12.00", Text(*count, 12)) << "no value texts: the real formatter";
    EXPECT_EQ("Curve", Text(*style, 1));
    EXPECT_EQ("Dots", Text(*style, 0));
    EXPECT_EQ("On", Text(*antiAlias, 1));
    EXPECT_EQ("Off", Text(*antiAlias, 0));
    EXPECT_EQ(0, antiAlias->GetInfo().GetType());
    EXPECT_EQ(1, style->GetInfo().GetType());

    struct Write
    {
        ICaptureParam* param;
        double written;
        double read;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The count loses its fraction and is held from 0 to 65536, so 2.5 reads as 2 and 3e9 as
    // 65536. The style is cut the same way and held to 0 and 1: 0.99 gives 0, 7 gives 1.
    // Anti-aliasing is on for what is not 0, so 0.4 and -1 both read as 1, but NaN reads as 0, for
    // the count too.
    const Write writes[] = {
        {count, 2.5, 2},       {count, -0.5, 0},    {count, nan, 0},    {count, -3e9, 0},
        {count, 100.9, 100},   {count, 3e9, 65536}, {style, 0.99, 0},   {style, 1.9, 1},
        {style, -3, 0},        {style, 7, 1},       {antiAlias, 0, 0},  {antiAlias, 0.4, 1},
        {antiAlias, -1, 1},    {antiAlias, nan, 0}, {antiAlias, 1, 1},
    };
    for (const Write& write : writes)
    {
        SCOPED_TRACE(std::string(write.param->GetInfo().GetName()) + " " + std::to_string(write.written));
        // A new counter for each row; the NaN row follows -0.5 and leaves the count at 0, yet it
        // notifies.
        int& notes = Count(write.param->GetValueChangedEvent());
        write.param->SetValue(write.written);
        EXPECT_EQ(write.read, write.param->GetValue());
        EXPECT_EQ(1, notes) << "every write notifies";
    }
    // The last row of each parameter decides what is left here: 3e9 for the count, 7 for the style
    // and 1 for anti-aliasing.
    EXPECT_EQ(65536, drawer.GetPositionsCount());
    EXPECT_EQ(CXYCurvesGraphics::Curve, drawer.GetGraphStyle());
    EXPECT_TRUE(drawer.IsAntiAliased());
    GraphicsTest::CRecordingSurface surface;
    drawer.Draw(surface, nullptr);
    ASSERT_EQ(1u, surface.m_Drawn.size());
    EXPECT_EQ(65536u, surface.m_Drawn[0].m_Points.size());
}

TEST_F(GraphElements, OrientationIsReadWithoutPrefixAndPublishedPerViewer)
{
    Require("xy.*");
    Require("c.*");
    ASSERT_TRUE(Load("<XY_CURVES_GRAPH id='xy'/><XY_CURVES_GRAPH orientation='vertical'/>"
                     "<XY_CURVES_GRAPH x_curve.orientation='vertical' orientation='Vertical'/>"
                     "<CURVE_GRAPH id='c' orientation='vertical'/>"));
    struct Case
    {
        bool x, y;
    };
    // The plain orientation turns both curves, as in the second row. In the third neither
    // x_curve.orientation nor "Vertical" with a capital has an effect, although the property is
    // published under the prefixed name.
    const Case cases[] = {{false, false}, {true, true}, {false, false}};
    for (size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(cases[i].x, Built<CXYCurvesViewer>(i)->GetXCurveViewer().IsVertical());
        EXPECT_EQ(cases[i].y, Built<CXYCurvesViewer>(i)->GetYCurveViewer().IsVertical());
    }
    ICaptureParam* xOrientation = Param("xy.x_curve.orientation");
    ASSERT_NE(nullptr, xOrientation);
    EXPECT_EQ("horizontal", Text(*xOrientation, 0));
    EXPECT_EQ("vertical", Text(*xOrientation, 1));
    xOrientation->SetValue(1);
    EXPECT_TRUE(Built<CXYCurvesViewer>(0)->GetXCurveViewer().IsVertical());
    // A property turns its own curve and leaves the other as it was.
    EXPECT_FALSE(Built<CXYCurvesViewer>(0)->GetYCurveViewer().IsVertical());
    EXPECT_EQ(1.0, xOrientation->GetValue());
    EXPECT_EQ(0.0, ConstParam("xy.y_curve.orientation")->GetValue());

    ICaptureParam* orientation = Param("c.orientation");
    ASSERT_NE(nullptr, orientation);
    // A CURVE_GRAPH has one curve, so its property has no prefix; vertical in the skin is both its
    // value and its default.
    EXPECT_EQ(1.0, orientation->GetValue());
    EXPECT_EQ(1.0, orientation->GetInfo().GetDefaultValue());
    orientation->SetValue(0);
    EXPECT_FALSE(Built<CGUICurveViewer>(3)->GetCurveViewer().IsVertical());
}

TEST_F(GraphElements, ScalesTakeTheirMarginAlignmentAndValueFormat)
{
    ASSERT_TRUE(Load("<CURVE_XSCALE h_margin='4' v_margin='7' text_h_align='center' value_format='.0'"
                     " color='#FF0000'/>"
                     "<CURVE_YSCALE v_margin='5' h_margin='9' text_h_align='center' text_color='#00FF00'/>"
                     "<CURVE_YSCALE text_v_align='center' font_size='17'/>"));
    Zolva::DataModel::GUIWidgets::CGUIRulerGraphics& x = Built<CGUIXCurveRuler>(0)->GetRulerGraphics();
    // A horizontal scale takes its margin from h_margin and its centring from text_h_align;
    // v_margin='7' goes to the cell alone.
    EXPECT_EQ(4, x.GetMargin());
    EXPECT_TRUE(x.IsCentered());
    EXPECT_EQ(CRGBColor(255, 0, 0), x.GetColor());
    // The skin gives the part between the percent sign and the f.
    EXPECT_STREQ("%.0f", x.GetTextViewer().GetValueToText().GetNumberFormat());
    ASSERT_NE(nullptr, CellOf(0));
    EXPECT_EQ(4, CellOf(0)->GetHMargin()) << "the cell reads it too";
    EXPECT_EQ(7, CellOf(0)->GetVMargin());

    Zolva::DataModel::GUIWidgets::CGUIRulerGraphics& y = Built<CGUIYCurveRuler>(1)->GetRulerGraphics();
    // A vertical scale takes v_margin instead, and text_color when it has no color.
    EXPECT_EQ(5, y.GetMargin());
    EXPECT_FALSE(y.IsCentered()) << "a vertical scale reads text_v_align";
    EXPECT_EQ(CRGBColor(0, 255, 0), y.GetColor());
    Zolva::DataModel::GUIWidgets::CGUIRulerGraphics& centred = Built<CGUIYCurveRuler>(2)->GetRulerGraphics();
    EXPECT_TRUE(centred.IsCentered());
    EXPECT_EQ(0, centred.GetMargin());
}

TEST_F(GraphElements, AnEmptyIdOrAnUnreferencedOnePublishesNothing)
{
    Require(".x_extra_pixels");
    Require(".orientation");
    Require("n.x_extra_pixels");
    Require("n.anti_alias");
    ASSERT_TRUE(Load("<CURVE_GRAPH id=''/><CURVE_GRAPH id='n'/>"));
    EXPECT_FALSE(Has(".x_extra_pixels"));
    EXPECT_FALSE(Has(".orientation"));
    EXPECT_TRUE(Has("n.x_extra_pixels"));
    // Each required id is published alone: this one and n.orientation were not asked for.
    EXPECT_FALSE(Has("n.y_extra_pixels"));
    EXPECT_FALSE(Has("n.orientation"));
    EXPECT_TRUE(Has("n.anti_alias"));
}

TEST_F(GraphElements, ARefusedPropertyFailsTheElementWhichIsStillBuilt)
{
    // With the id taken, the graph's own property of that name is refused, which is the failure
    // that Load() reports.
    Take("t.x_extra_pixels");
    Require("t.*");
    EXPECT_FALSE(Load("<CURVE_GRAPH id='t'/>"));
    EXPECT_NE(nullptr, Built<CGUICurveViewer>(0));
    EXPECT_NE(nullptr, ConstParam("t.y_extra_pixels")) << "the later properties are attempted";
    EXPECT_NE(nullptr, Param("t.anti_alias"));
    EXPECT_TRUE(m_Handler.GetWidgetPairStack().empty());
}

TEST_F(GraphElements, AMissingDimensionIsSizedByTheLayout)
{
    ASSERT_TRUE(Load("<CURVE_GRAPH width='200'/><CURVE_GRID width='-7' height='30'/><GRID/>"));
    // The missing height is 0 in the drawer, and the cell marks it as automatic for the layout to
    // fill.
    EXPECT_EQ(C2DSize(200, 0), Built<CGUICurveViewer>(0)->GetGraphics()->GetSize());
    ASSERT_NE(nullptr, CellOf(0));
    EXPECT_FALSE(CellOf(0)->IsAutoWidth());
    EXPECT_TRUE(CellOf(0)->IsAutoHeight());
    EXPECT_EQ(C2DSize(0, 30), Built<CGUICurveGridViewer>(1)->GetGraphics()->GetSize()) << "never negative";
    // The width of -7 was given, so the layout does not choose it, though the drawer holds it as
    // 0.
    EXPECT_FALSE(CellOf(1)->IsAutoWidth());
    EXPECT_TRUE(CellOf(2)->IsAutoWidth());
    EXPECT_TRUE(CellOf(2)->IsAutoHeight());
}

} // namespace
} // namespace SkinUITest
