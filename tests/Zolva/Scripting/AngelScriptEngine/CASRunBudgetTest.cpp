#include "Zolva/Scripting/AngelScriptEngine/CASRunBudget.h"

#include "ScriptEngineFixture.h"

#include "Zolva/Scripting/AngelScriptEngine/CASCommand.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace {

using Zolva::AngelScriptEngine::CASCommand;
using Zolva::AngelScriptEngine::CASRunBudget;
using Zolva::AngelScriptEngine::IASScript;

// Every run here ends well within this: the time budget is a second, the other limits end a run at once.
const double kGenerousSeconds = 10.0;
const char kTimeMessage[] = "Exception: Script stopped: it ran longer than its budget of 1000 ms";

class CASRunBudgetTest : public ScriptEngineTest::CScriptEngineFixture
{
protected:
    int CountMessages(const std::string& text) const
    {
        int count = 0;
        for (const std::string& message : Messages())
            if (message.find(text) != std::string::npos)
                ++count;
        return count;
    }
    // A new module of that name holding the text, built.
    void BuildModule(const char* name, const char* text)
    {
        ASSERT_TRUE(m_Engine.StartNewModule(name, nullptr));
        ASSERT_TRUE(m_Engine.AddScriptText(name, text, nullptr));
        ASSERT_TRUE(m_Engine.BuildModule(nullptr)) << AllMessages();
    }
    // The engine still runs a good script: a loop in its own context and a command.
    void ExpectEngineStillRuns()
    {
        int sum = 0;
        ASSERT_TRUE(m_Engine.ExecuteText("int n = 0; for (int i = 0; i < 1000; ++i) n += i; return n;", &sum,
                                         AngelScript::asTYPEID_INT32, nullptr))
            << AllMessages();
        EXPECT_EQ(499500, sum);
        CASCommand command(m_Engine.CompileScript("int n = 0; for (int i = 0; i < 10; ++i) n += i;", nullptr), true,
                           nullptr);
        ASSERT_NE(nullptr, command.GetScript());
        EXPECT_TRUE(command.GetScript()->Run(nullptr)) << AllMessages();
    }
    // Runs the step and answers the seconds it took.
    static double Measure(const std::function<void()>& step)
    {
        const auto start = std::chrono::steady_clock::now();
        step();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

TEST_F(CASRunBudgetTest, ARunPastItsBudgetEndsAsAScriptExceptionAndTheEngineGoesOn)
{
    const struct
    {
        const char* name;
        const char* module;
        const char* run;
        const char* message;
    } cases[] = {
        {"loop", "int x;", "while (true) {}", kTimeMessage},
        // Calls alone, without a loop, are watched too.
        {"branching calls", "int f(int n) { if (n == 0) return 0; return f(n - 1) + f(n - 1); }", "f(60);",
         kTimeMessage},
        {"deep recursion", "int depth = 0; void f() { depth++; f(); }", "f();", "Exception: Stack overflow"},
        // The script cannot catch the stop and go on.
        {"caught", "int x;", "while (true) { try { while (true) {} } catch {} }", kTimeMessage},
        // Runs nested in a run share its budget: five stopped loops take one budget, not five.
        {"nested", "int x;", "for (int i = 0; i < 5; ++i) exec(\"while (true) {}\");", kTimeMessage},
        {"huge array", "int x;", "array<int> a(1000000000);", "Exception: Out of memory"},
        {"growing array", "int x;", "array<int> a(1); while (true) a.resize(a.length() * 2);", "Exception: Out of memory"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Log.Clear();
        BuildModule(c.name, c.module);
        std::unique_ptr<IASScript> script(m_Engine.CompileScript(c.run, nullptr));
        ASSERT_NE(nullptr, script) << AllMessages();
        bool finished = true;
        const double seconds = Measure([&] { finished = script->Run(nullptr); });
        std::printf("[ figures  ] %s: %.3f s\n", c.name, seconds);
        EXPECT_FALSE(finished);
        EXPECT_LT(seconds, kGenerousSeconds);
        EXPECT_EQ(1, CountMessages(c.message)) << AllMessages();
        ExpectEngineStillRuns();
    }
}

TEST_F(CASRunBudgetTest, ACommandACallbackAndAModuleInitialiserThatLoopAreStopped)
{
    BuildModule("callbacks", "void Loop() { while (true) {} }");
    CASCommand command(m_Engine.CompileScript("while (true) {}", nullptr), true, nullptr);
    double seconds = Measure([&] { command.Execute(); });
    std::printf("[ figures  ] looping command: %.3f s\n", seconds);
    EXPECT_LT(seconds, kGenerousSeconds);
    EXPECT_EQ(1, CountMessages(kTimeMessage)) << AllMessages();
    ExpectEngineStillRuns();

    m_Log.Clear();
    AngelScript::asIScriptFunction* loop = m_Engine.GetModule()->GetFunctionByName("Loop");
    ASSERT_NE(nullptr, loop);
    bool finished = true;
    seconds = Measure([&] { finished = m_Engine.RunCallback(loop); });
    std::printf("[ figures  ] looping callback: %.3f s\n", seconds);
    EXPECT_FALSE(finished);
    EXPECT_LT(seconds, kGenerousSeconds);
    EXPECT_EQ(1, CountMessages(kTimeMessage)) << AllMessages();
    ExpectEngineStillRuns();

    m_Log.Clear();
    ASSERT_TRUE(m_Engine.StartNewModule("initialiser", nullptr));
    ASSERT_TRUE(m_Engine.AddScriptText("initialiser", "int Loop() { while (true) {} return 0; } int x = Loop();",
                                       nullptr));
    seconds = Measure([&] { finished = m_Engine.BuildModule(nullptr); });
    std::printf("[ figures  ] looping module initialiser: %.3f s\n", seconds);
    EXPECT_FALSE(finished);
    EXPECT_LT(seconds, kGenerousSeconds);
    EXPECT_EQ(1, CountMessages(kTimeMessage)) << AllMessages();
    EXPECT_EQ(1, CountMessages("Failed to initialize global variable 'x'")) << AllMessages();
    BuildModule("good", "int y = 2;");
    ExpectEngineStillRuns();
}

TEST_F(CASRunBudgetTest, ADestructorTheGarbageCollectorRunsHasABudgetOfItsOwn)
{
    BuildModule("destructor", "class C { C@ self; ~C() { while (true) {} } }");
    ASSERT_TRUE(m_Engine.ExecuteText("C c; @c.self = c;", nullptr)) << AllMessages();
    const double seconds = Measure([&] { m_Engine.CollectGarbage(); });
    EXPECT_LT(seconds, kGenerousSeconds);
    ExpectEngineStillRuns();
}

TEST_F(CASRunBudgetTest, TheMemoryBudgetCountsWhatARunHoldsNotWhatItOnceAllocated)
{
    BuildModule("memory", "array<int> kept;");
    // Ten arrays of 40 MB one after the other: each is freed before the next.
    EXPECT_TRUE(m_Engine.ExecuteText("for (int i = 0; i < 10; ++i) { array<int> a(10000000); }", nullptr))
        << AllMessages();
    // Two of them at once pass the budget.
    EXPECT_FALSE(m_Engine.ExecuteText("array<int> a(10000000); array<int> b(10000000);", nullptr));
    EXPECT_EQ(1, CountMessages("Script array of ")) << AllMessages();
    // A new run starts with a new budget, and outside runs nothing is counted.
    EXPECT_TRUE(m_Engine.ExecuteText("kept.resize(10000000);", nullptr)) << AllMessages();
    EXPECT_EQ(nullptr, CASRunBudget::GetCurrent());
}

TEST(CASRunBudgetScopeTest, AScopeMadeInsideARunJoinsIt)
{
    EXPECT_EQ(nullptr, CASRunBudget::GetCurrent());
    {
        CASRunBudget outer;
        EXPECT_EQ(&outer, CASRunBudget::GetCurrent());
        {
            CASRunBudget inner;
            EXPECT_EQ(&outer, CASRunBudget::GetCurrent());
        }
        EXPECT_EQ(&outer, CASRunBudget::GetCurrent());
    }
    EXPECT_EQ(nullptr, CASRunBudget::GetCurrent());
}

} // namespace
