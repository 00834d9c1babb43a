// GL_OBJECT_3D with the application script engine and its OpenGL binding, in loaded skin windows: render scripts
// draw in the view, ".Invalidate" runs them again, nested objects follow their parents, and a script that does
// not compile draws nothing while the view draws the rest.

#include "Zolva/SkinEngine/GUI/Handler/HandlerTestSupport.h"
#include "Zolva/SkinEngine/GUI/Window/SkinWindowTestSupport.h"

#include "Zolva/DataModel/Objects/Actions/IConstAction.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureString.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"
#include "Zolva/SkinEngine/Model/ISkinUI.h"
#include "Zolva/SkinEngine/Objects/TGetModelObject.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace SkinWindowTest;
using Zolva::DataModel::Objects::ICaptureParam;
using Zolva::Containers::IConstNamedAttributes;
using Zolva::DataModel::Objects::IConstAction;
using Zolva::DataModel::Objects::IConstCaptureString;

// A render script drawing a square of the colour ("1, 0, 0") and half side around the object's origin, then
// counting its runs in the model's parameter "runs".
std::string SquareScript(const char* colour, const char* half, const char* before = "")
{
    return std::string(before) + "glColor3f(" + colour + "); glBegin(GL_QUADS); glVertex3f(-" + half + ", -" + half +
           ", 0); glVertex3f(" + half + ", -" + half + ", 0); glVertex3f(" + half + ", " + half +
           ", 0); glVertex3f(-" + half + ", " + half + ", 0); glEnd(); runs = runs + 1;";
}

const char* const kRunsModel = "<PARAM id='runs' max='1000000' exposed='true'/>";

class View3DScripts : public SkinWindowFixture
{
protected:
    Zolva::AppEngine::ISkinModel& Model() { return m_Window.GetSkinUI().GetSkinModel(); }
    template <class I>
    I* Object(const std::string& id)
    {
        return Zolva::AppEngine::TGetModelObject<I>(Model().GetAllObjects(), id.c_str(), false);
    }
    double Runs() { return Object<ICaptureParam>("runs")->GetValue(); }
    std::string Log()
    {
        std::string text;
        for (int i = 0; i < m_Window.GetMessageLog().GetRecordCount(); ++i)
            text += std::string(m_Window.GetMessageLog().GetRecord(i).m_Text.GetString()) + "\n";
        return text;
    }
    // The colours along the middle row of the 200 x 100 view, as runs of the same colour: "colour:first-last".
    struct SRun
    {
        std::uint32_t m_Colour;
        int m_First;
        int m_Last;
    };
    std::vector<SRun> MiddleRow()
    {
        std::vector<SRun> runs;
        ObjCSend<void>(m_Frame.GetNativeHandle(), "display");
        for (int x = 0; x < 200; ++x)
        {
            const std::uint32_t colour = CocoaStandInGetWindowPixel(m_Frame.GetNativeHandle(), x, 50);
            if (!runs.empty() && runs.back().m_Colour == colour)
                runs.back().m_Last = x;
            else
                runs.push_back(SRun{colour, x, x});
        }
        return runs;
    }
};

TEST_F(View3DScripts, ARenderScriptDrawsInTheViewAndInvalidateRunsItAgain)
{
    ASSERT_TRUE(Create(WriteSkin("width='200' height='100'",
                                 std::string(kRunsModel) + "<VIEW_3D width='200' height='100'>"
                                                           "<GL_OBJECT_3D id='square' render_script='" +
                                     SquareScript("1, 0, 0", "0.5") +
                                     "'/></VIEW_3D><EXPOSED_OBJECTS object_ids='square.Invalidate'/>")))
        << Log();
    Pump(0.05);
    EXPECT_EQ(Opaque(0xFF0000), Pixel(100, 50)) << Log();
    EXPECT_EQ(Opaque(0x000000), Pixel(2, 2)) << "the view's cleared background";
    ASSERT_TRUE(Snapshot("square.png"));
    const double runs = Runs();
    EXPECT_GE(runs, 1.0);

    // Only what needs it is drawn again.
    IConstAction* invalidate = Object<IConstAction>("square.Invalidate");
    ASSERT_NE(nullptr, invalidate);
    ObjCSend<void>(m_Frame.GetNativeHandle(), "displayIfNeeded");
    EXPECT_EQ(runs, Runs()) << "nothing asked for a redraw";
    invalidate->Execute();
    ObjCSend<void>(m_Frame.GetNativeHandle(), "displayIfNeeded");
    EXPECT_EQ(runs + 1, Runs());
}

TEST_F(View3DScripts, ANestedObjectIsDrawnAfterItsParentMovedByBothPositionsAndHiddenWithIt)
{
    // The parent (red, 0.6 wide) sits at x -0.4; its child (green, 0.2 wide) 0.1 further right, over the parent:
    // drawn after it, with the depth test off, it shows on top.
    ASSERT_TRUE(Create(WriteSkin(
        "width='200' height='100'",
        std::string(kRunsModel) + "<VIEW_3D width='200' height='100'><GL_OBJECT_3D id='parent' x_position='-0.4'"
                                  " render_script='" +
            SquareScript("1, 0, 0", "0.3", "glDisable(GL_DEPTH_TEST); ") +
            "'><GL_OBJECT_3D x_position='0.1' render_script='" + SquareScript("0, 1, 0", "0.1") +
            "'/></GL_OBJECT_3D></VIEW_3D><EXPOSED_OBJECTS object_ids='parent.visible'/>")))
        << Log();
    Pump(0.05);
    ASSERT_TRUE(Snapshot("nested.png"));
    std::vector<SRun> row = MiddleRow();
    ASSERT_EQ(5u, row.size()) << "background, red, green, red, background";
    EXPECT_EQ(Opaque(0x000000), row[0].m_Colour);
    EXPECT_EQ(Opaque(0xFF0000), row[1].m_Colour);
    EXPECT_EQ(Opaque(0x00FF00), row[2].m_Colour);
    EXPECT_EQ(Opaque(0xFF0000), row[3].m_Colour);
    EXPECT_EQ(Opaque(0x000000), row[4].m_Colour);
    // The parent spans x -0.7 .. -0.1, the child -0.4 .. -0.2: from half to five sixths of the parent.
    const double left = row[1].m_First;
    const double width = row[3].m_Last + 1 - left;
    EXPECT_NEAR(left + width * 0.5, row[2].m_First, 1.5);
    EXPECT_NEAR(left + width * 5.0 / 6.0, row[3].m_First, 1.5);
    EXPECT_LT(row[3].m_Last, 100) << "left of the view's centre";

    ICaptureParam* visible = Object<ICaptureParam>("parent.visible");
    ASSERT_NE(nullptr, visible);
    visible->SetValue(0);
    Pump(0.05);
    ASSERT_TRUE(Snapshot("nested_hidden.png"));
    row = MiddleRow();
    ASSERT_EQ(1u, row.size()) << "only the background";
    EXPECT_EQ(Opaque(0x000000), row[0].m_Colour);
}

TEST_F(View3DScripts, AScriptThatDoesNotCompileFailsTheLoadWithTheEnginesError)
{
    SReportBox box;
    m_Window.SetShowReport(true);
    AnswerReportBox(box);
    EXPECT_FALSE(Create(WriteSkin("width='200' height='100'",
                                  "<VIEW_3D width='200' height='100'>"
                                  "<GL_OBJECT_3D render_script='glBegin(GL_QUADS; nonsense'/></VIEW_3D>")));
    EXPECT_TRUE(box.m_Shown);
    EXPECT_NE(std::string::npos, box.m_Text.find("Expected ')' or ','")) << box.m_Text;
}

// The elements handler of a skin whose views open in a headless frame window, with the script engine of the
// process (the application script engine, linked here).
class View3DScriptsHandler : public SkinUITest::HandlerFixture
{
protected:
    void SetUp() override
    {
        m_Frame.SetSize(Zolva::Core::C2DSize(200, 100));
        ASSERT_TRUE(m_Frame.CreateNative(nullptr));
        Zolva::GUI::IWidget* content = m_Frame.EnsureContentWidget();
        ASSERT_NE(nullptr, content);
        Zolva::AppEngine::CSkinUIElementsHandler::CHandlerState state = m_Handler.GetHandlerState();
        state.m_ParentWidgets = Zolva::AppEngine::CSkinUIElementsHandler::SWidgetPair(content, nullptr);
        m_Handler.SetHandlerState(state);
    }
    void TearDown() override
    {
        m_Handler.Reset();
        m_Skin.Clear();
        ObjCSend<void>(m_Frame.GetNativeHandle(), "close");
    }
    template <class I>
    I* Object(const std::string& id)
    {
        return Zolva::AppEngine::TGetModelObject<I>(m_Skin.GetSkinModel().GetAllObjects(), id.c_str(), false);
    }
    std::uint32_t Pixel(int x, int y)
    {
        ObjCSend<void>(m_Frame.GetNativeHandle(), "display");
        return CocoaStandInGetWindowPixel(m_Frame.GetNativeHandle(), x, y);
    }

    Zolva::GUI::CFrameWindow m_Frame;
};

TEST_F(View3DScriptsHandler, AScriptThatDoesNotCompileDrawsNothingAndTheViewDrawsTheRest)
{
    const std::string path =
        Write("skin.xml", std::string("<SKIN>") + kRunsModel +
                              "<VIEW_3D width='200' height='100'>"
                              "<GL_OBJECT_3D id='bad' render_script='glColor3f(0, 1, 0); glBegin(GL_QUADS; nonsense'/>"
                              "<GL_OBJECT_3D id='good' render_script='" +
                              SquareScript("1, 0, 0", "0.2") +
                              "'/></VIEW_3D><EXPOSED_OBJECTS object_ids='bad.Invalidate'/></SKIN>");
    ASSERT_TRUE(PreParse(path));
    Parse(path);
    const std::vector<std::string> errors = Messages(Zolva::Core::IMessageLog::kError);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(std::string::npos, errors.front().find("Expected ')' or ','")) << errors.front();

    EXPECT_EQ(Opaque(0xFF0000), Pixel(100, 50)) << "the good object";
    EXPECT_EQ(Opaque(0x000000), Pixel(2, 2));
    const double runs = Object<ICaptureParam>("runs")->GetValue();
    EXPECT_GE(runs, 1.0);
    IConstAction* invalidate = Object<IConstAction>("bad.Invalidate");
    ASSERT_NE(nullptr, invalidate);
    invalidate->Execute();
    EXPECT_EQ(Opaque(0xFF0000), Pixel(100, 50)) << "the view still draws the good object";
    EXPECT_EQ(Opaque(0x000000), Pixel(2, 2)) << "and nothing green";
    EXPECT_GT(Object<ICaptureParam>("runs")->GetValue(), runs);
}

TEST_F(View3DScriptsHandler, TheObjectsOfACollectionItemInAViewAreDrawnInTheView)
{
    // The item's surface is asked for more grid points than it draws: it would report that at its drawing, long
    // after the item's handler and its log have gone.
    const std::string path =
        Write("skin.xml", "<SKIN><VIEW_3D width='200' height='100'><COLLECTION id='list' count='1'>"
                          "<COLOR_SURFACE_3D x_positions_count='5000' y_positions_count='5000' low_color='#00FF00'"
                          " high_color='#00FF00' x_position='-0.5' y_position='-0.5'/></COLLECTION></VIEW_3D></SKIN>");
    ASSERT_TRUE(PreParse(path));
    Parse(path);
    EXPECT_EQ(std::vector<std::string>{}, Messages(Zolva::Core::IMessageLog::kError));
    EXPECT_EQ(Opaque(0x00FF00), Pixel(100, 50)) << "the item's surface, in the view";
}

// Reads the view's vendor text while the skin is read, before the view exists, and follows its notifications.
class View3DDriverTexts : public View3DScriptsHandler
{
protected:
    void AddTestHandlers() override
    {
        m_Parser.AddElementHandler("PROBE", new SkinUITest::CFunctionBegin([this](const IConstNamedAttributes&) {
            m_pVendor = Object<IConstCaptureString>("scope.vendor");
            if (m_pVendor)
            {
                m_VendorWhileRead = m_pVendor->GetValue();
                m_pVendor->GetValueChangedEvent().AddListener(&m_Changes);
            }
            return true;
        }));
    }
    void TearDown() override
    {
        if (m_pVendor)
            m_pVendor->GetValueChangedEvent().RemoveListener(&m_Changes);
        View3DScriptsHandler::TearDown();
    }

    IConstCaptureString* m_pVendor = nullptr;
    std::string m_VendorWhileRead = "(not read)";
    CRunCounter m_Changes;
};

TEST_F(View3DDriverTexts, TheVendorIsEmptyUntilTheViewHasItsContextAndMesasAfterWithoutNotification)
{
    const std::string path = Write("skin.xml", "<SKIN><VIEW_3D id='scope' width='200' height='100'/><PROBE/>"
                                               "<EXPOSED_OBJECTS object_ids='scope.vendor'/></SKIN>");
    ASSERT_TRUE(PreParse(path));
    Parse(path);
    ASSERT_NE(nullptr, m_pVendor);
    EXPECT_EQ("", m_VendorWhileRead);
    Pixel(0, 0);
    EXPECT_NE(nullptr, std::strstr(m_pVendor->GetValue(), "Mesa")) << m_pVendor->GetValue();
    EXPECT_EQ(0, m_Changes.m_Count);
}

} // namespace
