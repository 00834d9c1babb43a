/*
 * Exercises compiled scripts and commands against a live AngelScript engine: results, exceptions,
 * compile errors and runs nested in a running script. Tests compile a text, run it and compare the
 * result with the script globals counter and inner or with the message log. For nesting, a test
 * points gCommand at a local command, and its outer script calls runCommand(), which executes that
 * command before the outer script goes on.
 */
#include "ScriptEngineFixture.h"

#include "Zolva/Scripting/AngelScriptEngine/CASCommand.h"

#include <memory>
#include <string>

namespace {

using Zolva::AngelScriptEngine::CASCommand;
using Zolva::AngelScriptEngine::CASEngine;
using Zolva::AngelScriptEngine::IASScript;
using Zolva::Core::IMessageLog;

// Scripts of the engine call "void runCommand()", which executes the command the test set (from inside the
// running script, so the command's script nests in that script's context).
class CASScriptTest : public ScriptEngineTest::CScriptEngineFixture
{
protected:
    void SetUp() override
    {
        // The base must come first: the registrations below need its engine. The module is built
        // before a test compiles anything, so counter and inner exist for its scripts.
        ScriptEngineTest::CScriptEngineFixture::SetUp();
        ASSERT_GE(m_Engine.GetScriptEngine()->RegisterGlobalFunction(
                      "void runCommand()", AngelScript::asFunctionPtr(RunCommand), AngelScript::asCALL_CDECL),
                  0);
        ASSERT_TRUE(m_Engine.AddScriptText("globals", "int counter = 0; int inner = 0;", nullptr));
        ASSERT_TRUE(m_Engine.BuildModule(nullptr));
        ASSERT_TRUE(m_Engine.AddGlobalProperty("bool commandAnswer", &m_CommandAnswer, nullptr));
    }
    // The commands are locals of the test bodies, so the pointer must not outlive the test that
    // set it.
    void TearDown() override { gCommand = nullptr; }

    // Registered as a plain cdecl function, it has no fixture object and reaches the command
    // through the static pointer. Without a command the call does nothing.
    static void RunCommand()
    {
        if (gCommand)
            gCommand->Execute();
    }

    // Type id 0 stands for void. The caller owns the script. A failed compile is recorded with the
    // log, but the helper still returns null, so tests assert the pointer before using it.
    std::unique_ptr<IASScript> Compile(const char* text, int typeId = 0)
    {
        std::unique_ptr<IASScript> script(m_Engine.CompileScript(text, typeId, nullptr));
        EXPECT_NE(nullptr, script) << text << "\n" << AllMessages();
        return script;
    }

    static CASCommand* gCommand;
    bool m_CommandAnswer = false;
};

CASCommand* CASScriptTest::gCommand = nullptr;

TEST_F(CASScriptTest, RunWithResultCopiesOnlyAMatchingReturnType)
{
    std::unique_ptr<IASScript> script = Compile("return 40 + 2;", AngelScript::asTYPEID_INT32);
    ASSERT_NE(nullptr, script);
    int result = 0;
    EXPECT_TRUE(script->RunWithResult(&result, AngelScript::asTYPEID_INT32, nullptr));
    EXPECT_EQ(42, result);
    // With the matching type the receiver may be null: the script runs and its result is dropped.
    EXPECT_TRUE(script->RunWithResult(nullptr, AngelScript::asTYPEID_INT32, nullptr));
    EXPECT_TRUE(script->Run(nullptr));

    double untouched = 1.5;
    // A type mismatch fails the run and leaves the receiver as it was; int is not converted to
    // double.
    EXPECT_FALSE(script->RunWithResult(&untouched, AngelScript::asTYPEID_DOUBLE, nullptr));
    EXPECT_EQ(1.5, untouched);
    EXPECT_FALSE(script->RunWithResult(nullptr, 0, nullptr));
}

TEST_F(CASScriptTest, ResultsOfObjectAndHandleTypesAreCopiedForTheReceiver)
{
    // The string type is registered with the engine, so its id has to be looked up at run time.
    const int stringTypeId = m_Engine.GetScriptEngine()->GetTypeIdByDecl("string");
    std::unique_ptr<IASScript> text = Compile(R"(return "abc" + counter;)", stringTypeId);
    ASSERT_NE(nullptr, text);
    std::string value = "old";
    EXPECT_TRUE(text->RunWithResult(&value, stringTypeId, nullptr));
    EXPECT_EQ("abc0", value);

    std::unique_ptr<IASScript> handle = Compile("return any(counter + 9);", m_Engine.GetAnyTypeId());
    ASSERT_NE(nullptr, handle);
    // For a handle type the receiver is a pointer variable, which the run fills.
    AngelScript::CScriptAny* any = nullptr;
    EXPECT_TRUE(handle->RunWithResult(&any, m_Engine.GetAnyTypeId(), nullptr));
    ASSERT_NE(nullptr, any);
    AngelScript::asINT64 number = 0;
    EXPECT_TRUE(any->Retrieve(number));
    EXPECT_EQ(9, number);
    // The receiver owns one reference (the garbage collector keeps its own until it collects).
    any->Release();
    // A context can hold on to the object it returned until it is used again, so another script
    // runs before the collection.
    EXPECT_TRUE(m_Engine.ExecuteText("counter = 0;", nullptr));
    m_Engine.CollectGarbage();
    AngelScript::asUINT gcObjects = 1;
    m_Engine.GetScriptEngine()->GetGCStatistics(&gcObjects);
    EXPECT_EQ(0u, gcObjects);
}

TEST_F(CASScriptTest, AScriptExceptionFailsTheRunAndGoesToTheRunsLog)
{
    // The divisor is a variable, so the script compiles and fails only when it runs.
    std::unique_ptr<IASScript> script = Compile("int zero = 0; counter = 1 / zero;");
    ASSERT_NE(nullptr, script);
    Zolva::CoreUtilities::CMemMessageLog other;
    EXPECT_FALSE(script->Run(&other));
    ASSERT_EQ(1, other.GetRecordCount());
    EXPECT_EQ(0, std::string(other.GetRecord(0).m_Text.GetString()).find("Exception: "));
    EXPECT_EQ(0, m_Log.GetRecordCount());
    // Without a log of its own, the run reports to the engine's log.
    EXPECT_FALSE(script->Run(nullptr));
    EXPECT_EQ(1u, Messages(IMessageLog::kError).size());
}

TEST_F(CASScriptTest, CompileScriptReportsErrorsAndAnswersNull)
{
    EXPECT_EQ(nullptr, m_Engine.CompileScript("counter = ;", nullptr));
    EXPECT_FALSE(Messages(IMessageLog::kError).empty());
    EXPECT_EQ(nullptr, m_Engine.CompileScript("return 1;", nullptr)); // a void function returns nothing
    EXPECT_EQ(nullptr, m_Engine.CompileScript(nullptr, nullptr));
}

TEST_F(CASScriptTest, ACommandRunFromARunningScriptLeavesTheOuterScriptIntact)
{
    CASCommand command(m_Engine.CompileScript("inner = counter * 10; counter = 100;", nullptr), true, nullptr);
    ASSERT_NE(nullptr, command.GetScript());
    gCommand = &command;
    int result = 0;
    // The outer script's locals, its position and its return value survive the nested run.
    ASSERT_TRUE(m_Engine.ExecuteText("int local = 7; counter = 3; runCommand(); return local * 1000 + counter + inner;",
                                     &result, AngelScript::asTYPEID_INT32, nullptr))
        << AllMessages();
    // The nested script sees counter as 3, sets inner to 30 and counter to 100; local is still 7,
    // which gives 7130.
    EXPECT_EQ(7000 + 100 + 30, result);

    // A nested run that raises an exception: logged, and the outer script goes on.
    command.SetScript(m_Engine.CompileScript("int zero = 0; inner = 1 / zero;", nullptr), true);
    ASSERT_TRUE(m_Engine.ExecuteText("int local = 8; runCommand(); return local;", &result,
                                     AngelScript::asTYPEID_INT32, nullptr));
    EXPECT_EQ(8, result);
    EXPECT_EQ(1u, Messages(IMessageLog::kError).size()) << AllMessages();
}

TEST_F(CASScriptTest, ACommandWhoseFunctionCannotBePreparedLeavesTheOuterScriptIntact)
{
    // A function of another engine cannot be prepared in this engine's context.
    CASEngine other;
    ASSERT_TRUE(other.Initialize(nullptr));
    std::unique_ptr<IASScript> foreign(other.CompileScript("int a = 1;", nullptr));
    ASSERT_NE(nullptr, foreign);
    auto* function = dynamic_cast<CASEngine::CASScript*>(foreign.get())->GetFunction();
    // Two script objects now hold the function, so the second gets its own reference. The locals
    // are destroyed in reverse order, both scripts before the engine that compiled them.
    function->AddRef();
    CASCommand command(new CASEngine::CASScript(function, &m_Engine), true, nullptr);
    gCommand = &command;
    int result = 0;
    ASSERT_TRUE(m_Engine.ExecuteText("int local = 9; counter = 4; runCommand(); return local * 10 + counter;",
                                     &result, AngelScript::asTYPEID_INT32, nullptr))
        << AllMessages();
    // 9 * 10 + 4: the refused command changed neither the local nor counter.
    EXPECT_EQ(94, result);
    EXPECT_FALSE(command.GetScript()->Run(nullptr));
}

TEST_F(CASScriptTest, ScriptsRunOneAfterAnotherInTheEnginesContext)
{
    // Compiled once and run repeatedly: counter is a module global and keeps its value between
    // runs.
    std::unique_ptr<IASScript> increment = Compile("counter += 1;");
    ASSERT_NE(nullptr, increment);
    for (int i = 0; i < 100; ++i)
        ASSERT_TRUE(increment->Run(nullptr));
    int result = 0;
    EXPECT_TRUE(m_Engine.ExecuteText("return counter;", &result, AngelScript::asTYPEID_INT32, nullptr));
    EXPECT_EQ(100, result);
}

} // namespace
