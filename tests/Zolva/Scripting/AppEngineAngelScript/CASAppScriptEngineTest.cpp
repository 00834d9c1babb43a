/*
 * Drives the AngelScript-backed engine through its loader calls, the commands it hands out and its
 * logs, and judges a run mainly by the values it leaves in model parameters. The fixture prepares
 * and binds a small model; its tests add script sections, create commands, call Build to compile
 * them, and only then expect Execute to have an effect. Compile errors go to the log passed to
 * Build, while printed text and exceptions of running commands go to the engine's own run log.
 * Word replacement, the factory and the bounded log are tested without the fixture.
 */
#include "Zolva/Scripting/AppEngineAngelScript/CASAppScriptEngine.h"

#include "ScriptEngineCreationSwitch.h"
#include "ScriptModelTestObjects.h"

#include "Zolva/Core/Core/Commands/ICommand.h"
#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/Scripting/AngelScriptEngine/CASCommand.h"
#include "Zolva/Scripting/AppEngineAngelScript/CASAppScriptEngineFactory.h"
#include "Zolva/SkinEngine/Script/AppScriptEngineFactoryRegistry.h"

#include <angelscript.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace Zolva::AppEngineAngelScript;
using AppEngineAngelScriptTest::CScriptModelObjects;
using Zolva::CoreUtilities::CMemMessageLog;

// Joins the records in order with a newline after each, so one comparison checks both content and
// order, as with "3\n4\n5\n" for three records.
std::string AllMessages(const CMemMessageLog& log)
{
    std::string all;
    for (int i = 0; i < log.GetRecordCount(); ++i)
        all += std::string(log.GetRecord(i).m_Text.GetString()) + "\n";
    return all;
}

// Underscores and digits count as part of a word, so _this, this2 and thisthis stay as they are,
// while quotes, brackets, dots, tabs and the ends of the text count as boundaries. The replacement
// is purely textual and does not parse the script.
TEST(CASAppScriptEngineThisTest, OnlyWholeWordsAreReplacedEvenInCommentsAndStrings)
{
    const struct
    {
        const char* code;
        const char* expected;
    } cases[] = {
        {"this = this + 1;", "eq.gain = eq.gain + 1;"},
        {"thisValue = _this + this2;", "thisValue = _this + this2;"},
        {"this.x = (this);", "eq.gain.x = (eq.gain);"},
        {"print(\"this\"); // this", "print(\"eq.gain\"); // eq.gain"},
        {"thisthis this", "thisthis eq.gain"},
        {"this", "eq.gain"},
        {"", ""},
        {"athis thisb this\tthis", "athis thisb eq.gain\teq.gain"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, CASAppScriptEngine::ReplaceThis(c.code, "eq.gain")) << c.code;
}

// An initialised engine over a model with the parameters gain and mix and the string text, with the loader's
// log.
class CASAppScriptEngineTest : public ::testing::Test
{
protected:
    // The parameters must be in the dictionary before PrepareScriptModel and BindScriptModel see
    // it; afterwards scripts can use gain, mix and text by name. A failed ASSERT here makes
    // GoogleTest skip the test body, so no test runs with the pointers still null.
    void SetUp() override
    {
        ASSERT_TRUE(m_Engine.Initialize());
        m_Gain = &m_Objects.AddParam("gain");
        m_Mix = &m_Objects.AddParam("mix");
        m_Text = &m_Objects.AddString("text");
        ASSERT_TRUE(m_Engine.PrepareScriptModel(m_Objects.GetDictionary()));
        ASSERT_TRUE(m_Engine.BindScriptModel(m_Objects.GetDictionary()));
    }

    CMemMessageLog m_Log;
    // Declared before the engine and therefore destroyed after it, so the model objects outlive
    // the engine bound to them.
    CScriptModelObjects m_Objects;
    CASAppScriptEngine m_Engine{nullptr};
    // Addresses of objects reached through m_Objects; nothing in the fixture deletes them.
    Zolva::DataModel::Objects::CCaptureParam* m_Gain = nullptr;
    Zolva::DataModel::Objects::CCaptureParam* m_Mix = nullptr;
    Zolva::DataModel::Objects::CCaptureString* m_Text = nullptr;
};

TEST_F(CASAppScriptEngineTest, InitializeRegistersTheBaseTypesButNoCollection)
{
    // Use this pointer only up to the next Initialize, which replaces the engine; the check after
    // it fetches the pointer again.
    AngelScript::asIScriptEngine* engine = m_Engine.GetScriptEngine().GetScriptEngine();
    for (const char* type : {"Object", "Event", "ConstParam", "Param", "ConstCurve", "Curve", "ConstSurface",
                             "Surface", "ConstString", "String", "Action"})
        EXPECT_NE(nullptr, engine->GetTypeInfoByDecl((std::string("Qz::") + type).c_str())) << type;
    EXPECT_EQ(nullptr, engine->GetTypeInfoByDecl("Qz::Collection"));
    // A second initialisation starts over with a new engine.
    ASSERT_TRUE(m_Engine.Initialize());
    EXPECT_NE(nullptr, m_Engine.GetScriptEngine().GetScriptEngine()->GetTypeInfoByDecl("Qz::Param"));
    // No root pool exists here, because neither PrepareScriptModel nor BindScriptModel has
    // followed the second Initialize.
    EXPECT_EQ(nullptr, m_Engine.GetRootPool());
}

TEST_F(CASAppScriptEngineTest, CommandsRunTheirScriptsOnceBuiltWithThisAsTheirOwner)
{
    // Twice takes its parameter by reference, so the assignment inside it writes to the model
    // object passed in: gain goes from 3 to 6.
    ASSERT_TRUE(m_Engine.AddScriptText("lib", "void Twice(Qz::Param& p) { p = p * 2; }", &m_Log));
    // With the owner mix, the text compiled is: mix = 40; string s = "mix"; print(s); followed by
    // the comment, also changed to mix.
    Zolva::Core::ICommand* set = m_Engine.CreateScriptCommand("this = 40; string s = \"this\"; print(s); // this",
                                                              "mix");
    Zolva::Core::ICommand* twice = m_Engine.CompileSnippet("Twice(this);", "gain");
    Zolva::Core::ICommand* text = m_Engine.CreateScriptCommand("this = \"done\";", "text");
    // Nothing runs before the build.
    set->Execute();
    EXPECT_EQ(0.0, m_Mix->GetValue());

    ASSERT_TRUE(m_Engine.Build(&m_Log)) << AllMessages(m_Log);
    set->Execute();
    EXPECT_EQ(40.0, m_Mix->GetValue());
    // The string literal named the owner too: print wrote "mix" to the run log.
    ASSERT_EQ(1, m_Engine.GetRunLog().GetRecordCount());
    EXPECT_STREQ("mix", m_Engine.GetRunLog().GetRecord(0).m_Text.GetString());
    m_Gain->SetValue(3.0);
    twice->Execute();
    EXPECT_EQ(6.0, m_Gain->GetValue());
    text->Execute();
    EXPECT_STREQ("done", m_Text->GetValue());
}

TEST_F(CASAppScriptEngineTest, ASnippetThatFailsLeavesItsCommandEmptyAndTheOthersBuilt)
{
    // A null owner gives the word this nothing to stand for, so the snippet fails. A null owner is
    // fine for snippets that do not use the word, such as "F();" in a later test.
    Zolva::Core::ICommand* trigger = m_Engine.CreateScriptCommand("this = 1;", nullptr);
    Zolva::Core::ICommand* empty = m_Engine.CreateScriptCommand("this = 2;", "");
    Zolva::Core::ICommand* owned = m_Engine.CreateScriptCommand("this = 3;", "gain");
    // False means that at least one snippet failed, not that nothing was built: the third command
    // still sets gain to 3. Each of the two failing snippets logs exactly one error.
    EXPECT_FALSE(m_Engine.Build(&m_Log));
    EXPECT_EQ(2, m_Log.GetMessageCount(Zolva::Core::IMessageLog::kError)) << AllMessages(m_Log);
    EXPECT_NE(std::string::npos, AllMessages(m_Log).find("Error: ")) << AllMessages(m_Log);
    EXPECT_NE(std::string::npos, AllMessages(m_Log).find(" in _LocalScript_(")) << AllMessages(m_Log);
    // The cast reaches GetScript, whose null result marks an empty command; executing such a
    // command does nothing.
    auto* triggerCommand = dynamic_cast<Zolva::AngelScriptEngine::CASCommand*>(trigger);
    ASSERT_NE(nullptr, triggerCommand);
    EXPECT_EQ(nullptr, triggerCommand->GetScript());
    trigger->Execute();
    empty->Execute();
    owned->Execute();
    EXPECT_EQ(3.0, m_Gain->GetValue());
}

// Unlike a bad snippet, an error in a shared section costs every command its script: "this = 5;"
// is valid by itself, yet gain stays 0.
TEST_F(CASAppScriptEngineTest, AFailingModuleBuildLeavesEveryCommandEmpty)
{
    // Adding a section succeeds even though its body calls an unknown function, because the text
    // is compiled only by Build.
    ASSERT_TRUE(m_Engine.AddScriptText("broken", "void f() { undefined(); }", &m_Log));
    Zolva::Core::ICommand* command = m_Engine.CreateScriptCommand("this = 5;", "gain");
    EXPECT_FALSE(m_Engine.Build(&m_Log));
    EXPECT_NE(std::string::npos, AllMessages(m_Log).find("Error: ")) << AllMessages(m_Log);
    command->Execute();
    EXPECT_EQ(0.0, m_Gain->GetValue());
}

// Build may be called repeatedly, and each call picks up commands created since the last one. The
// early Execute is lost, not queued: mix ends at 10, not 20.
TEST_F(CASAppScriptEngineTest, ACommandMadeAfterTheBuildRunsNothingUntilTheNextBuild)
{
    Zolva::Core::ICommand* first = m_Engine.CreateScriptCommand("this += 1;", "gain");
    ASSERT_TRUE(m_Engine.Build(&m_Log)) << AllMessages(m_Log);
    Zolva::Core::ICommand* late = m_Engine.CreateScriptCommand("this += 10;", "mix");
    late->Execute();
    EXPECT_EQ(0.0, m_Mix->GetValue());

    ASSERT_TRUE(m_Engine.Build(&m_Log)) << AllMessages(m_Log);
    late->Execute();
    EXPECT_EQ(10.0, m_Mix->GetValue());
    // The first command keeps the script of its own build.
    first->Execute();
    EXPECT_EQ(1.0, m_Gain->GetValue());
}

TEST_F(CASAppScriptEngineTest, AfterDisconnectTheCommandsActionsHoldRunNothing)
{
    Zolva::Core::ICommand* command = m_Engine.CreateScriptCommand("this += 1;", "gain");
    ASSERT_TRUE(m_Engine.Build(&m_Log));
    // A second set of model objects, separate from the one bound to the engine, holds the command
    // as an action. Being local, it is destroyed before the fixture's engine.
    CScriptModelObjects actions;
    actions.AddAction("run", command);
    command->Execute();
    EXPECT_EQ(1.0, m_Gain->GetValue());

    // Disconnect gives up the script engine but leaves the command objects usable, since actions
    // and listeners may still hold them. Execute then does nothing, so gain stays 1 instead of
    // reaching 2.
    m_Engine.Disconnect();
    EXPECT_EQ(nullptr, m_Engine.GetScriptEngine().GetScriptEngine());
    command->Execute();
    EXPECT_EQ(1.0, m_Gain->GetValue());
    // Building again needs a new initialisation.
    EXPECT_FALSE(m_Engine.Build(&m_Log));
    command->Execute();
    EXPECT_EQ(1.0, m_Gain->GetValue());
}

TEST_F(CASAppScriptEngineTest, ScriptExceptionsOfCommandsRunLaterGoToTheRunLog)
{
    // The divisor is a variable so that the division by zero happens when the script runs, not in
    // a constant expression at compile time.
    Zolva::Core::ICommand* command = m_Engine.CreateScriptCommand("int zero = 0; this = 1 / zero;", "mix");
    ASSERT_TRUE(m_Engine.Build(&m_Log)) << AllMessages(m_Log);
    // Emptied so that the final count of 0 proves the exception did not reach the loader's log.
    m_Log.Clear();
    m_Gain->GetValueChangedEvent().AddListener(command);
    // Changing gain from 0 to 2 fires the event, which executes the command before SetValue
    // returns.
    m_Gain->SetValue(2.0);
    m_Gain->GetValueChangedEvent().RemoveListener(command);
    ASSERT_EQ(1, m_Engine.GetRunLog().GetRecordCount()) << AllMessages(m_Engine.GetRunLog());
    EXPECT_EQ(Zolva::Core::IMessageLog::kError, m_Engine.GetRunLog().GetRecord(0).m_Type);
    // Position 0 means that the message starts with the prefix, not merely that it contains it.
    EXPECT_EQ(0u, std::string(m_Engine.GetRunLog().GetRecord(0).m_Text.GetString()).find("Exception: "))
        << AllMessages(m_Engine.GetRunLog());
    EXPECT_EQ(0, m_Log.GetRecordCount());
}

TEST_F(CASAppScriptEngineTest, LoaderCallsReachTheScriptEngine)
{
    const char* dir = std::getenv("TMPDIR");
    const std::string path = std::string(dir && *dir ? dir : "/tmp") + "/CASAppScriptEngineTest.as";
    {
        // The inner scope closes the file, and so flushes it, before AddScriptFile reads it. If
        // fopen fails, unique_ptr does not call fclose on the null pointer.
        std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "w"), &std::fclose);
        ASSERT_NE(nullptr, file);
        std::fputs("void SetFromFile() { gain = 7; }\n", file.get());
    }
    ASSERT_TRUE(m_Engine.AddScriptFile(path.c_str(), &m_Log)) << AllMessages(m_Log);
    // A missing file is reported by the return value and does not spoil the build that follows.
    EXPECT_FALSE(m_Engine.AddScriptFile((path + ".missing").c_str(), &m_Log));
    Zolva::Core::ICommand* command = m_Engine.CreateScriptCommand("SetFromFile();", nullptr);
    ASSERT_TRUE(m_Engine.Build(&m_Log)) << AllMessages(m_Log);
    command->Execute();
    EXPECT_EQ(7.0, m_Gain->GetValue());
    std::remove(path.c_str());
    for (const char* name : {"opengl", "OpenGl", "", "Other"})
        EXPECT_FALSE(m_Engine.EnableExtension(name)) << name;
    EXPECT_FALSE(m_Engine.EnableExtension(nullptr));
}

TEST(CASAppScriptEngineFactoryTest, CreatesInitialisedEnginesOrNone)
{
    CASAppScriptEngineFactory& factory = CASAppScriptEngineFactory::GetInstance();
    // Installed as the skin engine's factory when the library was loaded.
    EXPECT_EQ(&factory, Zolva::AppEngine::GetAppScriptEngineFactory());

    // The caller owns the engine that Create returns. It is already initialised, so its script
    // engine exists without a call to Initialize here.
    std::unique_ptr<Zolva::AppEngine::IAppScriptEngine> engine(factory.Create());
    ASSERT_NE(nullptr, engine);
    auto* created = dynamic_cast<CASAppScriptEngine*>(engine.get());
    ASSERT_NE(nullptr, created);
    EXPECT_NE(nullptr, created->GetScriptEngine().GetScriptEngine());
    EXPECT_EQ(nullptr, created->GetScriptEngine().GetMessageLog());
    engine->Disconnect();

    // Must come after the successful Create above. While it is in scope, script engine creation
    // fails, and the factory returns null instead of an engine that is not initialised.
    AppEngineAngelScriptTest::CScriptEngineCreationFailure failure;
    EXPECT_EQ(nullptr, factory.Create());
    CASAppScriptEngine direct(nullptr);
    EXPECT_FALSE(direct.Initialize());
}

// With capacity 4, adding "5" to a full log first drops "1" and "2". "6" then fills it again, and
// "7" drops "3" and "4", leaving three records and a dropped count of 2 + 2 = 4.
TEST(CASBoundedMessageLogTest, AFullLogDropsItsOlderHalf)
{
    CASBoundedMessageLog log(4);
    for (const char* text : {"1", "2", "3", "4", "5"})
        log.AddMessage(Zolva::Core::IMessageLog::kError, text, 0);
    EXPECT_EQ("3\n4\n5\n", AllMessages(log));
    EXPECT_EQ(2, log.GetDroppedCount());
    for (const char* text : {"6", "7"})
        log.AddMessage(Zolva::Core::IMessageLog::kInfo, text, 0);
    EXPECT_EQ("5\n6\n7\n", AllMessages(log));
    // Record 0 is now "5", which was added as an error, so types move along with their texts.
    EXPECT_EQ(Zolva::Core::IMessageLog::kError, log.GetRecord(0).m_Type);
    EXPECT_EQ(4, log.GetDroppedCount());
    log.Clear();
    EXPECT_EQ(0, log.GetRecordCount());
    EXPECT_EQ(0, log.GetDroppedCount());
    // Capacity is at least 2, so that half of a full log is at least one record.
    EXPECT_EQ(2, CASBoundedMessageLog(0).GetCapacity());
}

TEST_F(CASAppScriptEngineTest, ALaterBuildKeepsTheModuleTheBuiltCommandsUse)
{
    ASSERT_TRUE(m_Engine.AddScriptText("lib", "int g_Runs = 0; void F() { gain = 7; ++g_Runs; }", &m_Log));
    Zolva::Core::ICommand* first = m_Engine.CreateScriptCommand("F();", nullptr);
    ASSERT_TRUE(m_Engine.Build(&m_Log)) << AllMessages(m_Log);
    // Sections come before the build: building the module again would pull it from under the commands.
    EXPECT_FALSE(m_Engine.AddScriptText("late", "void G() {}", &m_Log));
    EXPECT_FALSE(m_Engine.AddScriptFile("/late.as", &m_Log));
    const std::string messages = AllMessages(m_Log);
    EXPECT_NE(std::string::npos,
              messages.find("Script section 'late' not added: the model's scripts are already built."))
        << messages;
    EXPECT_NE(std::string::npos, messages.find("Script section '/late.as' not added")) << messages;
    // One error for each refused section, which also shows that the first build logged none.
    EXPECT_EQ(2, m_Log.GetMessageCount(Zolva::Core::IMessageLog::kError));

    // Both commands share one module and its globals: first raises g_Runs to 1 and late to 2, so
    // mix becomes 2. A rebuilt or separate module would give 1.
    Zolva::Core::ICommand* late = m_Engine.CreateScriptCommand("F(); mix = g_Runs;", nullptr);
    ASSERT_TRUE(m_Engine.Build(&m_Log)) << AllMessages(m_Log);
    first->Execute();
    late->Execute();
    EXPECT_EQ(7.0, m_Gain->GetValue());
    EXPECT_EQ(2.0, m_Mix->GetValue());
    // A new initialisation takes sections again.
    ASSERT_TRUE(m_Engine.Initialize());
    EXPECT_TRUE(m_Engine.AddScriptText("again", "void G() {}", &m_Log));
}

} // namespace
