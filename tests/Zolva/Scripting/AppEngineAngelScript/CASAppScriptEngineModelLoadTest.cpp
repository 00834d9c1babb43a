/*
 * Loads small models through the model factory, from XML text or from files in a temporary folder,
 * and watches what their scripts do to parameters, the log, time and memory. Most tests use the
 * fixture's one model: load, set a parameter, which runs its value-change script, then read
 * another parameter or the log. The hostile cases check that a load fails with a particular
 * message within a time limit and that the model's parameters still take values. The last test
 * builds a model for each row, because it also has to destroy the model and time that.
 */
#include "Zolva/Scripting/AppEngineAngelScript/CASAppScriptEngine.h"

#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/Core/Runtime/TDynamicInterface.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureParam.h"
#include "Zolva/SkinEngine/Factory/CSkinModelFactory.h"
#include "Zolva/SkinEngine/Model/CSkinModel.h"
#include "Zolva/SkinEngine/Objects/TModelObjectKind.h"
#include "Zolva/SkinEngine/Parser/CSkinParser.h"

#include "Support/HostileScriptTexts.h"
#include "Support/PeakMemory.h"
#include "Support/Sanitizers.h"
#include "Support/TemporaryFolder.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Zolva::AppEngine::CSkinModel;
using Zolva::AppEngine::CSkinModelFactory;
using Zolva::AppEngine::CSkinParser;
using Zolva::AppEngine::TModelObjectKind;
using Zolva::CoreUtilities::CMemMessageLog;
using Zolva::DataModel::Objects::ICaptureParam;

// A skin model loaded by the model factory, which takes the process-wide script engine factory: the scripts of
// the model run in a real application script engine.
class CASAppScriptEngineModelLoadTest : public ::testing::Test
{
protected:
    // Wraps the elements in a MODEL root and parses them into m_Model, returning what the factory
    // returns: false also when only a script failed to compile. The objects declared before the
    // failure can still be looked up with Param afterwards.
    bool Load(const std::string& elements)
    {
        return m_Factory.ParseModelBuffer(("<MODEL>\n" + elements + "</MODEL>\n").c_str(), false);
    }
    // Looks the object up by its id and then asks it for its parameter interface under the
    // registered kind id. The id must name a parameter of the loaded model, because the reference
    // returned is taken from the pointer found.
    ICaptureParam& Param(const char* id)
    {
        Zolva::Runtime::IDynamicObject* object = m_Model.GetAllObjects().Find(id);
        ICaptureParam* param =
            object ? Zolva::Runtime::TDynamicInterface<ICaptureParam>::Find(*object,
                                                                             TModelObjectKind<ICaptureParam>::GetId())
                   : nullptr;
        EXPECT_NE(nullptr, param) << id;
        return *param;
    }
    std::string Messages() const
    {
        std::string all;
        for (int i = 0; i < m_Log.GetRecordCount(); ++i)
            all += std::string(m_Log.GetRecord(i).m_Text.GetString()) + "\n";
        return all;
    }

    // Counts records, not occurrences: a message that holds the text twice counts once. Tests
    // compare with 1 to show that an error was reported and was not repeated.
    int CountMessages(const std::string& text) const
    {
        int count = 0;
        for (int i = 0; i < m_Log.GetRecordCount(); ++i)
            if (std::string(m_Log.GetRecord(i).m_Text.GetString()).find(text) != std::string::npos)
                ++count;
        return count;
    }
    // Returns wall time in seconds from the steady clock, so a change of the system time during a
    // step cannot distort the figure.
    static double Measure(const std::function<void()>& step)
    {
        const auto start = std::chrono::steady_clock::now();
        step();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    // The log comes first because the model, the parser and the factory are given its address when
    // they are constructed. Members are destroyed in reverse order, so the log also outlives the
    // three that write to it.
    CMemMessageLog m_Log;
    CSkinModel m_Model{nullptr, nullptr, &m_Log};
    CSkinParser m_Parser{&m_Log};
    CSkinModelFactory m_Factory{&m_Log, m_Parser, m_Model, nullptr};
};

// In the script, this stands for the parameter whose value changed: setting gain to 10 gives 10 *
// 2 + 5 = 25 in mix, which the script reaches by its bare id.
TEST_F(CASAppScriptEngineModelLoadTest, AValueChangedScriptReachesTheModelsExposedObjects)
{
    ASSERT_TRUE(Load("<PARAM id='gain' min='-40' max='40' exposed='true'"
                     " on_value_changed_script='mix = this * 2 + 5;'/>\n"
                     "<PARAM id='mix' max='100' exposed='true'/>\n"))
        << Messages();
    Param("gain").SetValue(10.0);
    EXPECT_EQ(25.0, Param("mix").GetValue()) << Messages();
}

// The loop rule of links holds for value-change scripts: the value set stays, and one Error names the loop.
TEST_F(CASAppScriptEngineModelLoadTest, ValueChangedScriptsThatSetEachOtherKeepTheValueSetWithOneError)
{
    ASSERT_TRUE(Load("<PARAM id='a' max='100' exposed='true' on_value_changed_script='b = a + 1;'/>\n"
                     "<PARAM id='b' max='100' exposed='true' on_value_changed_script='a = b + 1;'/>\n"))
        << Messages();
    // Setting a to 5 runs its script, which sets b to 6; b's script would then set a to 7. That
    // last step closes the loop and is refused, so a keeps 5 and b keeps 6, and the one error
    // spells out the path.
    Param("a").SetValue(5.0);
    EXPECT_EQ(5.0, Param("a").GetValue()) << Messages();
    EXPECT_EQ(6.0, Param("b").GetValue()) << Messages();
    EXPECT_EQ(1, m_Log.GetMessageCount(Zolva::Core::IMessageLog::kError)) << Messages();
    EXPECT_EQ(1, CountMessages(": a -> b -> a. ")) << Messages();
}

// No object is called missing, so the value-change script cannot compile and the load as a whole
// reports failure.
TEST_F(CASAppScriptEngineModelLoadTest, AScriptThatDoesNotCompileFailsTheLoadWithItsMessage)
{
    EXPECT_FALSE(Load("<PARAM id='gain' max='40' exposed='true' on_value_changed_script='missing = this;'/>\n"));
    EXPECT_NE(std::string::npos, Messages().find("Error: ")) << Messages();
    // The parameter exists although its script does not. Setting it must simply return; there is
    // no script result to check.
    Param("gain").SetValue(10.0);
}

// Script runs keep a budget of about a second; everything here ends well within this.
const double kGenerousSeconds = 10.0;
// The text includes the budget itself, so a change of the engine's time limit has to be made here
// too, or the count of this message drops to 0.
const char kTimeMessage[] = "Exception: Script stopped: it ran longer than its budget of 1000 ms";

// The endless loop runs inside SetValue, on the caller's thread of control, so without a budget
// the call would not return. The new value is kept even though the script it started was stopped.
TEST_F(CASAppScriptEngineModelLoadTest, AValueChangedScriptThatLoopsDoesNotHangSetValue)
{
    ASSERT_TRUE(Load("<PARAM id='gain' max='40' exposed='true' on_value_changed_script='while (true) {}'/>\n"
                     "<PARAM id='trim' max='40' exposed='true' on_value_changed_script='mix = this + 1;'/>\n"
                     "<PARAM id='mix' max='100' exposed='true'/>\n"))
        << Messages();
    const double seconds = Measure([&] { Param("gain").SetValue(10.0); });
    std::printf("[ figures  ] looping value-change script: %.3f s\n", seconds);
    EXPECT_LT(seconds, kGenerousSeconds);
    EXPECT_EQ(10.0, Param("gain").GetValue());
    // The model and its script engine go on.
    Param("trim").SetValue(4.0);
    // One stopped run does not switch the scripts off: trim's script still runs and gives 4 + 1 =
    // 5. Many stopped runs do, as the row of 1,000 looping scripts in the last test shows.
    EXPECT_EQ(5.0, Param("mix").GetValue()) << Messages();
}

// A global variable's initialiser runs while the model's scripts are being built, so this loop
// would hold up the load itself and not a later call.
TEST_F(CASAppScriptEngineModelLoadTest, AModelWhoseScriptInitialiserLoopsEndsItsLoadWithAMessage)
{
    TemporaryFolder folder;
    std::ofstream(folder / "loop.as") << "int Loop() { while (true) {} return 0; }\nint x = Loop();\n";
    std::ofstream(folder / "model.xml") << "<MODEL><PARAM id='gain' max='40' exposed='true'/>"
                                           "<SCRIPT src='loop.as'/></MODEL>";
    // Starts as true so that the later check passes only if the factory really returned false.
    bool loaded = true;
    const double seconds =
        Measure([&] { loaded = m_Factory.ParseModelFile((folder / "model.xml").c_str(), false); });
    std::printf("[ figures  ] looping global initialiser in a model load: %.3f s\n", seconds);
    EXPECT_LT(seconds, kGenerousSeconds);
    // The scripts failed as a compile error fails them; the objects stay usable.
    EXPECT_FALSE(loaded);
    EXPECT_EQ(1, CountMessages(kTimeMessage)) << Messages();
    Param("gain").SetValue(3.0);
    EXPECT_EQ(3.0, Param("gain").GetValue());
}

// Twelve steps up are more than the temporary folder is expected to be deep, and going up from the
// root stays at the root, so both paths resolve directly under it. The first names no existing
// file and fails as a plain open error; the second resolves to a device that exists and is refused
// for lying outside the skin's folder.
TEST_F(CASAppScriptEngineModelLoadTest, AScriptPathClimbingAboveTheRootFailsAtOnce)
{
    TemporaryFolder folder;
    std::string climb;
    for (int i = 0; i < 12; ++i)
        climb += "../";
    const struct
    {
        std::string src;
        std::string message;
    } cases[] = {
        {climb + "x.as", "Error: Failed to open script file '" + folder.Path() + "/" + climb + "x.as'"},
        {climb + "dev/null", "SCRIPT: '" + climb + "dev/null' refused: its file (/dev/null) lies outside the skin's folder."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.src);
        m_Log.Clear();
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the factory reads it. Each case overwrites the model of the one
        // before.
        std::ofstream(folder / "model.xml") << "<MODEL><SCRIPT src='" << c.src << "'/></MODEL>";
        bool loaded = true;
        const double seconds =
            Measure([&] { loaded = m_Factory.ParseModelFile((folder / "model.xml").c_str(), false); });
        EXPECT_LT(seconds, kGenerousSeconds);
        EXPECT_FALSE(loaded);
        EXPECT_EQ(1, CountMessages(c.message)) << Messages();
    }
}

// Script texts a model's scripts cannot be compiled from (nesting past the compiler's stack, nested template
// types, includes without end, more text than one load compiles) fail the model's load before they are compiled,
// each with its message; the model's objects stay usable. Unchecked, the deep ones crashed the process.
TEST_F(CASAppScriptEngineModelLoadTest, AModelsHostileScriptTextsFailItsLoadWithTheirMessages)
{
    TemporaryFolder folder;
    std::ofstream(folder / "next.as") << "int next = 1;\n";
    // Each file includes the next, from chain0 to chain99, and chain100 ends the chain with a
    // declaration. Counting chain0 as depth 0, chain64 is the last at the permitted depth of 64,
    // so the message has to name chain65.
    for (int i = 0; i < 100; ++i)
        std::ofstream(folder / ("chain" + std::to_string(i) + ".as"))
            << "#include \"chain" << (i + 1) << ".as\"\n";
    std::ofstream(folder / "chain100.as") << "int last = 1;\n";
    // The nested text does not stand in any file: Deep builds it while the global initialiser
    // runs, and exec then compiles it. The nesting check therefore has to cover texts made at run
    // time as well as those read at load.
    std::ofstream(folder / "built.as")
        << "string Deep() { string s = \"int x = \"; for (int i = 0; i < 4000; ++i) s += \"(\"; return s; }\n"
           "bool done = exec(Deep());\n";
    // 300 << 10 is 307,200, well over the 131,072 bytes that the scripts of one model may compile
    // together.
    std::ofstream(folder / "long.as") << ZolvaTest::ScriptOfStatements(300 << 10);
    struct SRow
    {
        std::string name;
        // Written to hostile.as when it is not empty. Rows with an empty script take their text
        // from an attribute or from one of the files written above.
        std::string script;
        std::string elements;
        std::string message;
    };
    std::vector<SRow> rows;
    // The shared hostile texts all go through the same SCRIPT element; the rows added after them
    // cover ways into the compiler that a single script file does not show.
    for (const ZolvaTest::SHostileScriptText& c : ZolvaTest::HostileScriptTexts())
        rows.push_back({c.name, c.script, "<SCRIPT src='hostile.as'/>", c.message});
    rows.push_back({"4,000 parentheses in a value-change attribute", "",
                    "<PARAM id='trim' max='1' exposed='true' on_value_changed_script='int x = " +
                        ZolvaTest::Repeat("(", 4000) + "1;'/>",
                    "Error: _LocalScript_: line 1: parentheses nested too deeply"});
    rows.push_back({"4,000 parentheses in exec of a text built at run time", "", "<SCRIPT src='built.as'/>",
                    "Error: _LocalScript_: line 1: parentheses nested too deeply"});
    rows.push_back({"a chain of 100 includes", "", "<SCRIPT src='chain0.as'/>",
                    "chain65.as' not included: includes nest at most 64 deep"});
    rows.push_back({"a script of 300 KiB", "", "<SCRIPT src='long.as'/>",
                    "not read: the scripts of one skin or model compile at most 131072 bytes together"});
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        m_Log.Clear();
        // Binary mode keeps the bytes as given, with no translation of line ends.
        if (!row.script.empty())
            std::ofstream(folder / "hostile.as", std::ios::binary) << row.script;
        std::ofstream(folder / "model.xml")
            << "<MODEL><PARAM id='gain' max='40' exposed='true'/>" << row.elements << "</MODEL>";
        bool loaded = true;
        const ZolvaTest::CPeakMemory peak;
        const double seconds =
            Measure([&] { loaded = m_Factory.ParseModelFile((folder / "model.xml").c_str(), false); });
        std::printf("[ figures  ] model, %s: %.3f s, %ld MiB at the peak\n", row.name.c_str(), seconds,
                    peak.GetPeakMiB());
        EXPECT_LT(seconds, kGenerousSeconds);
        EXPECT_FALSE(loaded);
        // The messages may quote very long texts, so a failure prints only their first 2,000
        // characters.
        EXPECT_EQ(1, CountMessages(row.message)) << Messages().substr(0, 2000);
        // A refused script must not take the rest of the model with it, so gain is set and read
        // back after every row.
        Param("gain").SetValue(3.0);
        EXPECT_EQ(3.0, Param("gain").GetValue());
    }
}

// A model whose scripts do their harm after their runs or across them, loaded by the model factory from a file
// as a plug-in's model is: each ends at its bound, and the model goes (as with its instance) in about the teardown
// budget whatever its scripts did. Unbounded, these hung the host when the instance went, kept gigabytes, blocked
// on a FIFO, or took a second per changed parameter.
TEST_F(CASAppScriptEngineModelLoadTest, AModelsScriptsStayWithinTheirBoundsAfterTheirRunsAndTheModelGoesInTime)
{
    // Code built with the address sanitizer runs much slower, so tearing a model down is allowed
    // three times as long there. The linked-list row below is also shortened for such builds.
    const double kGoneSeconds = ZOLVA_TEST_ADDRESS_SANITIZER ? 6.0 : 2.0;
    TemporaryFolder folder;
    // Opening a FIFO for reading waits until something opens it for writing, which nothing here
    // does; a script that got through to a plain open would block the load for good.
    ASSERT_EQ(0, mkfifo((folder / "fifo").c_str(), 0600));
    // All 1,000 parameters call the same Change function, which each row's script defines in its
    // own way. The script of trim does not use it, so whether mix follows trim tells if the
    // model's scripts still run at all.
    std::string params;
    for (int i = 0; i < 1000; ++i)
        params += "<PARAM id='p" + std::to_string(i) + "' max='100' exposed='true' on_value_changed_script='Change();'/>";
    params += "<PARAM id='trim' max='100' exposed='true' on_value_changed_script='mix = this + 1;'/>"
              "<PARAM id='mix' max='100' exposed='true'/>";
    const struct
    {
        const char* name;
        std::string script;
        // Loads, and the parameters changed once each after the load.
        bool loads;
        // How many of p0 to p999 are set, each one once. For the row that keeps 60 MB a run, 100
        // changes would hold about 6 GB if nothing stopped them, against a peak limit of 640 MiB.
        // For the looping row, 1,000 runs of one second each would take over a quarter of an hour,
        // against a limit of 10 seconds, so its scripts must be suspended after a few.
        int changes;
        // A part of the load's log ("": none expected).
        const char* message;
        // After the changes mix follows trim (1), or not: the load failed or the scripts were suspended (0); -1
        // for a row that may reach either of two bounds first, as the machine's speed decides.
        int stillRuns;
    } rows[] = {
        {"a global whose destructor never ends", "class D { ~D() { while (true) {} } } D g;\nvoid Change() {}\n", true, 0,
         "", 1},
        {"a chain of linked objects held by a global",
         "class N { N@ next; } N@ head;\nvoid Change() { for (int i = 0; i < " +
             std::string(ZOLVA_TEST_ADDRESS_SANITIZER ? "80000" : "200000") +
             "; ++i) { N n; @n.next = head; @head = n; } }\n",
         true, 1, "", 1},
        {"value-change runs each keeping 60 MB",
         "array<array<uint8>@> kept;\nvoid Change() { kept.insertLast(array<uint8>(60000000)); }\n", true, 100, "",
         -1},
        {"an open of a FIFO at load",
         "int Open() { file f; return f.open(\"" + (folder / "fifo") + "\", \"r\"); }\nint opened = Open();\n"
         "void Change() {}\n",
         false, 0, "is not a regular file", 0},
        {"1,000 value-change scripts that loop", "void Change() { while (true) {} }\n", true, 1000, "", 0},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        std::ofstream(folder / "model.as") << row.script;
        std::ofstream(folder / "model.xml") << "<MODEL>" << params << "<SCRIPT src='model.as'/></MODEL>";
        // The log is declared before the model and so outlives it, also when the model is reset
        // further down. The model is held by a pointer because its destruction is a measured step
        // of its own.
        CMemMessageLog log;
        auto model = std::make_unique<CSkinModel>(nullptr, nullptr, &log);
        CSkinParser parser(&log);
        CSkinModelFactory factory(&log, parser, *model, nullptr);
        const ZolvaTest::CPeakMemory peak;
        auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(row.loads, factory.ParseModelFile((folder / "model.xml").c_str(), false));
        // Does the lookup of the fixture's Param on this row's model. The pointers it returns
        // belong to the model and must not be used after the reset.
        auto param = [&](const std::string& id) -> ICaptureParam* {
            Zolva::Runtime::IDynamicObject* object = model->GetAllObjects().Find(id.c_str());
            return object ? Zolva::Runtime::TDynamicInterface<ICaptureParam>::Find(
                                *object, TModelObjectKind<ICaptureParam>::GetId())
                          : nullptr;
        };
        for (int i = 0; i < row.changes; ++i)
            param("p" + std::to_string(i))->SetValue(1.0);
        // Taken before trim is set, so the figure covers the load and the row's own changes only.
        const double changing = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Sets trim to 4, so mix becomes 5 if scripts still run; it stays at 0 when the load
        // failed or the scripts were suspended.
        param("trim")->SetValue(4.0);
        std::string messages;
        for (int i = 0; i < log.GetRecordCount(); ++i)
            messages += std::string(log.GetRecord(i).m_Text.GetString()) + "\n";
        if (row.stillRuns >= 0)
        {
            EXPECT_EQ(row.stillRuns ? 5.0 : 0.0, param("mix")->GetValue()) << messages;
        }
        if (row.message[0])
        {
            EXPECT_NE(std::string::npos, messages.find(row.message)) << messages;
        }
        // The clock is started again just before the reset, so the second figure holds the model's
        // destruction alone. That is where a destructor that never ends, or a long chain of linked
        // objects, would be paid for.
        start = std::chrono::steady_clock::now();
        model.reset();
        const double going = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("[ figures  ] %s: load and changes %.3f s, model gone in %.3f s, %ld MiB at the peak\n", row.name,
                    changing, going, peak.GetPeakMiB());
        EXPECT_LT(changing, kGenerousSeconds);
        EXPECT_LT(going, kGoneSeconds);
        EXPECT_LT(peak.GetPeakMiB(), 640) << "MiB more at the peak";
    }
}

} // namespace
