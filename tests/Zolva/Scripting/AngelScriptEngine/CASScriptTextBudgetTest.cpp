/*
 * Checks the limits on the script text that one load may bring in: nesting, include depth, number
 * of files and total bytes. Tests write script files to a temporary folder, hand them or inline
 * texts to the engine, and count the matching errors in the log. StartNewModule begins a load with
 * fresh counts, and EndLoad stops the counting while the nesting check stays in force. Lowered
 * limits let small files reach the bounds.
 */
#include "Zolva/Scripting/AngelScriptEngine/CASScriptTextBudget.h"

#include "ScriptEngineFixture.h"
#include "Support/HostileScriptTexts.h"
#include "Support/TemporaryFolder.h"

#include <fstream>
#include <string>

namespace {

using Zolva::AngelScriptEngine::CASScriptTextBudget;
using Zolva::AngelScriptEngine::CASScriptTextCheck;
using Zolva::Core::IMessageLog;
using ZolvaTest::Repeat;

class CASScriptTextBudgetTest : public ScriptEngineTest::CScriptEngineFixture
{
protected:
    // Binary mode keeps the line ends, and so the size, as given. The temporary stream closes at
    // the end of its statement, so the file is complete when the path is returned.
    std::string Write(const std::string& name, const std::string& text)
    {
        const std::string path = m_Folder / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    // Counts messages, not occurrences: a message holding the text twice counts once.
    int Count(const std::string& text) const
    {
        int count = 0;
        for (const std::string& message : Messages(IMessageLog::kError))
            if (message.find(text) != std::string::npos)
                ++count;
        return count;
    }

    TemporaryFolder m_Folder;
};

TEST_F(CASScriptTextBudgetTest, ARefusedTextIsNamedByItsSectionAndLineAndNotCompiled)
{
    const std::string deep = "int a = 1;\n\nint x = " + Repeat("(", 100) + "1" + Repeat(")", 100) + ";\n";
    const std::string path = Write("deep.as", deep);
    EXPECT_FALSE(m_Engine.AddScriptFile(path.c_str(), nullptr));
    EXPECT_FALSE(m_Engine.AddScriptText("inline", deep.c_str(), nullptr));
    EXPECT_FALSE(m_Engine.ExecuteText(("\n" + deep).c_str(), nullptr));
    const std::vector<std::string> errors = Messages(IMessageLog::kError);
    ASSERT_EQ(3u, errors.size()) << AllMessages();
    // Position 0 means the message starts with this text. The errors come in the order of the
    // three calls.
    EXPECT_EQ(0u, errors[0].find("Error: " + path + ": line 3: parentheses nested too deeply")) << errors[0];
    EXPECT_EQ(0u, errors[1].find("Error: inline: line 3: parentheses nested too deeply")) << errors[1];
    EXPECT_EQ(0u, errors[2].find("Error: _LocalScript_: line 4: parentheses nested too deeply")) << errors[2];
    // Nothing of them reached the module.
    ASSERT_TRUE(m_Engine.BuildModule(nullptr)) << AllMessages();
    // Not even the harmless first statement, int a, was kept: a refused section is dropped whole.
    EXPECT_EQ(0u, m_Engine.GetModule()->GetGlobalVarCount());
}

TEST_F(CASScriptTextBudgetTest, ATextHandedToExecByAScriptIsCheckedAsWell)
{
    // Deep() assembles its text while running. In this source the parenthesis is only a character
    // in a string, so the 4000 of them can be met only when the result is compiled.
    ASSERT_TRUE(m_Engine.AddScriptText(
        "built", "string Deep() { string s = \"int x = \"; for (int i = 0; i < 4000; ++i) s += \"(\"; return s; }",
        nullptr));
    ASSERT_TRUE(m_Engine.BuildModule(nullptr)) << AllMessages();
    bool executed = true;
    // The || operators go on only while each call is refused, so a false result together with
    // three errors shows that exec, compile and eval were each tried.
    ASSERT_TRUE(m_Engine.ExecuteText("return exec(Deep()) || compile(Deep()) !is null || eval(Deep()) !is null;",
                                     &executed, AngelScript::asTYPEID_BOOL, nullptr))
        << AllMessages();
    EXPECT_FALSE(executed);
    EXPECT_EQ(3, Count("Error: _LocalScript_: line 1: parentheses nested too deeply")) << AllMessages();
}

// A chain of script files each including the next: the builder recurses once per include.
TEST_F(CASScriptTextBudgetTest, IncludesNestAtMost64Deep)
{
    const int files = 100;
    for (int i = 0; i < files; ++i)
        Write("chain" + std::to_string(i) + ".as",
              "#include \"chain" + std::to_string(i + 1) + ".as\"\nint v" + std::to_string(i) + " = 1;\n");
    Write("chain" + std::to_string(files) + ".as", "int last = 1;\n");
    // chain0 is at depth 0, so chain64 is the last file let in and its include of chain65 is the
    // one refused.
    EXPECT_FALSE(m_Engine.AddScriptFile((m_Folder / "chain0.as").c_str(), nullptr));
    EXPECT_EQ(1, Count("Error: Script file '" + m_Folder.Path() + "/chain" +
                       std::to_string(CASScriptTextBudget::kMaxIncludeNesting + 1) +
                       ".as' not included: includes nest at most 64 deep in " + m_Folder.Path() + "/chain" +
                       std::to_string(CASScriptTextBudget::kMaxIncludeNesting) + ".as"))
        << AllMessages();

    // A chain within the bound builds.
    m_Log.Clear();
    ASSERT_TRUE(m_Engine.StartNewModule("next", nullptr));
    // 100 - 64 = 36: from chain36 to chain100 there are exactly 64 includes, the most allowed.
    const int last = files - CASScriptTextBudget::kMaxIncludeNesting;
    EXPECT_TRUE(m_Engine.AddScriptFile((m_Folder / ("chain" + std::to_string(last) + ".as")).c_str(), nullptr))
        << AllMessages();
    EXPECT_TRUE(m_Engine.BuildModule(nullptr)) << AllMessages();
}

TEST_F(CASScriptTextBudgetTest, OneLoadReadsAtMostItsScriptFiles)
{
    // The first number bounds the bytes, the second the files. A zero does not forbid everything:
    // files are still read here with 0 given for the bytes.
    m_Engine.GetTextBudget().LowerLimits(0, 8, CASScriptTextCheck::SLimits());
    ASSERT_TRUE(m_Engine.StartNewModule("lowered", nullptr));
    Write("one.as", "int one = 1;\n");
    // The same file included again is read again, and counts again.
    const std::string path = Write("many.as", Repeat("#include \"one.as\"\n", 20) + "int many = 1;\n");
    EXPECT_FALSE(m_Engine.AddScriptFile(path.c_str(), nullptr));
    // One error, although at least 12 of the 20 includes lie past the limit.
    EXPECT_EQ(1, Count("Error: Script file '" + m_Folder.Path() +
                       "/one.as' not read: one skin or model reads at most 8 script files in " + path))
        << AllMessages();
    // A new load starts counting again.
    ASSERT_TRUE(m_Engine.StartNewModule("again", nullptr));
    EXPECT_TRUE(m_Engine.AddScriptFile((m_Folder / "one.as").c_str(), nullptr)) << AllMessages();
}

TEST_F(CASScriptTextBudgetTest, TheTextsOfOneLoadAreBoundedTogetherUntilItsEnd)
{
    m_Engine.GetTextBudget().LowerLimits(4096, 0, CASScriptTextCheck::SLimits());
    ASSERT_TRUE(m_Engine.StartNewModule("lowered", nullptr));
    // Sized so that two such texts fit into the 4096 bytes.
    const std::string third = ZolvaTest::ScriptOfStatements(1300);
    EXPECT_TRUE(m_Engine.AddScriptText("a", third.c_str(), nullptr));
    // A section of the same name is not compiled again, and does not count.
    EXPECT_TRUE(m_Engine.AddScriptText("a", third.c_str(), nullptr));
    EXPECT_TRUE(m_Engine.AddScriptFile(Write("b.as", "int b = 1;\n" + third).c_str(), nullptr)) << AllMessages();
    // A file larger than what is left is not read.
    const std::string big = Write("big.as", ZolvaTest::ScriptOfStatements(100000));
    EXPECT_FALSE(m_Engine.AddScriptFile(big.c_str(), nullptr));
    EXPECT_EQ(1, Count("Error: Script file '" + big +
                       "' not read: the scripts of one skin or model compile at most 4096 bytes together"))
        << AllMessages();
    // What is left is spent: nothing more is compiled in this load, functions neither.
    EXPECT_FALSE(m_Engine.AddScriptText("c", "int c = 1;", nullptr));
    EXPECT_EQ(nullptr, m_Engine.CompileScript("b = 2;", nullptr));
    // The 6 bytes are those of "b = 2;" alone, without the function the engine puts around it.
    EXPECT_EQ(1, Count("Error: _LocalScript_: script text of 6 bytes refused: the scripts of one skin or model "
                       "compile at most 4096 bytes together, and 4096 are used"))
        << AllMessages();

    // Once the load has ended, functions are checked but not counted.
    m_Engine.GetTextBudget().EndLoad();
    m_Log.Clear();
    // 11 + 120 * 11 = 1331 bytes, so the 20 runs compile 26620 bytes, far more than the 4096 one
    // load may have.
    const std::string body = "int a = 0;\n" + Repeat("a = a + 1;\n", 120);
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(m_Engine.ExecuteText(body.c_str(), nullptr)) << AllMessages();
    EXPECT_FALSE(m_Engine.ExecuteText(("int x = " + Repeat("(", 100)).c_str(), nullptr));
    EXPECT_EQ(1, Count("parentheses nested too deeply")) << AllMessages();
}

} // namespace
