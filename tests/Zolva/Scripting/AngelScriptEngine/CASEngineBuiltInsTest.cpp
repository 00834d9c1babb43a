/*
 * Runs short scripts against what the engine offers them: eval, exec, compile, compileEval, print,
 * rand and the add-ons. The fixture builds a module with two globals before each of its tests, and
 * scripts report through those globals, a returned value or host variables. Failures and prints
 * are read from the message log, which is emptied once the setup is done. A failed inner script
 * shows up as false or a null handle, while the outer script runs on.
 */
#include "ScriptEngineFixture.h"

#include "Zolva/Core/Math/CRandomGenerator.h"

#include <cstdio>
#include <string>

namespace {

using Zolva::AngelScriptEngine::CASEngine;
using Zolva::Core::IMessageLog;

class CASEngineBuiltInsTest : public ScriptEngineTest::CScriptEngineFixture
{
protected:
    void SetUp() override
    {
        ScriptEngineTest::CScriptEngineFixture::SetUp();
        // zero has to be a variable: the compiler could reject a literal 1 / 0, while 1 / zero
        // fails only when it runs.
        ASSERT_TRUE(m_Engine.AddScriptText("globals", "int zero = 0; int counter = 0;", nullptr));
        ASSERT_TRUE(m_Engine.BuildModule(nullptr));
        m_Log.Clear();
    }
};

TEST(CASEngineExpressionTest, WrapsTextWithoutReturnIntoAnAny)
{
    const struct
    {
        const char* m_Text;
        const char* m_Body;
    } cases[] = {
        {"1+2", "return any(1+2);"},
        {"1+2;", "return any(1+2);"},   // the final ';' is dropped
        {"1+2; ", "return any(1+2; );"}, // only a final ';' is
        {"", "return any();"},
        {"return any(7);", "return any(7);"},   // unchanged
        {"returnValue()", "returnValue()"},     // "return" anywhere: unchanged
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.m_Body, CASEngine::MakeExpressionScript(c.m_Text)) << c.m_Text;
}

TEST_F(CASEngineBuiltInsTest, EvalAnswersTheExpressionInAnAnyOrANullHandle)
{
    const struct
    {
        const char* m_Text;
        bool m_Value;
        double m_Number;
    } cases[] = {
        {"2*3", true, 6},
        {"1+2", true, 3},
        {"1+2;", true, 3},
        {"0.5 * 3", true, 1.5},
        {"return any(40 + 2);", true, 42},
        {"zero + 5", true, 5},        // sees the module's globals
        {"1+2; ", false, 0},          // the kept ';' breaks the expression
        {"returnValue()", false, 0}, // no wrapper, and the body returns no any
        {"1 +", false, 0},
    };
    for (const auto& c : cases)
    {
        double number = -1;
        EXPECT_EQ(c.m_Value, Eval(c.m_Text, number)) << c.m_Text;
        if (c.m_Value)
        {
            EXPECT_EQ(c.m_Number, number) << c.m_Text;
        }
    }
    // Only the failing compilations left errors: compiler errors, no exception.
    const std::vector<std::string> errors = Messages(IMessageLog::kError);
    // Three rows fail, and each leaves at least one compiler error; a runtime exception would
    // start with another prefix.
    EXPECT_GE(errors.size(), 3u) << AllMessages();
    for (const std::string& error : errors)
        EXPECT_EQ(0u, error.find("Error: ")) << error;
}

TEST_F(CASEngineBuiltInsTest, EvalOfADivisionByZeroLogsTheExceptionAndTheEngineStaysUsable)
{
    double number = 0;
    EXPECT_FALSE(Eval("1 / zero", number));
    const std::vector<std::string> errors = Messages(IMessageLog::kError);
    ASSERT_EQ(1u, errors.size()) << AllMessages();
    EXPECT_EQ(0u, errors[0].find("Exception: ")) << errors[0];
    // The evaluated text is compiled as a section named _LocalScript_, and its position in
    // brackets closes the message.
    EXPECT_NE(std::string::npos, errors[0].find(" in _LocalScript_(")) << errors[0];
    EXPECT_EQ(')', errors[0].back());

    // The outer script went on after the failed eval.
    bool answer = false;
    // 1 / zero fails inside eval only: a becomes null, counter is still set to 7, and the outer
    // run succeeds.
    EXPECT_TRUE(m_Engine.ExecuteText(R"(any@ a = eval("1 / zero"); counter = 7; return a is null && counter == 7;)",
                                     &answer, AngelScript::asTYPEID_BOOL, nullptr));
    EXPECT_TRUE(answer);
    EXPECT_EQ(2u, Messages(IMessageLog::kError).size()) << AllMessages();
    EXPECT_TRUE(Eval("2*3", number));
    EXPECT_EQ(6, number);
}

// Each row is an outer script whose bool answer tells whether the inner text ran and what it did
// to counter. The outer run itself has to succeed in every row, even where the inner text does not
// compile or divides by zero.
TEST_F(CASEngineBuiltInsTest, ExecCompileAndCompileEvalRunTextAndBytecode)
{
    const struct
    {
        const char* m_Statements;
        bool m_Answer;
    } cases[] = {
        {R"(return exec("counter = 1;") && counter == 1;)", true},
        {R"(return exec("counter = ;");)", false},
        {R"(return exec("int d = 1 / zero;");)", false},
        {R"(return exec(compileEval("counter = 2")) && counter == 2;)", true}, // the value is dropped
        {R"(return exec(compile("counter += 1;")) && counter == 1;)", true},
        {R"(return compile("counter = ;") is null;)", true},
        {R"(return compileEval("1 +") is null;)", true},
        {R"(return eval(compile("counter = 5;")) is null;)", true}, // returns nothing, so no any
        {R"(return eval(compileEval("6 * 7")) !is null;)", true},
        {R"(bytecode@ b = compile("counter += 10;"); exec(b); exec(b); return counter == 20;)", true},
        {R"(return exec("exec('counter = 3;');") && counter == 3;)", false}, // '...' is a character
        {R"(return exec("exec(\"counter = 3;\");") && counter == 3;)", true},  // nested twice
    };
    for (const auto& c : cases)
    {
        // Starting from the opposite answer makes a run that writes no result fail the check.
        bool answer = !c.m_Answer;
        // The rows share one module, so counter goes back to 0 before each; otherwise the rows
        // with += would depend on those before them.
        ASSERT_TRUE(m_Engine.ExecuteText("counter = 0;", nullptr));
        EXPECT_TRUE(m_Engine.ExecuteText(c.m_Statements, &answer, AngelScript::asTYPEID_BOOL, nullptr))
            << c.m_Statements << "\n" << AllMessages();
        EXPECT_EQ(c.m_Answer, answer) << c.m_Statements;
    }
}

TEST_F(CASEngineBuiltInsTest, EvalOfCompileEvalBytecodeAnswersItsValue)
{
    // Unlike compile, compileEval keeps the value of its expression, so running the bytecode later
    // still yields 42 in an any.
    AngelScript::CScriptAny* value = RunForAny(R"(bytecode@ b = compileEval("6 * 7"); return eval(b);)");
    ASSERT_NE(nullptr, value) << AllMessages();
    AngelScript::asINT64 number = 0;
    EXPECT_TRUE(value->Retrieve(number));
    EXPECT_EQ(42, number);
    value->Release();
}

TEST_F(CASEngineBuiltInsTest, BytecodeAndValuesKeptByTheModuleAreReleasedWithTheEngine)
{
    ASSERT_TRUE(m_Engine.StartNewModule("kept", nullptr));
    ASSERT_TRUE(m_Engine.AddScriptText("kept", "bytecode@ keptCode; any@ keptValue; int runs = 0;", nullptr));
    ASSERT_TRUE(m_Engine.BuildModule(nullptr));
    // The first run calls keptCode once and the next run calls it again, so runs ends at 2. The
    // second call also shows that bytecode outlives the run that compiled it.
    const char* const keep = R"(@keptCode = compile("runs += 1;"); @keptValue = eval("1 + 1"); exec(keptCode);)";
    ASSERT_TRUE(m_Engine.ExecuteText(keep, nullptr))
        << AllMessages();
    int runs = 0;
    ASSERT_TRUE(m_Engine.ExecuteText("exec(keptCode); return runs;", &runs, AngelScript::asTYPEID_INT32, nullptr));
    EXPECT_EQ(2, runs);
    // The sanitizer build reports what is left or released twice.
    m_Engine.Shutdown();
    EXPECT_TRUE(m_Engine.Initialize(nullptr));
}

TEST_F(CASEngineBuiltInsTest, BytecodeIsNotCreatedByScripts)
{
    EXPECT_FALSE(m_Engine.ExecuteText("bytecode b;", nullptr));
    EXPECT_FALSE(Messages(IMessageLog::kError).empty()) << AllMessages();
}

TEST_F(CASEngineBuiltInsTest, PrintAddsAnInfoMessageOrWritesToStandardOutput)
{
    EXPECT_TRUE(m_Engine.ExecuteText(R"(print("");)", nullptr));
    ASSERT_EQ(1, m_Log.GetRecordCount());
    EXPECT_EQ(IMessageLog::kInfo, m_Log.GetRecord(0).m_Type);
    EXPECT_EQ(0, m_Log.GetRecord(0).m_Level);
    EXPECT_STREQ("", m_Log.GetRecord(0).m_Text.GetString());
    // The %s has to come out unchanged: used as a format string, the text would ask for arguments
    // that do not exist.
    EXPECT_TRUE(m_Engine.ExecuteText("print(\"a %s b\\n\");", nullptr));
    ASSERT_EQ(2, m_Log.GetRecordCount());
    EXPECT_STREQ("a %s b\n", m_Log.GetRecord(1).m_Text.GetString());

    // Without a log, print falls back to standard output and adds no line break, so x %d and y
    // come out as x %dy.
    m_Engine.SetMessageLog(nullptr);
    ::testing::internal::CaptureStdout();
    EXPECT_TRUE(m_Engine.ExecuteText(R"(print("");)", nullptr));
    // Flushed so that text still in the C buffer lands in the capture.
    std::fflush(stdout);
    EXPECT_EQ("", ::testing::internal::GetCapturedStdout());
    ::testing::internal::CaptureStdout();
    EXPECT_TRUE(m_Engine.ExecuteText("print(\"x %d\"); print(\"y\");", nullptr));
    std::fflush(stdout);
    EXPECT_EQ("x %dy", ::testing::internal::GetCapturedStdout());
    EXPECT_EQ(2, m_Log.GetRecordCount());
}

TEST_F(CASEngineBuiltInsTest, RandDrawsFromTheEnginesGenerator)
{
    // A default generator draws the same sequence as the engine's, so the values can be compared
    // exactly. The order of the draws matters: the first is for rand(), which ranges from 0 to 1,
    // the second for rand(5, 6).
    Zolva::Math::CRandomGenerator reference;
    const double first = reference.NextDouble(0, 1);
    const double second = reference.NextDouble(5, 6);
    double values[2] = {-1, -1};
    ASSERT_TRUE(m_Engine.AddGlobalProperty("double first", &values[0], nullptr));
    ASSERT_TRUE(m_Engine.AddGlobalProperty("double second", &values[1], nullptr));
    ASSERT_TRUE(m_Engine.ExecuteText("first = rand(); second = rand(5, 6);", nullptr)) << AllMessages();
    EXPECT_EQ(first, values[0]);
    EXPECT_EQ(second, values[1]);
    EXPECT_GE(values[1], 5.0);
    EXPECT_LE(values[1], 6.0);
}

TEST_F(CASEngineBuiltInsTest, AddOnsAreRegistered)
{
    // s is sqrt(16.0) + numbers[1] = 4 + 2 = 6, and the split parts joined with - give a-b-c. 'x'
    // equals 120 because character literals are on.
    const char* const statements =
        R"(dictionary d; d.set("a", 1); array<string>@ parts = "a,b,c".split(","); int[] numbers = {1, 2};
           ref@ r = parts; any a(1); double s = sqrt(16.0) + numbers[1]; string j = join(parts, "-");
           return s == 6 && j == "a-b-c" && d.exists("a") && r !is null && 'x' == 120;)";
    bool answer = false;
    EXPECT_TRUE(m_Engine.ExecuteText(statements, &answer, AngelScript::asTYPEID_BOOL, nullptr)) << AllMessages();
    EXPECT_TRUE(answer);
}

} // namespace
