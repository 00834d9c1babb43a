#include "Zolva/Scripting/AngelScriptEngine/CASRunBudget.h"

#include "ScriptEngineFixture.h"

#include "Support/PeakMemory.h"
#include "Support/Sanitizers.h"
#include "Support/TemporaryFolder.h"

#include "Zolva/Scripting/AngelScriptEngine/CASCommand.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace {

using Zolva::AngelScriptEngine::CASCommand;
using Zolva::AngelScriptEngine::CASRunBudget;
using Zolva::AngelScriptEngine::CASScriptAccount;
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

// Hostile native calls: each row ends as a script exception with its message, in about the run's second at most
// and far below the memory an unbounded call takes (these shapes took 12 to 90 s and 3 to 8 GB unbounded).
// The bounds hold in the sanitizer build on a loaded machine, whose allocator keeps freed memory for a while.
TEST_F(CASRunBudgetTest, ANativeCallEndsWithinTheRunsTimeAndMemoryWhateverItsArguments)
{
    const double kRowSeconds = 5.0;
    const long kRowMiB = 768;
    // A text of 2^n bytes.
    const char* kTexts = "string Text(int n, const string &in c = \"x\") { string s = c; for (int i = 0; i < n; ++i) s += s; return s; }"
                         "class Node { Node@ next; }";
    const char* kOutOfMemory = "Out of memory";
    // Rows that may reach either bound first, as the machine's speed decides (the release figures show which). Every
    // row's work is one that only a bound can end, whatever the machine's speed.
    const char* kEitherBound = "Exception: ";
    const struct
    {
        const char* name;
        const char* run;
        const char* message;
    } rows[] = {
        {"split with an empty delimiter", "array<string>@ a = \"abc\".split(\"\");",
         "Exception: split: the delimiter is empty"},
        {"31 string doublings", "string s = \"x\"; for (int i = 0; i < 31; ++i) s += s;", kEitherBound},
        {"substr on a 16 MiB text until stopped", "string s = Text(24); while (true) { string t = s.substr(1); }",
         kEitherBound},
        {"a dictionary of 16 MiB strings", "string s = Text(24); dictionary d; for (int i = 0; i < 100; ++i) d.set(\"k\" + i, s);",
         kEitherBound},
        {"an array<string> of 16 MiB strings", "string s = Text(24); array<string> a; for (int i = 0; i < 100; ++i) a.insertLast(s);",
         kEitherBound},
        {"an array<string> of 16 MiB strings made at once", "array<string> a(16, Text(24));", kOutOfMemory},
        {"join with a 1 MiB delimiter", "array<string> a(100000); string j = join(a, Text(20));", kOutOfMemory},
        {"string += in a loop", "string s; string k = Text(10); while (true) s += k;", kEitherBound},
        {"findFirst with a long pattern", "string t = Text(23); string p = Text(22) + \"y\"; int n = 0; while (true) n += t.findFirst(p);",
         kEitherBound},
        {"findLast with a long pattern", "string t = Text(22); string p = \"y\" + Text(20); int n = 0; while (true) n += t.findLast(p);",
         kEitherBound},
        {"findFirstOf with a long set", "string t = Text(23); string p = Text(20) + \"y\"; int n = 0; while (true) n += t.findFirstOf(p);",
         kEitherBound},
        {"any holding big strings", "string s = Text(22); array<any@> a; for (int i = 0; i < 100; ++i) a.insertLast(any(s));",
         kEitherBound},
        {"insertAt of an array of strings into itself", "array<string> a = {Text(16)}; for (int i = 0; i < 40; ++i) a.insertAt(0, a);",
         kEitherBound},
        {"resize of an array of strings", "array<string> a(1, Text(16)); a.resize(100000000);", kOutOfMemory},
        {"copies of a big dictionary",
         "dictionary d; for (int i = 0; i < 2000; ++i) d.set(formatInt(i, \"0\", 10000), i); array<dictionary@> c; "
         "for (int i = 0; i < 1000; ++i) { dictionary e = d; c.insertLast(e); }",
         kEitherBound},
        {"dictionaries keyed by a big string", "string k = Text(22); array<dictionary@> c; for (int i = 0; i < 100; ++i) { dictionary e; e.set(k, 1); c.insertLast(e); }",
         kEitherBound},
        {"getKeys of a big dictionary", "dictionary d; for (int i = 0; i < 10000; ++i) d[formatInt(i, \"0\", 2000)] = i; array<array<string>@> k; for (int i = 0; i < 1000; ++i) k.insertLast(d.getKeys());",
         kEitherBound},
        {"formatInt with a huge width", "string s = formatInt(1, \"\", 4000000000);", kOutOfMemory},
        {"formatFloat with a huge precision", "string s = formatFloat(1e308, \"\", 0, 400000000);", kOutOfMemory},
        {"parseFloat of a long number", "string s = Text(23, \"1\"); double x = 0; while (true) x += parseFloat(s);",
         kEitherBound},
        {"string comparisons of long texts", "string a = Text(23); string b = Text(23); int n = 0; while (true) if (a == b) ++n;",
         kEitherBound},
        {"print of a long text in a loop", "string s = Text(22); while (true) print(s);", kEitherBound},
        {"exec of a long text", "string s = Text(20); exec(s);", "Exception: Script text of"},
        {"sortAsc of 16 M numbers", "array<int> a(16000000); a.sortAsc();",
         "Exception: sortAsc: the array is too long to sort in the time left"},
        {"sortAsc of 100,000 numbers out of order",
         "array<int> a(100000); for (uint i = 0; i < a.length(); ++i) a[i] = 100000 - i; a.sortAsc();",
         "Exception: sortAsc: the array is too long to sort in the time left"},
        {"sorts of 20,000 numbers in a loop",
         "array<int> a(20000); while (true) { for (uint i = 0; i < a.length(); ++i) a[i] = -i; a.sortAsc(0, 7000); }",
         kEitherBound},
        {"sortDesc of 8 M doubles from an index", "array<double> a(8000000); a.sortDesc(1, 7999999);",
         "Exception: sortDesc: the array is too long to sort in the time left"},
        {"sort of 4 M handles with a script comparison",
         "array<Node@> a(4000000); a.sort(function(x, y) { return x is null && y !is null; });",
         "Exception: sort: the array is too long to sort in the time left"},
        {"find in 16 M numbers in a loop", "array<int> a(16000000); int n = 0; while (true) n += a.find(1);",
         kEitherBound},
        {"reverse of 16 M numbers in a loop", "array<int> a(16000000); while (true) a.reverse();",
         kEitherBound},
        {"opEquals of 8 M numbers in a loop",
         "array<int> a(8000000); array<int> b(8000000); int n = 0; while (true) if (a == b) ++n;",
         kEitherBound},
        {"removeRange at the start of 16 M numbers in a loop",
         "array<int> a(16000000); int i = 0; while (true) { a.removeRange(0, 1); a.insertLast(i++); }", kEitherBound},
        {"2 M script objects made at once", "array<Node> a(2000000);", kOutOfMemory},
        {"2 M arrays made at once", "array<array<int>> a(2000000);", kOutOfMemory},
        {"resize to 2 M script objects", "array<Node> a; a.resize(2000000);", kOutOfMemory},
        {"insertAt of an array of script objects into itself",
         "array<Node> a(100000); for (int i = 0; i < 40; ++i) a.insertAt(0, a);", kEitherBound},
        {"script objects", "array<Node@> a; while (true) a.insertLast(Node());", kEitherBound},
    };
    BuildModule("texts", kTexts);
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        m_Log.Clear();
        std::unique_ptr<IASScript> script(m_Engine.CompileScript(row.run, nullptr));
        ASSERT_NE(nullptr, script) << AllMessages();
        bool finished = true;
        double seconds = 0;
        long mib = 0;
        {
            ZolvaTest::CPeakMemory peak;
            seconds = Measure([&] { finished = script->Run(nullptr); });
            mib = peak.GetPeakMiB();
        }
        m_Engine.CollectGarbage();
        std::printf("[ figures  ] %s: %.3f s, %ld MiB\n", row.name, seconds, mib);
        EXPECT_FALSE(finished);
        EXPECT_LT(seconds, kRowSeconds);
        EXPECT_LT(mib, kRowMiB);
        EXPECT_LE(1, CountMessages(row.message)) << AllMessages();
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

// A full collection the owner asks for runs every destructor due in one budget: twenty looping destructors in
// garbage cost about a second together, not a second each.
TEST_F(CASRunBudgetTest, TheDestructorsOfOneFullCollectionShareOneBudget)
{
    BuildModule("destructors", "class C { C@ self; ~C() { while (true) {} } }");
    ASSERT_TRUE(m_Engine.ExecuteText("for (int i = 0; i < 20; ++i) { C c; @c.self = c; }", nullptr))
        << AllMessages();
    const double seconds = Measure([&] { m_Engine.CollectGarbage(); });
    std::printf("[ figures  ] a full collection of twenty looping destructors: %.3f s\n", seconds);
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

// What global variables keep adds up from run to run, each run within its own bound: the scripts of the process
// are refused further objects well before the engine's bound on references to one type.
TEST_F(CASRunBudgetTest, WhatRunsKeepAcrossRunsIsBounded)
{
    BuildModule("kept", "class Node { int v; } array<array<Node>@> kept;\n"
                        "void Add(uint n) { kept.insertLast(array<Node>(n)); }");
    const std::size_t before = CASRunBudget::GetLiveAllocations();
    bool refused = false;
    double seconds = 0;
    long mib = 0;
    {
        ZolvaTest::CPeakMemory peak;
        seconds = Measure([&] {
            for (int run = 0; run < 40 && !refused; ++run)
                refused = !m_Engine.ExecuteText("Add(100000);", nullptr);
        });
        mib = peak.GetPeakMiB();
    }
    std::printf("[ figures  ] objects kept across runs: %.3f s, %ld MiB\n", seconds, mib);
    EXPECT_TRUE(refused);
    EXPECT_EQ(1, CountMessages("500000 objects and arrays")) << AllMessages();
    // The last run may pass the bound by what one call makes within the run's memory.
    EXPECT_GE(CASRunBudget::kLiveAllocationLimit + CASRunBudget::kMemoryLimitBytes / 256,
              CASRunBudget::GetLiveAllocations());
    EXPECT_LT(seconds, 30.0);
    EXPECT_LT(mib, 1024);
    // Once the module lets them go, runs make objects again.
    ASSERT_TRUE(m_Engine.ExecuteText("kept.resize(0);", nullptr)) << AllMessages();
    m_Engine.CollectGarbage();
    EXPECT_GT(before + 1000, CASRunBudget::GetLiveAllocations());
    ASSERT_TRUE(m_Engine.ExecuteText("Add(1000);", nullptr)) << AllMessages();
    ExpectEngineStillRuns();
}

// What an engine leaves behind when it goes: its destructors share one budget, and whatever they did or however
// much garbage piled up, the engine shuts down in about that budget; the objects left are freed without their
// destructors. Unbounded, a looping destructor hung the host at exit and a chain of 80,000 objects took 37 s.
TEST_F(CASRunBudgetTest, ShuttingDownTakesOneBudgetWhateverTheDestructorsAndTheGarbage)
{
    // A chain as long as one run may make (as many as a sanitizer build makes in its second).
    const std::string chain = ZOLVA_TEST_ADDRESS_SANITIZER ? "80000" : "200000";
    // Chains through containers: shorter, the containers' own release is slower in the sanitizer build.
    const std::string containerChain = ZOLVA_TEST_ADDRESS_SANITIZER ? "2000" : "20000";
    const double kTeardownSeconds = ZOLVA_TEST_ADDRESS_SANITIZER ? 6.0 : 2.0;
    const struct
    {
        const char* name;
        std::string module;
        std::string run;
        // A text the destructors print when they run at shutdown ("": none expected).
        const char* printed;
    } rows[] = {
        {"a destructor that behaves", "class D { ~D() { print(\"gone\"); } } D g;", "", "gone"},
        {"a global whose destructor never ends", "class D { ~D() { while (true) {} } } D g;", "", ""},
        {"30 looping destructors in garbage cycles", "class D { D@ self; ~D() { while (true) {} } }",
         "for (int i = 0; i < 30; ++i) { D d; @d.self = d; }", ""},
        {"a chain of linked objects held by a global", "class N { N@ next; } N@ head;",
         "for (int i = 0; i < " + chain + "; ++i) { N n; @n.next = head; @head = n; }", ""},
        {"a chain of linked objects as garbage", "class N { N@ next; } N@ head;",
         "for (int i = 0; i < " + chain + "; ++i) { N n; @n.next = head; @head = n; } @head.next.next = head;", ""},
        {"a chain through arrays", "class N { array<N@> next; } N@ head;",
         "for (int i = 0; i < " + containerChain + "; ++i) { N n; n.next.insertLast(head); @head = n; }", ""},
        {"a chain through dictionaries", "class N { dictionary next; } N@ head;",
         "for (int i = 0; i < " + containerChain + "; ++i) { N n; n.next.set(\"n\", @head); @head = n; }", ""},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(m_Engine.Initialize(&m_Log));
        m_Log.Clear();
        BuildModule(row.name, row.module.c_str());
        if (!row.run.empty())
        {
            ASSERT_TRUE(m_Engine.ExecuteText(row.run.c_str(), nullptr)) << AllMessages();
        }
        double seconds = 0;
        long mib = 0;
        {
            ZolvaTest::CPeakMemory peak;
            seconds = Measure([&] { m_Engine.Shutdown(); });
            mib = peak.GetPeakMiB();
        }
        std::printf("[ figures  ] shutdown after %s: %.3f s, %ld MiB\n", row.name, seconds, mib);
        EXPECT_LT(seconds, kTeardownSeconds);
        if (row.printed[0])
        {
            EXPECT_EQ(1, CountMessages(row.printed)) << AllMessages();
        }
    }
    ASSERT_TRUE(m_Engine.Initialize(&m_Log));
    ExpectEngineStillRuns();
}

// Garbage goes during the engine's life: a bounded step of the collector follows each run that made objects.
TEST_F(CASRunBudgetTest, GarbageIsCollectedAfterRunsWithoutBeingAsked)
{
    BuildModule("garbage", "class C { C@ self; } void Make() { for (int i = 0; i < 100; ++i) { C c; @c.self = c; } }");
    for (int run = 0; run < 50; ++run)
        ASSERT_TRUE(m_Engine.ExecuteText("Make();", nullptr)) << AllMessages();
    AngelScript::asUINT held = 0;
    m_Engine.GetScriptEngine()->GetGCStatistics(&held);
    // 5,000 cycles were made; the steps after the runs collected most of them.
    EXPECT_LT(held, 2500u);
}

// What runs keep in global variables or as garbage adds up in bytes as well: an engine's scripts keep at most
// kKeptBytesLimit across runs. Unbounded, 100 runs keeping 60 MB each took 5.9 GB.
TEST_F(CASRunBudgetTest, WhatRunsKeepIsBoundedInBytesPerEngine)
{
    const struct
    {
        const char* name;
        const char* module;
        // What one run keeps, and the runs tried.
        std::size_t bytes;
        int runs;
        // Garbage is collected after the runs: nothing piles up, and no run is refused.
        bool garbage;
    } rows[] = {
        {"a 60 MB array kept by each run in a global",
         "array<array<uint8>@> kept; void Keep() { kept.insertLast(array<uint8>(60000000)); }", 60000000, 100, false},
        {"a 30 MB string kept by each run in a global",
         "array<string> kept; void Keep() { string s; s.resize(30000000); kept.insertLast(s); }", 30000000, 100, false},
        {"a 60 MB array kept by each run as garbage",
         "class G { G@ self; array<uint8> a(60000000); } array<int> kept; void Keep() { G g; @g.self = g; }", 60000000,
         10, true},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(m_Engine.Initialize(&m_Log));
        m_Log.Clear();
        BuildModule(row.name, row.module);
        int runs = 0;
        bool refused = false;
        double seconds = 0;
        long mib = 0;
        {
            ZolvaTest::CPeakMemory peak;
            seconds = Measure([&] {
                for (; runs < row.runs && !refused; ++runs)
                    refused = !m_Engine.ExecuteText("Keep();", nullptr);
            });
            mib = peak.GetPeakMiB();
        }
        std::printf("[ figures  ] %s: %d runs, %.3f s, %ld MiB\n", row.name, runs, seconds, mib);
        EXPECT_NE(row.garbage, refused);
        EXPECT_GE(row.garbage ? row.runs : 1 + int(CASScriptAccount::kKeptBytesLimit / row.bytes), runs);
        EXPECT_EQ(row.garbage ? 0 : 1, CountMessages("MiB across runs")) << AllMessages();
        EXPECT_GE(static_cast<long long>(CASScriptAccount::kKeptBytesLimit), m_Engine.GetAccount().GetKeptBytes());
        EXPECT_LT(mib, 640);
        // Once the module lets them go, runs keep memory again.
        ASSERT_TRUE(m_Engine.ExecuteText("kept.resize(0);", nullptr)) << AllMessages();
        ASSERT_TRUE(m_Engine.ExecuteText("Keep();", nullptr)) << AllMessages();
    }
    m_Engine.Shutdown();
    ASSERT_TRUE(m_Engine.Initialize(&m_Log));
    ExpectEngineStillRuns();
}

// The script type "file" opens regular files only, and never waits: a FIFO, a folder or a device beside the
// scripts is refused at once. Its writes are bounded per run and per engine. Unbounded, an open of a FIFO blocked
// for good and one run wrote 604 MB.
TEST_F(CASRunBudgetTest, ScriptFilesAreRegularFilesAndTheirWritesAreBounded)
{
    TemporaryFolder folder;
    std::ofstream(folder / "files.as") << "int x;\n";
    ASSERT_EQ(0, mkfifo((folder / "fifo").c_str(), 0600));
    ASSERT_EQ(0, mkdir((folder / "folder").c_str(), 0700));
    ASSERT_TRUE(m_Engine.StartNewModule("files", nullptr));
    ASSERT_TRUE(m_Engine.AddScriptFile((folder / "files.as").c_str(), nullptr)) << AllMessages();
    ASSERT_TRUE(m_Engine.BuildModule(nullptr)) << AllMessages();
    const std::string base = folder / "";
    const struct
    {
        const char* name;
        std::string text;
        const char* message;
    } rows[] = {
        {"open of a FIFO for reading", "file f; f.open(\"" + base + "fifo\", \"r\");", "is not a regular file"},
        {"open of a FIFO for writing", "file f; f.open(\"" + base + "fifo\", \"w\");", "is not a regular file"},
        {"open of a folder", "file f; f.open(\"" + base + "folder\", \"r\");", "is not a regular file"},
        {"writes without end", "file f; f.open(\"" + base + "out\", \"w\"); string m; m.resize(1 << 20); "
                               "while (true) f.writeString(m);",
         "bytes refused: a run writes at most 16 MiB"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        m_Log.Clear();
        bool finished = true;
        const double seconds = Measure([&] { finished = m_Engine.ExecuteText(row.text.c_str(), nullptr); });
        std::printf("[ figures  ] %s: %.3f s\n", row.name, seconds);
        EXPECT_FALSE(finished);
        EXPECT_LT(seconds, kGenerousSeconds);
        EXPECT_EQ(1, CountMessages(row.message)) << AllMessages();
    }
    struct stat status = {};
    ASSERT_EQ(0, stat((folder / "out").c_str(), &status));
    EXPECT_EQ(off_t(CASScriptAccount::kFileBytesPerRun), status.st_size);
    // The engine's runs together write at most kFileBytesPerEngine: 16 MiB more per run until it is reached.
    m_Log.Clear();
    int runs = 0;
    while (runs < 10 && m_Engine.ExecuteText(("file f; f.open(\"" + base + "more\", \"a\"); string m; m.resize(1 << 20); "
                                              "for (int i = 0; i < 16; ++i) f.writeString(m);").c_str(), nullptr))
        ++runs;
    EXPECT_EQ(int((CASScriptAccount::kFileBytesPerEngine - CASScriptAccount::kFileBytesPerRun) /
                  CASScriptAccount::kFileBytesPerRun), runs);
    EXPECT_EQ(1, CountMessages("and the scripts of one engine 64 MiB")) << AllMessages();
}

// An engine whose share of time is watched: its runs draw from one allowance, and an engine whose runs keep
// running into their limit is suspended until it is set up again, with one message.
TEST_F(CASRunBudgetTest, AWatchedEngineWhoseRunsKeepHittingTheirLimitIsSuspended)
{
    m_Engine.GetAccount().SetShareWatched(true);
    ASSERT_TRUE(m_Engine.Initialize(&m_Log));
    BuildModule("share", "int n = 0;");
    int stopped = 0;
    bool suspendedEarly = false;
    const double seconds = Measure([&] {
        for (int run = 0; run < 1000; ++run)
        {
            if (!m_Engine.ExecuteText("n++; while (true) {}", nullptr))
                ++stopped;
            suspendedEarly = suspendedEarly || (m_Engine.GetAccount().IsSuspended() && run < 4);
        }
    });
    std::printf("[ figures  ] 1,000 looping runs of a watched engine: %.3f s\n", seconds);
    EXPECT_EQ(1000, stopped);
    EXPECT_FALSE(suspendedEarly);
    EXPECT_TRUE(m_Engine.GetAccount().IsSuspended());
    // The allowance of the load and a share of the time after it: far below a second per run.
    EXPECT_LT(seconds, kGenerousSeconds);
    EXPECT_EQ(1, CountMessages("Scripts suspended: they were stopped for their time 5 times")) << AllMessages();
    EXPECT_LE(1, CountMessages("used up their share of time")) << AllMessages();
    // Set up again, the engine runs its scripts.
    m_Engine.GetAccount().SetShareWatched(false);
    ASSERT_TRUE(m_Engine.Initialize(&m_Log));
    ExpectEngineStillRuns();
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
