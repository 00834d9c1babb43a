/*
 * Tests the check that refuses script texts nested too deeply before the compiler sees them. A
 * table of texts at and just past each bound fixes what is counted and which line is named, and a
 * shared list of hostile shapes fixes the reasons. Two tests then compare with the real compiler:
 * it must read an unterminated string as the check does, and it must get through the deepest
 * accepted texts on a small stack. The bounds are derived from the check's own constants.
 */
#include "Zolva/Scripting/AngelScriptEngine/CASScriptTextCheck.h"

#include "ScriptEngineFixture.h"
#include "Support/HostileScriptTexts.h"
#include "Support/SmallStackThread.h"

#include <cstdio>
#include <string>

namespace {

using Zolva::AngelScriptEngine::CASScriptTextCheck;
using ZolvaTest::Repeat;

class CASScriptTextCheckTest : public ScriptEngineTest::CScriptEngineFixture
{
protected:
    // On a refusal, line and reason receive the place and the cause. The text is passed with its
    // length.
    bool Check(const std::string& text, int& line, std::string& reason)
    {
        return CASScriptTextCheck::Check(*m_Engine.GetScriptEngine(), text.data(), text.size(), line, reason);
    }
};

// Division rounds down, so this many open parentheses fit and one more exceeds the units.
const int kParentheses = CASScriptTextCheck::kMaxNestingUnits / CASScriptTextCheck::kBracketUnits;
// Inside a function body (one brace), each with the parenthesis of its condition.
const int kStatements = (CASScriptTextCheck::kMaxNestingUnits - CASScriptTextCheck::kBraceUnits -
                         CASScriptTextCheck::kBracketUnits) /
                        CASScriptTextCheck::kStatementUnits;

TEST_F(CASScriptTextCheckTest, NestingIsCountedAsTheCompilerMeetsIt)
{
    const struct
    {
        const char* name;
        std::string text;
        // 0: accepted; else the line of the refusal.
        int line;
        // Part of the expected reason. The mixed case of brackets and parentheses gives only the
        // words common to both.
        const char* reason;
    } cases[] = {
        {"parentheses at the bound", "return " + Repeat("(", kParentheses) + "1" + Repeat(")", kParentheses) + ";",
         0, ""},
        {"parentheses past the bound", "\nreturn " + Repeat("(", kParentheses + 1) + "1;", 2,
         "parentheses nested too deeply"},
        {"surplus closers lower nothing", Repeat(")", 100) + "\n\nint x = " + Repeat("(", kParentheses + 1), 3,
         "parentheses nested too deeply"},
        {"brackets and parentheses together", "int x = " + Repeat("v[(", kParentheses / 2 + 1), 1,
         "nested too deeply"},
        {"parentheses in strings, characters and comments",
         "string s = \"" + Repeat("(", 500) + "\"; // " + Repeat("(", 500) + "\n/* " + Repeat("[", 500) +
             " */ string h = \"\"\"\n" + Repeat("{(\n", 500) + "\"\"\"; uint8 c = '(';" + Repeat(" c = '(';", 500),
         0, ""},
        {"lines inside comments and heredoc strings count",
         "/*\n\n*/ string h = \"\"\"\n\n\"\"\";\nint x = " + Repeat("(", kParentheses + 1), 6,
         "parentheses nested too deeply"},
        // The compiler reads it so as well: it meets no parenthesis.
        {"an unterminated string runs to the end", "string s = \"abc\nint x = " + Repeat("(", 5000), 0, ""},
        {"statements one after another", "void f() {" + Repeat(" if (a > 0) a = 1; else a = 2;", 10000) + "}", 0,
         ""},
        {"conditionals and assignments one statement each",
         "void f() {" + Repeat(" a = b = a > 0 ? 1 : a < 0 ? 2 : 3;", 10000) + "}", 0, ""},
        {"nested statements at the bound", "void f() {" + Repeat(" while (a > 0)", kStatements) + " a = 1; }", 0,
         ""},
        {"nested statements past the bound",
         "void f() {\n" + Repeat(" for (;;)", kStatements + 1) + " a = 1; }", 2, "statements nested too deeply"},
        {"an else-if chain nests",
         "void f() { if (a == 0) a = 1;\n" + Repeat("else if (a == 1) { a = 2; }\n", kStatements) + "}",
         kStatements + 1, "statements nested too deeply"},
        {"arguments separate conditionals", "int x = g(" + Repeat("a ? 1 : 2, ", 1000) + "1);", 0, ""},
        {"template types at the bound", "array<array<array<array<array<array<int>>>>>> t;", 0, ""},
        {"template types past the bound", "array<array<array<array<array<array<array<int>>>>>>> t;", 1,
         "template argument lists nested deeper than 6"},
        {"comparisons are no template lists",
         "bool b = a < c && c > a || a < (c << 2) && " + Repeat("a < c || ", 100) + "true;", 0, ""},
        {"anonymous functions at the bound", Repeat("F@ f = function() {\n", 16) + Repeat("};", 16), 0, ""},
        {"anonymous functions past the bound", Repeat("F@ f = function() {\n", 17) + Repeat("};", 17), 17,
         "anonymous functions nested deeper than 16"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // No expected line is -1, so a refusal that left the line unset would show.
        int line = -1;
        std::string reason;
        EXPECT_EQ(c.line == 0, Check(c.text, line, reason)) << reason;
        if (c.line != 0)
        {
            EXPECT_EQ(c.line, line);
            EXPECT_NE(std::string::npos, reason.find(c.reason)) << reason;
        }
    }
}

TEST_F(CASScriptTextCheckTest, WhatTheCheckReadsAsAStringTheCompilerReadsSo)
{
    // The table above shows that the check accepts such a text. If the compiler did not also take
    // the rest as a string, it would recurse into 5000 parentheses; instead it has to report an
    // ordinary error.
    const std::string text = "string s = \"abc\nint x = " + Repeat("(", 5000) + "1;";
    EXPECT_FALSE(m_Engine.ExecuteText(text.c_str(), nullptr));
    EXPECT_NE(std::string::npos, AllMessages().find("Error: ")) << AllMessages();
}

TEST_F(CASScriptTextCheckTest, EveryHostileShapeIsRefusedWithItsReason)
{
    // The list supplies each text with the words its refusal must contain, so a new shape added
    // there is tested here as well.
    for (const ZolvaTest::SHostileScriptText& c : ZolvaTest::HostileScriptTexts())
    {
        SCOPED_TRACE(c.name);
        int line = 0;
        std::string reason;
        EXPECT_FALSE(Check(c.script, line, reason));
        EXPECT_NE(std::string::npos, reason.find(c.message)) << reason;
    }
}

// The deepest text of each kind that the check lets through compiles on the smallest thread stack scripts run on.
// Unchecked, a text four times as deep crashed there.
TEST_F(CASScriptTextCheckTest, TheDeepestAcceptedTextsCompileOnASmallStack)
{
    // The engine compiles the text inside a function, whose brace takes its share of the units;
    // the counts here leave room for it.
    const int ternaries = (CASScriptTextCheck::kMaxNestingUnits - CASScriptTextCheck::kBraceUnits) /
                          CASScriptTextCheck::kConditionalUnits;
    const int assignments = (CASScriptTextCheck::kMaxNestingUnits - CASScriptTextCheck::kBraceUnits) /
                            CASScriptTextCheck::kAssignmentUnits;
    const int braces = CASScriptTextCheck::kMaxNestingUnits / CASScriptTextCheck::kBraceUnits - 1;
    // Inside the function body of the compiled text.
    const int calls = kParentheses - 1;
    const struct
    {
        const char* name;
        std::string text;
    } cases[] = {
        {"calls", "int b = " + Repeat("f(", calls) + "1" + Repeat(")", calls) + ";"},
        {"conversions", "int b = " + Repeat("int(", calls) + "1" + Repeat(")", calls) + ";"},
        {"indices", "int b = " + Repeat("v[", calls) + "0" + Repeat("]", calls) + ";"},
        {"conditionals", "int b = " + Repeat("a > 0 ? 1 : ", ternaries) + "2;"},
        {"assignments", "int b = " + Repeat("a = ", assignments) + "1;"},
        {"statements", Repeat("if (a > 0) ", kStatements - 1) + "a = 2;"},
        {"blocks", Repeat("{", braces - 1) + Repeat("}", braces - 1)},
    };
    // The prelude keeps the cases runnable, since ExecuteText also executes them. v holds a single
    // 0, so v[v[0]] is 0 again and stays in range at any depth; f returns its argument.
    ASSERT_TRUE(m_Engine.AddScriptText("prelude", "int a = 1; array<int> v = {0}; int f(int x) { return x; }",
                                       nullptr));
    ASSERT_TRUE(m_Engine.BuildModule(nullptr)) << AllMessages();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        int line = 0;
        std::string reason;
        // Makes sure first that the text is within the bounds; otherwise the run below would
        // measure a refusal instead of a compile.
        ASSERT_TRUE(Check(c.text, line, reason)) << reason;
        bool ran = false;
        size_t used = 0;
        ASSERT_TRUE(SmallStackThread::Run(
            [&] {
                ran = m_Engine.ExecuteText(c.text.c_str(), nullptr);
                // AngelScript keeps data per thread, which has to be released on that thread
                // before it ends.
                AngelScript::asThreadCleanup();
            },
                                          SmallStackThread::DefaultStackSize, &used));
        // The log is cut to 2000 characters to keep a failure readable.
        EXPECT_TRUE(ran) << AllMessages().substr(0, 2000);
        // Shifting by 10 turns bytes into KiB: 65536 is printed as 64.
        std::printf("[ figures  ] deepest accepted %s: %zu KiB of stack\n", c.name, used >> 10);
    }
}

} // namespace
