// Skin widgets bound to the objects of a skin model by identifier, as the builder binds them at "Building
// widgets...": the model looks the identifier up by interface and the widget's connection face takes what it
// finds; an unknown identifier leaves the widget on its placeholder.

#include "Zolva/Widgets/CGUICurveViewer.h"
#include "Zolva/Widgets/CGUIRuler.h"
#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"
#include "Zolva/SkinEngine/Objects/CDynamicObjectsDictionary.h"
#include "Zolva/SkinEngine/Objects/TGetModelObject.h"

#include "Zolva/Widgets/CurveGraphTestSupport.h"
#include "Zolva/Graphics/Support/RecordingSurface.h"
#include "Zolva/SkinEngine/Objects/ModelObjectTestSupport.h"

#include <gtest/gtest.h>

using Zolva::AppEngine::CDynamicObjectsDictionary;
using Zolva::AppEngine::TGetModelObject;
using Zolva::Core::C2DSize;
using Zolva::Core::CRGBColor;
using Zolva::CoreUtilities::CMemMessageLog;
using Zolva::DataModel::GUIWidgets::CGUICurveViewer;
using Zolva::DataModel::GUIWidgets::CGUIRuler;
namespace Objects = Zolva::DataModel::Objects;

namespace {

// The builder's connection of one bound identifier: the model's lookup (which reports an unknown identifier to
// the model's log) and, when it finds the object, the widget's Connect.
template <class I, class Face>
bool ConnectByIdentifier(CDynamicObjectsDictionary& model, const char* id, Face& face)
{
    I* object = TGetModelObject<I>(model, id, true);
    if (object)
        face.Connect(*object);
    return object != nullptr;
}

// What a drawer draws: its lines, polylines and texts with their points and text, in order.
std::vector<std::string> LookOf(Zolva::Graphics::I2DDrawer& drawer)
{
    GraphicsTest::CRecordingSurface surface;
    drawer.Draw(surface, nullptr);
    std::vector<std::string> look = GUIWidgetsTest::LinesText(surface.m_Drawn);
    for (const GraphicsTest::SDrawn& text : surface.Only({GraphicsTest::SDrawn::Text}))
        look.push_back(text.m_Text + "@" + std::to_string(text.m_Destination.GetX()));
    return look;
}

class SkinWidgetBinding : public ::testing::Test
{
protected:
    SkinWidgetBinding()
    {
        Objects::CParamInfo& x = m_Response.GetCurveInfo().GetXParamInfo();
        x.SetMax(1.0);
        m_Response.GetCurveInfo().GetYParamInfo().SetMax(1.0);
        m_Gain.GetParamInfo().CopyFrom(Objects::CParamInfo(Objects::ParamTypeInteger, 0, 2, 0, "Gain", "dB"));
        m_ResponseWrapper = ZolvaTest::WrapCurve(m_Response);
        m_GainWrapper = ZolvaTest::WrapParam(m_Gain);
        m_Model.Add("eq.response", m_ResponseWrapper.get(), false);
        m_Model.Add("eq.gain", m_GainWrapper.get(), false);
    }

    CMemMessageLog m_Log;
    CDynamicObjectsDictionary m_Model{&m_Log};
    // The skin model's placeholders: a curve y = x and a descriptor, both with empty ranges.
    Objects::CCaptureCurve m_PlaceholderCurve;
    Objects::CParamInfo m_PlaceholderInfo;
    Objects::CCaptureCurve m_Response;
    Objects::CCaptureParam m_Gain;
    std::unique_ptr<Zolva::Runtime::CDynamicObject> m_ResponseWrapper;
    std::unique_ptr<Zolva::Runtime::CDynamicObject> m_GainWrapper;
};

} // namespace

TEST_F(SkinWidgetBinding, UnknownIdentifier_KeepsThePlaceholderAndTheSettingsAndLogsOnce)
{
    CGUICurveViewer graph(m_PlaceholderCurve);
    graph.SetSize(C2DSize(100, 50));
    graph.GetCurveGraphics().SetColor(CRGBColor(255, 0, 0));
    graph.GetCurveGraphics().SetSampleRate(2.0f);
    graph.GetCurveGraphics().SetAntiAlias(true);
    graph.GetCurveViewer().SetVertical(true);
    const std::vector<std::string> empty = LookOf(graph.GetCurveGraphics());

    EXPECT_FALSE(ConnectByIdentifier<Objects::IConstCaptureCurve>(m_Model, "eq.missing", graph.GetCurveViewer()));
    EXPECT_EQ("Error: eq.missing: Unknown identifier (object does not exist).\n", ZolvaTest::MessagesOf(m_Log));
    EXPECT_EQ(&m_PlaceholderCurve, &graph.GetCurveViewer().GetCurve());
    // The empty look: the placeholder's, as before the connection.
    EXPECT_EQ(empty, LookOf(graph.GetCurveGraphics()));
    // Nothing else the widget held is lost.
    EXPECT_EQ(C2DSize(100, 50), graph.GetSize());
    EXPECT_EQ(CRGBColor(255, 0, 0), graph.GetCurveGraphics().GetColor());
    EXPECT_EQ(2.0f, graph.GetCurveGraphics().GetSampleRate());
    EXPECT_TRUE(graph.GetCurveGraphics().IsAntiAliased());
    EXPECT_TRUE(graph.GetCurveViewer().IsVertical());

    // The known identifier binds it; unloading the skin connects the placeholder again.
    EXPECT_TRUE(ConnectByIdentifier<Objects::IConstCaptureCurve>(m_Model, "eq.response", graph.GetCurveViewer()));
    EXPECT_EQ(1, m_Log.GetRecordCount());
    EXPECT_EQ(&m_Response, &graph.GetCurveViewer().GetCurve());
    EXPECT_NE(empty, LookOf(graph.GetCurveGraphics()));
    graph.GetCurveViewer().Connect(m_PlaceholderCurve);
    EXPECT_EQ(empty, LookOf(graph.GetCurveGraphics()));
}

TEST_F(SkinWidgetBinding, Ruler_BindsTheDescriptorOfAParameterAndStaysOnItsPlaceholderOtherwise)
{
    CGUIRuler ruler(m_PlaceholderInfo);
    ruler.SetSize(C2DSize(51, 20));
    ruler.GetRulerGraphics().SetCentered(false);
    const std::vector<std::string> empty = LookOf(ruler.GetRulerGraphics());
    EXPECT_FALSE(ConnectByIdentifier<Objects::IConstParamInfo>(m_Model, "eq.gain2", ruler.GetAxisConnection()));
    EXPECT_EQ(1, m_Log.GetRecordCount());
    EXPECT_EQ(&m_PlaceholderInfo, ruler.GetAxisConfig().GetParamInfo());
    EXPECT_EQ(empty, LookOf(ruler.GetRulerGraphics()));

    EXPECT_TRUE(ConnectByIdentifier<Objects::IConstParamInfo>(m_Model, "eq.gain", ruler.GetAxisConnection()));
    EXPECT_EQ(1, m_Log.GetRecordCount());
    EXPECT_EQ((std::vector<std::string>{"0 dB@0", "1 dB@25", "2 dB@50"}), LookOf(ruler.GetRulerGraphics()));
}
