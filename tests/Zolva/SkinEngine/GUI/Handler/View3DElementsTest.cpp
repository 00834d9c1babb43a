// The 3D view and 3D object elements read by the elements handler: what each refusal reports and that it leaves
// the handler's stacks as the document needs them, the published properties of the 3D objects, and the scripted
// OpenGL object's use of the skin's script engine.

#include "Zolva/SkinEngine/GUI/Handler/HandlerTestSupport.h"

#include "Zolva/Core/Core/Commands/ICommand.h"
#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/DataModel/Objects/Actions/IConstAction.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/GUI/OpenGL/CGUI3DObjectViewer.h"
#include "Zolva/GUI/OpenGL/I3DObject.h"
#include "Zolva/SkinEngine/Objects/TGetModelObject.h"
#include "Zolva/SkinEngine/Script/IAppScriptEngine.h"
#include "Zolva/SkinEngine/Script/IAppScriptEngineFactory.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace SkinUITest;
using Zolva::Core::IMessageLog;
using Zolva::DataModel::Objects::ICaptureParam;
using Zolva::DataModel::Objects::IConstAction;
using Zolva::GUI::OpenGL::CGUI3DObjectViewer;

// A script engine that notes what the handler asks of it; its commands note their runs.
class CNotingScriptEngine : public Zolva::AppEngine::IAppScriptEngine
{
public:
    // The list belongs to the caller and must outlive the engine and its commands, which all write
    // to it.
    explicit CNotingScriptEngine(std::vector<std::string>& calls) : m_pCalls(&calls) {}

    void Disconnect() override {}
    Zolva::Core::ICommand* CreateScriptCommand(const char* code, const char* thisName) override
    {
        // A null name is noted as "(none)", because a null pointer cannot be appended to a string.
        m_pCalls->push_back(std::string("compile ") + code + " as " + (thisName ? thisName : "(none)"));
        m_Commands.emplace_back(new CRun(*m_pCalls, code));
        // The engine keeps the command and lends out a plain pointer. Holding each through a
        // unique_ptr keeps its address stable when the list grows.
        return m_Commands.back().get();
    }
    // The model, file and build calls just report success, so that loading goes on and only
    // commands and extensions appear in the notes.
    bool PrepareScriptModel(Zolva::AppEngine::ISkinDynamicObjectsDictionary&) override { return true; }
    bool BindScriptModel(Zolva::AppEngine::ISkinDynamicObjectsDictionary&) override { return true; }
    bool AddScriptFile(const char*, IMessageLog*) override { return true; }
    bool AddScriptText(const char*, const char*, IMessageLog*) override { return true; }
    bool EnableExtension(const char* name) override
    {
        m_pCalls->push_back(std::string("extension ") + name);
        return true;
    }
    bool Build(IMessageLog*) override { return true; }

private:
    class CRun : public Zolva::Core::ICommand
    {
    public:
        CRun(std::vector<std::string>& calls, const std::string& code) : m_pCalls(&calls), m_Code(code) {}
        // A run would add an entry to the same list, so a test that compares the whole list also
        // notices a script that ran too early.
        void Execute() override { m_pCalls->push_back("run " + m_Code); }

    private:
        std::vector<std::string>* m_pCalls;
        std::string m_Code;
    };

    std::vector<std::string>* m_pCalls;
    std::vector<std::unique_ptr<CRun>> m_Commands;
};

// Counts its runs.
class CCountingCommand : public Zolva::Core::ICommand
{
public:
    void Execute() override { ++m_Count; }
    int m_Count = 0;
};

// Every engine it creates writes to the one list held here, so the requests of a whole load can be
// read as a single sequence.
class CNotingScriptEngineFactory : public Zolva::AppEngine::IAppScriptEngineFactory
{
public:
    Zolva::AppEngine::IAppScriptEngine* Create() override { return new CNotingScriptEngine(calls); }
    std::vector<std::string> calls;
};

// Loads a skin from a file and looks at what is left: objects by their exposed id, the viewer
// among the system widgets, and the handler's stacks. An id can be found by Object only if the
// skin's content exposes it, which is why the documents below end with EXPOSED_OBJECTS.
class View3DElements : public HandlerFixture
{
protected:
    // Both passes over a skin of the content.
    void Load(const std::string& content)
    {
        const std::string path = Write("skin.xml", "<SKIN>" + content + "</SKIN>");
        // A failed assertion leaves only this method; the calling test carries on.
        ASSERT_TRUE(PreParse(path));
        // The result is not checked here, as the tests judge the log and the objects instead.
        Parse(path);
    }
    template <class I>
    I* Object(const std::string& id)
    {
        // Null when nothing is found under the id, which the tests use to show that an object was
        // not made.
        return Zolva::AppEngine::TGetModelObject<I>(m_Skin.GetSkinModel().GetAllObjects(), id.c_str(), false);
    }
    ICaptureParam* Param(const std::string& id) { return Object<ICaptureParam>(id); }
    // Gives the first viewer in the skin, or null if there is none.
    CGUI3DObjectViewer* View()
    {
        for (Zolva::GUI::IChildCreate* widget : m_Skin.GetSystemWidgets())
            if (CGUI3DObjectViewer* view = dynamic_cast<CGUI3DObjectViewer*>(widget))
                return view;
        return nullptr;
    }
    // A refused element has an end tag like any other, so its begin must leave the stacks such
    // that this end removes neither too much nor too little.
    void ExpectEmptyStacks()
    {
        EXPECT_TRUE(m_Handler.Get3DContainerStack().empty());
        EXPECT_TRUE(m_Handler.GetWidgetPairStack().empty());
        EXPECT_TRUE(m_Handler.GetContainerStack().empty());
        EXPECT_TRUE(m_Handler.GetFontStack().empty());
        EXPECT_TRUE(m_Handler.GetTextColorStack().empty());
    }

    CNotingScriptEngineFactory m_Engines;
};

// In the nested case the inner view is refused, and its grid is refused as well instead of landing
// in the outer view. Once the inner end tag is read, the grid after it belongs to the outer view
// again and is made. The scripted object without an engine follows the same pattern with its
// child.
TEST_F(View3DElements, ARefusedElementReportsAndLeavesTheElementsAfterItWhereTheDocumentPutsThem)
{
    const struct
    {
        const char* name;
        bool engine;
        std::string content;
        // The complete list in the order of reporting, so an extra message fails the case as well.
        std::vector<std::string> errors;
        std::vector<std::string> made;
        std::vector<std::string> notMade;
    } cases[] = {
        {"an object outside any view", false, "<GRID_3D id='a'/><VIEW_3D id='v'><GRID_3D id='g'/></VIEW_3D>",
         {"Cannot create 3D Object outside of a 3D Viewer"}, {"g.visible"}, {"a.visible"}},
        {"a view in a view", false,
         "<VIEW_3D id='v'><VIEW_3D id='inner'><GRID_3D id='a'/></VIEW_3D><GRID_3D id='g'/></VIEW_3D>",
         {"Cannot instantiate a 3D viewer within another", "Cannot create 3D Object outside of a 3D Viewer"},
         {"g.visible", "v.x_ratio"}, {"a.visible", "inner.x_ratio"}},
        {"a scripted object without script engine", false,
         "<VIEW_3D id='v'><GL_OBJECT_3D id='a' render_script='draw();'><GRID_3D id='inside'/></GL_OBJECT_3D>"
         "<GRID_3D id='g'/></VIEW_3D>",
         {"no script engine available, cannot use script.", "Cannot create 3D Object outside of a 3D Viewer"},
         {"g.visible"}, {"a.visible", "inside.visible"}},
        {"an empty render script", true,
         "<VIEW_3D id='v'><GL_OBJECT_3D id='a' render_script=''/><GRID_3D id='g'/></VIEW_3D>",
         {"render_script attribute is empty"}, {"g.visible"}, {"a.visible"}},
        {"no render script", true, "<VIEW_3D id='v'><GL_OBJECT_3D id='a'/><GRID_3D id='g'/></VIEW_3D>",
         {"render_script attribute is empty"}, {"g.visible"}, {"a.visible"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Log.Clear();
        // The handler and the skin are shared by all cases, so both are emptied before each one.
        m_Handler.Reset();
        m_Skin.Clear();
        // A null factory is how the case without a script engine is set up.
        m_Handler.GetModelFactory().SetScriptEngineFactory(c.engine ? &m_Engines : nullptr);
        std::string ids;
        for (const std::string& id : c.made)
            ids += id + ";";
        // The ids that must not exist are exposed too. A null result then means that the object
        // was refused and not that nobody asked for it.
        for (const std::string& id : c.notMade)
            ids += id + ";";
        Load(c.content + "<EXPOSED_OBJECTS object_ids='" + ids + "'/>");
        // Exposing an id that does not exist adds no error of its own, or this exact comparison
        // would fail.
        EXPECT_EQ(c.errors, Messages(IMessageLog::kError));
        for (const std::string& id : c.made)
            EXPECT_NE(nullptr, Param(id)) << id;
        for (const std::string& id : c.notMade)
            EXPECT_EQ(nullptr, Param(id)) << id;
        ExpectEmptyStacks();
        int views = 0;
        for (Zolva::GUI::IChildCreate* widget : m_Skin.GetSystemWidgets())
            views += dynamic_cast<CGUI3DObjectViewer*>(widget) ? 1 : 0;
        // Each document has one view that is accepted, and the refused inner view must not show up
        // beside it.
        EXPECT_EQ(1, views);
    }
}

// The document ends before the view is closed, so no end tag takes the viewer off the stack and
// Reset has to do it.
TEST_F(View3DElements, ALoadAbortedInsideAViewLeavesNoViewerForTheNextOne)
{
    const std::string path = Write("cut.xml", "<SKIN><VIEW_3D id='v'><GRID_3D id='g'>");
    PreParse(path);
    EXPECT_FALSE(Parse(path));
    m_Handler.Reset();
    EXPECT_TRUE(m_Handler.Get3DContainerStack().empty());
    m_Log.Clear();
    // With a viewer left over from the aborted load this grid would find a container and be
    // accepted without a word.
    Load("<GRID_3D id='a'/>");
    EXPECT_EQ(std::vector<std::string>{"Cannot create 3D Object outside of a 3D Viewer"},
              Messages(IMessageLog::kError));
}

// Covers the way from attribute to property and from property to object, including the limits each
// property applies to a written value.
TEST_F(View3DElements, TheObjectsPropertiesReachTheirObjects)
{
    Load("<VIEW_3D id='v'><COLOR_SURFACE_3D id='s' draw_style='points'/><XY_CURVES_3D id='c'/>"
         "<XY_CURVES_3D id='big' positions_count='100000'/><GRID_3D id='g' visible='false' opacity='0.5'/></VIEW_3D>"
         "<EXPOSED_OBJECTS object_ids='s.draw_style;c.positions_count;big.positions_count;g.visible;g.opacity'/>");
    EXPECT_EQ(std::vector<std::string>{}, Messages(IMessageLog::kError));

    ICaptureParam* style = Param("s.draw_style");
    ASSERT_NE(nullptr, style);
    EXPECT_EQ(0.0, style->GetValue()) << "points, below the property's range";
    EXPECT_EQ(1.0, style->GetInfo().GetMin());
    EXPECT_EQ(2.0, style->GetInfo().GetMax());
    // The fraction is cut off, not rounded: 1.7 becomes 1.
    style->SetValue(1.7);
    EXPECT_EQ(1.0, style->GetValue()) << "wireframe";

    ICaptureParam* count = Param("c.positions_count");
    ASSERT_NE(nullptr, count);
    // The element gives no count, so this is the default.
    EXPECT_EQ(1024.0, count->GetValue());
    EXPECT_EQ(1, count->GetInfo().GetType());
    // Pairs of a written value and what is read back. Fractions are cut off, so 2048.9 gives 2048,
    // and the result is held between 0 and 65536.
    const struct
    {
        double written;
        double read;
    } counts[] = {{2048.9, 2048}, {-3, 0}, {1e9, 65536}, {65536, 65536}, {0, 0}};
    for (const auto& c : counts)
    {
        count->SetValue(c.written);
        EXPECT_EQ(c.read, count->GetValue()) << c.written;
    }
    ASSERT_NE(nullptr, Param("big.positions_count"));
    EXPECT_EQ(65536.0, Param("big.positions_count")->GetValue()) << "the attribute is held within the range too";

    ICaptureParam* visible = Param("g.visible");
    ICaptureParam* opacity = Param("g.opacity");
    ASSERT_NE(nullptr, visible);
    ASSERT_NE(nullptr, opacity);
    EXPECT_EQ(0.0, visible->GetValue());
    EXPECT_EQ(0, visible->GetInfo().GetType());
    EXPECT_EQ(0.5, opacity->GetValue());
    // The value from the attribute also becomes the default of the parameter.
    EXPECT_EQ(0.5, opacity->GetInfo().GetDefaultValue());
    // Any rounding or cutting would turn 0.2 into 0, but as an on/off value it reads back as 1.
    visible->SetValue(0.2);
    EXPECT_EQ(1.0, visible->GetValue());
    visible->SetValue(0);
    EXPECT_EQ(0.0, visible->GetValue());
    opacity->SetValue(0.25);
    EXPECT_EQ(0.25, opacity->GetValue());
}

// Each scripted object first asks for the OpenGL extension and then has its script compiled under
// its own id. The third object has no id, which the engine sees as a null name.
TEST_F(View3DElements, AScriptedObjectCompilesItsScriptAsItsIdAndInvalidateRedrawsItWhileItIsVisible)
{
    m_Handler.GetModelFactory().SetScriptEngineFactory(&m_Engines);
    Load("<VIEW_3D id='v'><GL_OBJECT_3D id='a' render_script='draw(this);'/>"
         "<GL_OBJECT_3D id='hidden' render_script='x();' visible='false'/><GL_OBJECT_3D render_script='y();'/>"
         "</VIEW_3D><EXPOSED_OBJECTS object_ids='a.Invalidate;hidden.Invalidate'/>");
    EXPECT_EQ(std::vector<std::string>{}, Messages(IMessageLog::kError));
    // The list has no "run" entry, so loading compiles the scripts without executing them.
    EXPECT_EQ((std::vector<std::string>{"extension OpenGL", "compile draw(this); as a", "extension OpenGL",
                                        "compile x(); as hidden", "extension OpenGL", "compile y(); as (none)"}),
              m_Engines.calls);
    CGUI3DObjectViewer* view = View();
    ASSERT_NE(nullptr, view);
    IConstAction* invalidate = Object<IConstAction>("a.Invalidate");
    IConstAction* invalidateHidden = Object<IConstAction>("hidden.Invalidate");
    ASSERT_NE(nullptr, invalidate);
    ASSERT_NE(nullptr, invalidateHidden);
    CCountingCommand redraws;
    // The listener sits on the root, so it counts a change only when the object's invalidation
    // travels up to the view.
    view->GetRoot().GetChangedEvent().AddListener(&redraws);
    invalidate->Execute();
    EXPECT_EQ(1, redraws.m_Count);
    invalidateHidden->Execute();
    EXPECT_EQ(1, redraws.m_Count) << "a hidden object needs no redraw";

    // Unloading takes the command away before the objects go: the action reaches nothing.
    m_Skin.Disconnect();
    // The action is still callable after Disconnect, which cuts the connections but leaves the
    // objects in place.
    invalidate->Execute();
    EXPECT_EQ(1, redraws.m_Count);
    // The counter lives on this test's stack, so it has to be taken off the event, which belongs
    // to the longer-lived view, before it goes out of scope.
    view->GetRoot().GetChangedEvent().RemoveListener(&redraws);
}

} // namespace
