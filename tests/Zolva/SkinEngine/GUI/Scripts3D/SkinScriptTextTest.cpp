// Skin script texts that the script compiler cannot survive (deep nesting), takes exponential time over (nested
// template types) or gigabytes over (a long text), and script includes without end: a skin window refuses each
// before it is compiled, with its message in the skin report, whether the text comes from a SCRIPT file, an
// include, a value-change attribute or exec of a text built at run time; and the window goes on to load another
// skin. Unchecked, these crashed the host or took tens of seconds.

#include "Zolva/SkinEngine/GUI/Window/SkinWindowTestSupport.h"

#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"
#include "Zolva/SkinEngine/Model/ISkinUI.h"
#include "Zolva/SkinEngine/Objects/TGetModelObject.h"
#include "Support/HostileScriptTexts.h"
#include "Support/PeakMemory.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

namespace {

using namespace SkinWindowTest;
using Zolva::DataModel::Objects::ICaptureParam;
using ZolvaTest::Repeat;

const double kGenerousSeconds = 10.0;

class SkinScriptText : public SkinWindowFixture
{
protected:
    // Loads the skin of that content, which must fail with the message in its report; prints the row's figures.
    void ExpectRefused(const char* name, const std::string& content, const std::string& message,
                       const std::string& alsoMessage = "")
    {
        SCOPED_TRACE(name);
        SReportBox box;
        m_Window.SetShowReport(true);
        AnswerReportBox(box);
        const std::string skin = WriteSkin("width='100' height='50'", content);
        const ZolvaTest::CPeakMemory peak;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(Create(skin));
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("[ figures  ] %s: %.3f s, %ld MiB at the peak\n", name, seconds, peak.GetPeakMiB());
        EXPECT_LT(seconds, kGenerousSeconds);
        EXPECT_TRUE(box.m_Shown);
        EXPECT_NE(std::string::npos, box.m_Text.find(message)) << box.m_Text.substr(0, 2000);
        EXPECT_NE(std::string::npos, box.m_Text.find(alsoMessage)) << box.m_Text.substr(0, 2000);
        m_Window.SetShowReport(false);
        m_Window.Destroy();
    }
    // The window loads a skin whose scripts behave, and runs them.
    void ExpectGoesOn()
    {
        Write("good.as", "void Double() { doubled = gain * 2; }\n");
        ASSERT_TRUE(Create(WriteSkin("width='100' height='50'",
                                     "<PARAM id='gain' max='100' exposed='true' on_value_changed_script='Double();'/>"
                                     "<PARAM id='doubled' max='100' exposed='true'/><SCRIPT src='good.as'/>",
                                     "good.xml")));
        ICaptureParam* gain = Zolva::AppEngine::TGetModelObject<ICaptureParam>(
            m_Window.GetSkinUI().GetSkinModel().GetAllObjects(), "gain", false);
        ASSERT_NE(nullptr, gain);
        gain->SetValue(21.0);
        ICaptureParam* doubled = Zolva::AppEngine::TGetModelObject<ICaptureParam>(
            m_Window.GetSkinUI().GetSkinModel().GetAllObjects(), "doubled", false);
        ASSERT_NE(nullptr, doubled);
        EXPECT_EQ(42.0, doubled->GetValue());
        m_Window.Destroy();
    }
};

TEST_F(SkinScriptText, AHostileScriptFileIsRefusedBeforeItIsCompiled)
{
    for (const ZolvaTest::SHostileScriptText& c : ZolvaTest::HostileScriptTexts())
    {
        const std::string path = Write("hostile.as", c.script);
        ExpectRefused(c.name, "<SCRIPT src='hostile.as'/>", "Error: " + path + ": line ", c.message);
    }
    ExpectGoesOn();
}

TEST_F(SkinScriptText, HostileTextsOfAttributesIncludesAndExecAreRefused)
{
    const std::string parentheses = Repeat("(", 4000) + "1" + Repeat(")", 4000);
    Write("next.as", "int next = 1;\n");
    for (int i = 0; i < 100; ++i)
        Write("chain" + std::to_string(i) + ".as", "#include \"chain" + std::to_string(i + 1) + ".as\"\n");
    Write("chain100.as", "int last = 1;\n");
    Write("many.as", Repeat("#include \"next.as\"\n", 5000));
    Write("built.as", "string Deep() { string s = \"int x = \"; for (int i = 0; i < 4000; ++i) s += \"(\";"
                      " return s + \"1\"; }\nbool done = exec(Deep());\n");
    // Past the text of one load, in one file and in many files.
    Write("long.as", ZolvaTest::ScriptOfStatements(300 << 10));
    std::string parts;
    for (int i = 0; i < 20; ++i)
    {
        Write("part" + std::to_string(i) + ".as", ZolvaTest::ScriptOfStatements(8 << 10, "Part" + std::to_string(i)));
        parts += "<SCRIPT src='part" + std::to_string(i) + ".as'/>";
    }
    const struct
    {
        const char* name;
        std::string content;
        std::string message;
    } cases[] = {
        {"4,000 parentheses in a value-change attribute",
         "<PARAM id='gain' max='1' exposed='true' on_value_changed_script='int x = " + parentheses + ";'/>",
         "_LocalScript_: line 1: parentheses nested too deeply"},
        {"4,000 parentheses in exec of a text built at run time", "<SCRIPT src='built.as'/>",
         "_LocalScript_: line 1: parentheses nested too deeply"},
        {"a chain of 100 includes", "<SCRIPT src='chain0.as'/>",
         "chain65.as' not included: includes nest at most 64 deep"},
        {"5,000 includes", "<SCRIPT src='many.as'/>", "next.as' not read: one skin or model reads at most 4096"},
        {"a script of 300 KiB", "<SCRIPT src='long.as'/>",
         "not read: the scripts of one skin or model compile at most 131072 bytes together"},
        {"20 scripts of 8 KiB", parts, "the scripts of one skin or model compile at most 131072 bytes together"},
    };
    for (const auto& c : cases)
        ExpectRefused(c.name, c.content, c.message);
    ExpectGoesOn();
}

} // namespace
