// Skin scripts in loaded skin windows keep their run budget: a skin whose script loops ends its load within the
// budget, with the engine's message in the skin report, and the window goes on to load another skin.

#include "Zolva/SkinEngine/GUI/Window/SkinWindowTestSupport.h"

#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"
#include "Zolva/SkinEngine/Model/ISkinUI.h"
#include "Zolva/SkinEngine/Objects/TGetModelObject.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace {

using namespace SkinWindowTest;
using Zolva::DataModel::Objects::ICaptureParam;

// Script runs stop after about a second; a load ends well within this.
const double kGenerousSeconds = 10.0;

class SkinScriptBudget : public SkinWindowFixture
{
protected:
    ICaptureParam* Param(const char* id)
    {
        return Zolva::AppEngine::TGetModelObject<ICaptureParam>(m_Window.GetSkinUI().GetSkinModel().GetAllObjects(),
                                                                 id, false);
    }
};

TEST_F(SkinScriptBudget, ASkinWhoseScriptInitialiserLoopsEndsItsLoadAndTheWindowGoesOn)
{
    SReportBox box;
    m_Window.SetShowReport(true);
    AnswerReportBox(box);
    Write("loop.as", "int Loop() { while (true) {} return 0; }\nint x = Loop();\n");
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Create(WriteSkin("width='100' height='50'", "<SCRIPT src='loop.as'/>")));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("[ figures  ] skin load with a looping global initialiser: %.3f s\n", seconds);
    EXPECT_LT(seconds, kGenerousSeconds);
    EXPECT_TRUE(box.m_Shown);
    EXPECT_NE(std::string::npos, box.m_Text.find("Script stopped: it ran longer than its budget of 1000 ms"))
        << box.m_Text;

    // The same window loads a skin whose scripts behave, and runs them.
    box = SReportBox();
    Write("good.as", "void Double() { doubled = gain * 2; }\n");
    ASSERT_TRUE(Create(WriteSkin("width='100' height='50'",
                                 "<PARAM id='gain' max='100' exposed='true' on_value_changed_script='Double();'/>"
                                 "<PARAM id='doubled' max='100' exposed='true'/><SCRIPT src='good.as'/>",
                                 "good.xml")))
        << box.m_Text;
    ASSERT_NE(nullptr, Param("gain"));
    Param("gain")->SetValue(21.0);
    EXPECT_EQ(42.0, Param("doubled")->GetValue());
}

} // namespace
