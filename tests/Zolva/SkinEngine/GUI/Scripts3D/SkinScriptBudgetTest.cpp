// Skin scripts in loaded skin windows keep their run budget: a skin whose script loops, or spends time or memory
// inside the engine's own functions, ends its load within the budget, with the engine's message in the skin report,
// and the window goes on to load another skin.

#include "Zolva/SkinEngine/GUI/Window/SkinWindowTestSupport.h"

#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"
#include "Zolva/SkinEngine/Model/ISkinUI.h"
#include "Zolva/SkinEngine/Objects/TGetModelObject.h"
#include "Support/PeakMemory.h"
#include "Support/Sanitizers.h"

#include <sys/stat.h>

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

const char* const kStopped = "Script stopped: it ran longer than its budget of 1000 ms";

// Hostile global initialisers of a skin's script, each spending its run's time or memory inside native calls rather
// than in script lines. Unbounded, these hung the editor for good or took gigabytes. Each row's work is one that
// only its bound ends, whatever the machine's speed.
TEST_F(SkinScriptBudget, ASkinWhoseScriptSpendsItsBudgetInNativeCallsEndsItsLoadWithItsMessage)
{
    const std::string big = "string Big() { string s; s.resize(16 << 20); return s; }\n";
    const struct
    {
        const char* name;
        std::string script;
        const char* message;
        // A row that spends memory in a loop may meet its time first on a slow machine, and end with kStopped.
        bool orStopped;
    } cases[] = {
        {"a split at an empty delimiter", "array<string>@ parts = \"abc\".split(\"\");\n",
         "split: the delimiter is empty", false},
        {"a string doubled 40 times",
         "string Double() { string s = \"x\"; for (int i = 0; i < 40; ++i) s += s; return s; }\n"
         "string doubled = Double();\n",
         "Out of memory", true},
        {"a dictionary of 16 MiB strings",
         big + "int Fill() { dictionary d; string b = Big(); for (int i = 0; i < 64; ++i) d.set(\"k\" + i, b); "
               "return int(d.getSize()); }\nint filled = Fill();\n",
         "Out of memory", true},
        {"an array of 16 MiB strings", big + "array<string> copies(64, Big());\n",
         "bytes refused: a run may hold 64 MiB", true},
        // Copies until stopped: only the bound ends it, however fast the machine copies.
        {"copies of most of a 16 MiB text until stopped",
         big + "int Cut() { string b = Big(); uint n = 0; while (true) n += b.substr(1).length(); "
               "return int(n); }\nint cut = Cut();\n",
         kStopped, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SReportBox box;
        m_Window.SetShowReport(true);
        AnswerReportBox(box);
        Write("hostile.as", c.script);
        const ZolvaTest::CPeakMemory peak;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(Create(WriteSkin("width='100' height='50'", "<SCRIPT src='hostile.as'/>")));
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("[ figures  ] %s: %.3f s, %ld MiB at the peak\n", c.name, seconds, peak.GetPeakMiB());
        EXPECT_LT(seconds, kGenerousSeconds);
        EXPECT_LT(peak.GetPeakMiB(), 512) << "MiB more at the peak";
        EXPECT_TRUE(box.m_Shown);
        EXPECT_TRUE(box.m_Text.find(c.message) != std::string::npos ||
                    (c.orStopped && box.m_Text.find(kStopped) != std::string::npos))
            << box.m_Text.substr(0, 2000);
        m_Window.SetShowReport(false);
        m_Window.Destroy();

        // The same window loads a skin whose script behaves.
        Write("good.as", "int answer = 42;\n");
        ASSERT_TRUE(Create(WriteSkin("width='100' height='50'",
                                     "<PARAM id='gain' max='1' exposed='true'/><SCRIPT src='good.as'/>", "good.xml")));
        EXPECT_NE(nullptr, Param("gain"));
        m_Window.Destroy();
    }
}

// What a skin's scripts do after their runs and across them: destructors and garbage when the skin closes, what
// value-change runs keep, script files, and runs that keep hitting their limit. Each ends at its bound: the skin
// loads (or is refused with its message), the changes end within the engine's share of time, and closing the
// skin takes about the teardown budget whatever the scripts did. Unbounded, these hung the host at exit, took
// minutes to close, kept gigabytes, blocked on a FIFO or wrote hundreds of megabytes.
TEST_F(SkinScriptBudget, AfterItsRunsASkinsScriptsStayWithinTheirBoundsAndTheSkinClosesInTime)
{
    const double kCloseSeconds = ZOLVA_TEST_ADDRESS_SANITIZER ? 6.0 : 2.0;
    const std::string chain = ZOLVA_TEST_ADDRESS_SANITIZER ? "80000" : "200000";
    ASSERT_EQ(0, mkfifo((m_Folder / "fifo").c_str(), 0600));
    std::string params;
    for (int i = 0; i < 1000; ++i)
        params += "<PARAM id='p" + std::to_string(i) + "' max='100' exposed='true' on_value_changed_script='Change();'/>";
    const struct
    {
        const char* name;
        std::string script;
        // The parameters' value-change scripts run Change() once each after the load.
        int changes;
        // A part of the report of a refused load ("": the skin loads; what its later runs meet goes to the run log).
        const char* message;
    } rows[] = {
        {"a global whose destructor never ends", "class D { ~D() { while (true) {} } } D g;\nvoid Change() {}\n", 0, ""},
        {"30 looping destructors in garbage cycles",
         "class D { D@ self; ~D() { while (true) {} } }\nvoid Change() { D d; @d.self = d; }\n", 30, ""},
        {"a chain of linked objects held by a global",
         "class N { N@ next; } N@ head;\nvoid Change() { for (int i = 0; i < " + chain +
             "; ++i) { N n; @n.next = head; @head = n; } }\n",
         1, ""},
        {"value-change runs each keeping 60 MB",
         "array<array<uint8>@> kept;\nvoid Change() { kept.insertLast(array<uint8>(60000000)); }\n", 100, ""},
        {"an open of a FIFO beside the script at load",
         "int Open() { file f; return f.open(\"" + (m_Folder / "fifo") + "\", \"r\"); }\nint opened = Open();\n"
         "void Change() {}\n",
         0, "is not a regular file"},
        {"writes without end at load",
         "int Fill() { file f; f.open(\"" + (m_Folder / "load.out") +
             "\", \"a\"); string m; m.resize(1 << 20); while (true) f.writeString(m); return 0; }\n"
             "int filled = Fill();\nvoid Change() {}\n",
         0, "bytes refused: a run writes at most 16 MiB"},
        {"writes without end in value-change runs", "void Change() { file f; f.open(\"" + (m_Folder / "out") +
                                   "\", \"a\"); string m; m.resize(1 << 20); while (true) f.writeString(m); }\n",
         10, ""},
        {"1,000 value-change scripts that loop", "void Change() { while (true) {} }\n", 1000, ""},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        SReportBox box;
        m_Window.SetShowReport(true);
        AnswerReportBox(box);
        Write("after.as", row.script);
        const ZolvaTest::CPeakMemory peak;
        auto start = std::chrono::steady_clock::now();
        const bool loaded = Create(WriteSkin("width='100' height='50'", params + "<SCRIPT src='after.as'/>"));
        EXPECT_EQ(row.message[0] == '\0', loaded) << box.m_Text.substr(0, 2000);
        if (row.message[0])
        {
            EXPECT_NE(std::string::npos, box.m_Text.find(row.message)) << box.m_Text.substr(0, 2000);
        }
        for (int i = 0; i < row.changes; ++i)
            Param(("p" + std::to_string(i)).c_str())->SetValue(1.0);
        const double changing = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        start = std::chrono::steady_clock::now();
        m_Window.SetShowReport(false);
        m_Window.Destroy();
        const double closing = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("[ figures  ] %s: load and changes %.3f s, close %.3f s, %ld MiB at the peak\n", row.name,
                    changing, closing, peak.GetPeakMiB());
        EXPECT_LT(changing, kGenerousSeconds);
        EXPECT_LT(closing, kCloseSeconds);
        EXPECT_LT(peak.GetPeakMiB(), 640) << "MiB more at the peak";
    }
    struct stat status = {};
    if (stat((m_Folder / "out").c_str(), &status) == 0)
    {
        EXPECT_GE(off_t(64) << 20, status.st_size);
    }
}

} // namespace
