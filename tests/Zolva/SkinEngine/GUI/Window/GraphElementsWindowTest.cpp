// Grid, curve graph and colour map elements in a loaded skin window, over the curves and surfaces of a model file
// that the skin includes: what the window shows, the graph settings a skin refers to, and the curve colour map
// advancing on the model's timers while the run loop runs.

#include "Zolva/SkinEngine/GUI/Window/SkinWindowTestSupport.h"

#include "Zolva/Widgets/CGUICurveViewer.h"
#include "Zolva/Widgets/ColorMaps/CGUICurveOverTimeColorMap.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureParam.h"
#include "Zolva/GUI/LightWidgets/ILightWidget.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"
#include "Zolva/SkinEngine/Model/ISkinUI.h"
#include "Zolva/SkinEngine/Objects/TGetModelObject.h"

#include <chrono>

namespace {

using namespace SkinWindowTest;
using Zolva::DataModel::GUIWidgets::CGUICurveOverTimeColorMap;
using Zolva::DataModel::GUIWidgets::CGUICurveViewer;

const char* const kGraphModel = "<MODEL>"
                                "<PARAM id='gain' max='1' default='1'/>"
                                "<FORMULA_CURVE id='ramp' formula='gain*x' x_max='1' y_max='1'/>"
                                "<FORMULA_SURFACE id='plane' formula='x' x_max='1' y_max='1' z_max='1'/>"
                                "</MODEL>";

class GraphElementsWindow : public SkinWindowFixture
{
protected:
    Zolva::AppEngine::ISkinModel& Model() { return m_Window.GetSkinUI().GetSkinModel(); }
    template <class I>
    I* Object(const char* id)
    {
        return Zolva::AppEngine::TGetModelObject<I>(Model().GetAllObjects(), id, false);
    }
    // The windowless widget of the type, first in the order of registration.
    template <class W>
    W* Widget()
    {
        for (Zolva::GUI::ILightWidget* widget : m_Window.GetSkinData().GetLightWidgets())
            if (W* found = dynamic_cast<W*>(widget))
                return found;
        return nullptr;
    }
    bool Load(const std::string& attributes, const std::string& content)
    {
        Write("model.xml", kGraphModel);
        return Create(WriteSkin(attributes, "<INCLUDE file='model.xml'/>" + content));
    }
    std::string Errors()
    {
        std::string errors;
        for (int i = 0; i < m_Window.GetMessageLog().GetRecordCount(); ++i)
            errors += std::string(m_Window.GetMessageLog().GetRecord(i).m_Text.GetString()) + "\n";
        return errors;
    }
};

TEST_F(GraphElementsWindow, ACurveGraphAndASurfaceMapShowTheModelFilesObjects)
{
    ASSERT_TRUE(Load("width='200' height='100' background_color='#FFFFFF'",
                     "<ROW><CURVE_GRAPH curve_id='ramp' color='#FF0000' anti_alias='false' width='100' height='100'/>"
                     "<SURFACE_COLORMAP_2DPLOT surface_id='plane' low_color='#000000' high_color='#0000FF'"
                     " width='100' height='100'/></ROW>"))
        << Errors();
    Pump(0.1);
    ASSERT_TRUE(Snapshot("graphs.png"));
    EXPECT_EQ(Opaque(0xFF0000), Pixel(0, 99));
    EXPECT_EQ(Opaque(0xFF0000), Pixel(99, 0));
    EXPECT_TRUE(Pixel(50, 49) == Opaque(0xFF0000) || Pixel(50, 50) == Opaque(0xFF0000));
    EXPECT_EQ(Opaque(0xFFFFFF), Pixel(10, 10));
    EXPECT_EQ(Opaque(0xFFFFFF), Pixel(90, 90));
    // The map: dark on the left of its half, blue on the right.
    EXPECT_LT(Pixel(101, 50) & 0xFF, 40u);
    EXPECT_GT(Pixel(198, 50) & 0xFF, 215u);
    EXPECT_LT((Pixel(198, 50) >> 16) & 0xFF, 20u) << "blue, not red";
    EXPECT_LT((Pixel(198, 50) >> 8) & 0xFF, 20u);

    // The curve's new data is drawn.
    Object<Zolva::DataModel::Objects::ICaptureParam>("gain")->SetValue(0);
    Pump(0.1);
    EXPECT_EQ(Opaque(0xFF0000), Pixel(99, 99));
    EXPECT_EQ(Opaque(0xFFFFFF), Pixel(99, 0));
}

TEST_F(GraphElementsWindow, ASkinThatRefersToAGraphSettingGetsIt)
{
    ASSERT_TRUE(Load("width='200' height='100'",
                     "<PARAM id='extra' max='100000'/><PARAM_LINK from='g.x_extra_pixels' to='extra'/>"
                     "<CURVE_GRAPH id='g' curve_id='ramp' width='200' height='100' x_zoom='3'/>"))
        << Errors();
    Pump(0.1);
    auto* extra = Object<Zolva::DataModel::Objects::IConstCaptureParam>("g.x_extra_pixels");
    ASSERT_NE(nullptr, extra);
    EXPECT_EQ(400.0, extra->GetValue());
    EXPECT_EQ(nullptr, Object<Zolva::DataModel::Objects::IConstCaptureParam>("g.y_extra_pixels"))
        << "nothing refers to it";
    CGUICurveViewer* graph = Widget<CGUICurveViewer>();
    ASSERT_NE(nullptr, graph);
    graph->GetCurveViewer().GetXAxisConfig().SetZoom(2);
    EXPECT_EQ(200.0, extra->GetValue());
    EXPECT_EQ(200.0, Object<Zolva::DataModel::Objects::IConstCaptureParam>("extra")->GetValue())
        << "the link followed the notification";
}

TEST_F(GraphElementsWindow, TheCurveMapAdvancesOnTheModelsTimersAndStopsWithTheSkin)
{
    // 20 lines cross the map in a second: one every 50 ms.
    ASSERT_TRUE(Load("width='20' height='10'",
                     "<CURVE_OVER_TIME_COLOR_MAP curve_id='ramp' duration_ms='1000' width='20' height='10'/>"))
        << Errors();
    CGUICurveOverTimeColorMap* map = Widget<CGUICurveOverTimeColorMap>();
    ASSERT_NE(nullptr, map);
    const auto start = std::chrono::steady_clock::now();
    while (map->GetDrawer().GetWriteIndex() < 2 && std::chrono::steady_clock::now() - start < std::chrono::seconds(5))
        Pump(0.01);
    EXPECT_GE(map->GetDrawer().GetWriteIndex(), 2);
    EXPECT_NE(0u, map->GetDrawer().GetCell(map->GetDrawer().GetWriteIndex(), 5));
    // Unloaded, the map's refresh has left the model's timers: the run loop goes on without it.
    m_Window.Destroy();
    EXPECT_FALSE(m_Window.IsLoaded());
    Pump(0.2);
}

} // namespace
