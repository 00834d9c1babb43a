/*
 * Runs short AngelScript texts on an initialised engine to check how its script arrays behave.
 * SetUp adds a few script classes and a comparison function to the fixture's engine and builds
 * them, so each test starts with those types compiled. Tests that need a result go through
 * RunForBool, whose statements end in a return of a bool. Tests about refusals call ExecuteText
 * directly and then search the shared message log, which they clear first so that an earlier
 * message cannot satisfy the search.
 */
#include "Zolva/Scripting/AngelScriptEngine/ScriptArrayRegistration.h"

#include "ScriptEngineFixture.h"

#include <string>

namespace {

class ScriptArrayRegistrationTest : public ScriptEngineTest::CScriptEngineFixture
{
protected:
    // The base SetUp has to come first, since it initialises the engine and attaches the log that
    // AddScriptText and BuildModule need here. The statements of the tests name these types, so
    // the module must be built before any of them runs.
    void SetUp() override
    {
        CScriptEngineFixture::SetUp();
        // Node sets v to 7, so an element whose constructor ran can be told from memory that was
        // merely zeroed. Value declares only a constructor with an argument and so has no default
        // one; its opCmp gives sortAsc an order for handles. Ring can hold handles to itself,
        // which lets a script make a reference cycle. Greater is passed by name to sort.
        ASSERT_TRUE(m_Engine.AddScriptText("types",
                                           "class Node { int v; Node() { v = 7; } }\n"
                                           "class Value { int v; Value(int x) { v = x; } int opCmp(const Value &in o) const { return v - o.v; } }\n"
                                           "class Ring { array<Ring@> r; }\n"
                                           "bool Greater(const int &in a, const int &in b) { return a > b; }",
                                           nullptr));
        ASSERT_TRUE(m_Engine.BuildModule(nullptr)) << AllMessages();
    }
    // The statements must return a bool. The result starts as false, so a run that fails reports
    // its messages and also gives the caller false, never a leftover true.
    bool RunForBool(const std::string& statements)
    {
        bool value = false;
        EXPECT_TRUE(m_Engine.ExecuteText(statements.c_str(), &value, AngelScript::asTYPEID_BOOL, nullptr))
            << statements << "\n"
            << AllMessages();
        return value;
    }
};

// Every call scripts make keeps what the array add-on's own registration does.
TEST_F(ScriptArrayRegistrationTest, EveryCallDoesWhatTheAddOnsArrayDoes)
{
    // Ranges are a start and a count: sortAsc(1, 3) on {5, 4, 3, 2, 1} sorts 4, 3, 2 only and
    // gives {5, 2, 3, 4, 1}. In the removal check {1, 2, 3, 4} loses two elements from index 1 and
    // becomes {1, 4}, then loses its first and its last. findByRef(2, n) starts past the end of a
    // two-element array and so answers -1.
    const char* const checks[] = {
        "int[] a = {3, 1, 2}; a.sortAsc(); return a[0] == 1 && a[1] == 2 && a[2] == 3;",
        "array<int> a = {3, 1, 2}; a.sortDesc(); return a[0] == 3 && a[2] == 1;",
        "array<int> a = {5, 4, 3, 2, 1}; a.sortAsc(1, 3); return a[0] == 5 && a[1] == 2 && a[3] == 4 && a[4] == 1;",
        "array<int> a = {1, 5, 4, 3, 2}; a.sortDesc(1, 3); return a[1] == 5 && a[3] == 3 && a[4] == 2;",
        "array<int> a = {1, 3, 2}; a.sort(Greater); return a[0] == 3 && a[2] == 1;",
        "array<int> a = {1, 3, 2}; a.sort(function(x, y) { return x < y; }, 1); return a[1] == 2 && a[2] == 3;",
        "array<Value@> a = {Value(2), Value(1)}; a.sortAsc(); return a[0].v == 1;",
        "array<string> a = {\"b\", \"a\"}; a.sortAsc(); return a[0] == \"a\";",
        "array<int> a = {1, 2, 3}; a.reverse(); return a[0] == 3 && a[2] == 1;",
        "array<int> a = {1, 2, 1}; return a.find(1) == 0 && a.find(1, 1) == 2 && a.find(9) == -1;",
        "Node n; array<Node@> a = {null, n}; return a.findByRef(n) == 1 && a.findByRef(2, n) == -1;",
        "array<int> a = {1, 2}; array<int> b = {1, 2}; array<int> c = {2}; return a == b && !(a == c);",
        "array<int> a = {1, 2}; array<int> b = {3, 4}; a.insertAt(1, b); return a.length() == 4 && a[1] == 3 && a[3] == 2;",
        "array<int> a = {1, 2}; a.insertAt(0, 9); a.insertLast(8); return a[0] == 9 && a[3] == 8;",
        "array<int> a = {1, 2, 3, 4}; a.removeRange(1, 2); a.removeAt(0); a.removeLast(); return a.isEmpty();",
        "array<int> a; a.reserve(100); a.resize(3); return a.length() == 3 && a[2] == 0;",
        "array<int> a(3, 5); return a.length() == 3 && a[1] == 5;",
        "array<Node> a(3); a.resize(5); return a[4].v == 7 && a.length() == 5;",
        "array<array<int>> a(2); a[1].insertLast(4); return a[1][0] == 4 && a[0].isEmpty();",
        "array<int> a = {1}; array<int> b; b = a; a[0] = 2; return b[0] == 1;",
        "array<Node@> a(2); @a[0] = Node(); @a[1] = a[0]; return a[1] is a[0];",
    };
    // Each check runs on its own and carries its text into the failure, so one broken array method
    // does not hide the others.
    for (const char* check : checks)
        EXPECT_TRUE(RunForBool(check)) << check;
}

// A range whose start and count add up past the largest index stays within the array (or is refused as the
// add-on refuses a range past the end).
TEST_F(ScriptArrayRegistrationTest, ARangePastTheLargestIndexStaysWithinTheArray)
{
    // 4294967295 is the largest unsigned 32-bit value, so 2 + 4294967295 wraps to 1 and a plain
    // test of start plus count against the length would pass. 2147483648 turns negative when read
    // as a signed int, and 2147483647 twice overflows a signed sum but not an unsigned one. The
    // last script goes past the end without wrapping at all: 1 + 3 is 4 in an array of three.
    const char* const scripts[] = {
        "array<int> a = {3, 1, 2}; a.sortAsc(2, 4294967295);",
        "array<int> a = {3, 1, 2}; a.sortDesc(4294967295, 2);",
        "array<int> a = {3, 1, 2}; a.sort(function(x, y) { return x < y; }, 1, 4294967295);",
        "array<int> a = {3, 1, 2}; a.removeRange(1, 4294967295);",
        "array<int> a = {3, 1, 2}; a.removeRange(4294967295, 2);",
        "array<int> a = {3, 1, 2}; a.sortAsc(2147483648, 2);",
        "array<int> a = {3, 1, 2}; a.sortDesc(2147483647, 2147483647);",
        "array<int> a = {3, 1, 2}; a.sortAsc(1, 3);",
    };
    // The result is ignored on purpose, because both a shortened range and a script exception are
    // accepted; what counts is that the access stays inside the array.
    for (const char* script : scripts)
        m_Engine.ExecuteText(script, nullptr);
    // Here the count is cut to the two elements that follow index 0, so exactly one remains.
    EXPECT_TRUE(RunForBool("array<int> a = {3, 1, 2}; a.removeRange(1, 4294967295); return a.length() == 1;"));
    // Ordinary ranges still work next to the extreme ones: sorting two elements from index 1 turns
    // {3, 2, 1} into {3, 1, 2}, and sorting a single element from index 0 changes nothing.
    EXPECT_TRUE(RunForBool("array<int> a = {3, 2, 1}; a.sortAsc(1, 2); a.sortDesc(0, 1); return a[0] == 3 && a[1] == 1;"));
}

// An element type that cannot be made by default is refused at compile time, as the add-on refuses it.
TEST_F(ScriptArrayRegistrationTest, AnElementTypeWithoutADefaultFactoryIsRefused)
{
    m_Log.Clear();
    // Value has only the constructor that takes an int, so the array would have no way to fill new
    // slots.
    EXPECT_FALSE(m_Engine.ExecuteText("array<Value> a;", nullptr));
    EXPECT_NE(std::string::npos, AllMessages().find("The subtype has no default factory")) << AllMessages();
    EXPECT_FALSE(m_Engine.ExecuteText("array<void> a;", nullptr));
}

// Arrays of objects are refused at once, before anything is built, and within the run's memory the elements are
// made; the arrays' handles and objects go with the garbage collector.
TEST_F(ScriptArrayRegistrationTest, ObjectsPastTheRunsMemoryAreRefusedBeforeAnyIsMade)
{
    // The first three ask for a million objects by construction, by filling with a value and by
    // resizing. The last two spread the demand over several arrays: 200,000 elements in a, and
    // then as many again for each insert or copy, 600,000 in all.
    const char* const refused[] = {
        "array<Node> a(1000000);",
        "array<Node> a(1000000, Node());",
        "array<Node> a; a.resize(1000000);",
        "array<Node> a(200000); array<Node> b; b.insertAt(0, a); b.insertAt(0, a);",
        "array<Node> a(200000); array<Node> b = a; array<Node> c = a;",
    };
    for (const char* script : refused)
    {
        // Without this an "Out of memory" left by the previous script would satisfy the search for
        // this one.
        m_Log.Clear();
        EXPECT_FALSE(m_Engine.ExecuteText(script, nullptr)) << script;
        EXPECT_NE(std::string::npos, AllMessages().find("Out of memory")) << script << "\n" << AllMessages();
    }
    // Reading the last element shows that construction went through to the end, since only a
    // constructed Node has 7 in v.
    EXPECT_TRUE(RunForBool("array<Node> a(100000); return a[99999].v == 7;"));
    // A cycle through an array of handles goes with the collector (the leak check sees what stays).
    EXPECT_TRUE(m_Engine.ExecuteText("Ring x; x.r.insertLast(x); x.r[0].r.insertLast(x);", nullptr)) << AllMessages();
    // The first insertLast puts x into its own array, so x.r[0] is x again and the second call
    // adds another handle to the same object. Reference counts alone cannot free such a ring, so
    // the collector has to run before the engine goes.
    m_Engine.CollectGarbage();
}

} // namespace
