/*
 * Checks which paths scripts may reach, first on the path resolver alone and then through a
 * running engine. Both parts work on a temporary tree on the real file system, because links,
 * missing folders and devices decide the answers. The folder of an added script file becomes
 * reachable, and paths are judged by where they really lead. In the engine tests, C++ and script
 * exchange the path and the line read through two strings registered as global properties.
 */
#include "ScriptEngineFixture.h"

#include "Zolva/Scripting/AngelScriptEngine/CASScriptFileAccess.h"

#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Zolva::AngelScriptEngine::CASScriptFileAccess;
using Zolva::Core::IMessageLog;

// A temporary tree: skin/ (the scripts), skin/data/, outside/, and a link skin/escape -> outside.
class CScriptFileAccessTree
{
public:
    // Parent folders are made before what lies in them. mkdtemp replaces the X characters in
    // place, so the pattern must be a writable array and not a string literal.
    CScriptFileAccessTree()
    {
        char pattern[] = "/tmp/zolva-file-access-XXXXXX";
        m_Root = mkdtemp(pattern);
        mkdir(Skin().c_str(), 0700);
        mkdir((Skin() + "/data").c_str(), 0700);
        mkdir(Outside().c_str(), 0700);
        symlink(Outside().c_str(), (Skin() + "/escape").c_str());
        Write(Skin() + "/main.as", "void main() {}\n");
        Write(Skin() + "/data/values.txt", "inside\n");
        Write(Outside() + "/secret.txt", "secret\n");
    }
    // rm -rf removes the link itself without following it. The check is an EXPECT because the
    // fatal ASSERT macros return from the function and can't be used in a destructor.
    ~CScriptFileAccessTree()
    {
        const std::string command = "rm -rf '" + m_Root + "'";
        EXPECT_EQ(0, std::system(command.c_str()));
    }
    std::string Skin() const { return m_Root + "/skin"; }
    std::string Outside() const { return m_Root + "/outside"; }
    // The temporary stream closes at the end of the statement, so the text is on disk when this
    // returns. An existing file is overwritten, but a missing folder is not created.
    static void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

private:
    std::string m_Root;
};

TEST(CASScriptFileAccessTest, ResolvesOnlyPathsInsideTheScriptFolders)
{
    CScriptFileAccessTree tree;
    CASScriptFileAccess access;
    std::string resolved;
    EXPECT_FALSE(access.Resolve(tree.Skin() + "/data/values.txt", resolved)) << "no script file: no folder";
    EXPECT_FALSE(access.AddScriptFileFolder((tree.Skin() + "/missing.as").c_str()));
    EXPECT_FALSE(access.AddScriptFileFolder(nullptr));
    // Fatal on failure, since without this folder every allowed row below would fail as well.
    ASSERT_TRUE(access.AddScriptFileFolder((tree.Skin() + "/main.as").c_str()));

    // A file that does not exist yet resolves as long as its folder does: "new.txt" passes and
    // "nofolder/new.txt" doesn't. The "x/file.txt" row yields a sibling named "skinx", which
    // shares the folder's leading characters but is not inside it, so comparing plain prefixes
    // would not be enough.
    const struct
    {
        std::string m_Name;
        bool m_Allowed;
        std::string m_Resolved;
    } cases[] = {
        {tree.Skin() + "/data/values.txt", true, tree.Skin() + "/data/values.txt"},
        {tree.Skin() + "/data/../main.as", true, tree.Skin() + "/main.as"},
        {tree.Skin() + "/new.txt", true, tree.Skin() + "/new.txt"}, // to be created
        {tree.Skin() + "/data/", true, tree.Skin() + "/data"},
        {tree.Skin(), false, ""},                                    // the folder itself
        {tree.Skin() + "/../outside/secret.txt", false, ""},
        {tree.Skin() + "/escape/secret.txt", false, ""},              // a link out
        {tree.Skin() + "/escape/new.txt", false, ""},
        {tree.Skin() + "/nofolder/new.txt", false, ""},
        {tree.Skin() + "/..", false, ""},
        {tree.Skin() + "x/file.txt", false, ""},
        {"/etc/passwd", false, ""},
        {"", false, ""},
    };
    for (const auto& c : cases)
    {
        // A marker that no path resolves to, which shows that a refused call leaves the output
        // string untouched.
        resolved = "unchanged";
        EXPECT_EQ(c.m_Allowed, access.Resolve(c.m_Name, resolved)) << c.m_Name;
        EXPECT_EQ(c.m_Allowed ? c.m_Resolved : "unchanged", resolved) << c.m_Name;
    }
    access.Clear();
    EXPECT_FALSE(access.Resolve(tree.Skin() + "/data/values.txt", resolved));
}

// Runs scripts in the fixture's engine against the temporary tree. The engine gets the addresses
// of m_Path and m_Line, so a value set here is seen by the next script, and what the script
// assigns can be read back here.
class CASScriptFileTypeTest : public ScriptEngineTest::CScriptEngineFixture
{
protected:
    void SetUp() override
    {
        ScriptEngineTest::CScriptEngineFixture::SetUp();
        ASSERT_TRUE(m_Engine.AddGlobalProperty("string path", &m_Path, nullptr));
        ASSERT_TRUE(m_Engine.AddGlobalProperty("string line", &m_Line, nullptr));
    }

    // Reads the first line of the file through the script type "file"; "refused" when open failed.
    std::string ReadLine(const std::string& path)
    {
        m_Path = path;
        // Cleared so that a line from an earlier call can't pass for the result of this one.
        m_Line.clear();
        const bool finished = m_Engine.ExecuteText(
            R"(file f; if (f.open(path, "r") < 0) { line = "refused"; return; } line = f.readLine(); f.close();)",
            nullptr);
        // There are three outcomes: "exception" when the script did not finish, "refused" when
        // open answered a negative number, and otherwise the line with its line break. A path
        // outside the script folders raises the exception, while an allowed path that can't be
        // opened only gives "refused".
        return finished ? m_Line : "exception";
    }

    CScriptFileAccessTree m_Tree;
    std::string m_Path;
    std::string m_Line;
};

TEST_F(CASScriptFileTypeTest, ScriptsOpenFilesBesideTheirScriptFilesOnly)
{
    // Text sections only: nothing opens.
    EXPECT_TRUE(m_Engine.AddScriptText("text", "int a;", nullptr));
    EXPECT_EQ("exception", ReadLine(m_Tree.Skin() + "/data/values.txt"));
    std::vector<std::string> errors = Messages(IMessageLog::kError);
    ASSERT_EQ(1u, errors.size()) << AllMessages();
    // Position 0 means that the message starts with this text; what follows it is left open.
    EXPECT_EQ(0u, errors[0].find("Exception: File access refused")) << errors[0];

    // Adding a real file is what makes its folder reachable; the text section above brought none.
    ASSERT_TRUE(m_Engine.AddScriptFile((m_Tree.Skin() + "/main.as").c_str(), nullptr));
    ASSERT_TRUE(m_Engine.BuildModule(nullptr)) << AllMessages();
    EXPECT_EQ("inside\n", ReadLine(m_Tree.Skin() + "/data/values.txt"));
    EXPECT_EQ("exception", ReadLine(m_Tree.Skin() + "/escape/secret.txt"));
    EXPECT_EQ("exception", ReadLine(m_Tree.Outside() + "/secret.txt"));
    // The log is not cleared in this test: one error from the text-only stage plus two from the
    // refused reads just above.
    EXPECT_EQ(3u, Messages(IMessageLog::kError).size()) << AllMessages();
    // Allowed, but missing: the add-on's own failure.
    EXPECT_EQ("refused", ReadLine(m_Tree.Skin() + "/data/missing.txt"));

    // Writing beside the scripts.
    m_Path = m_Tree.Skin() + "/data/written.txt";
    // In the raw string the \n reaches the script as two characters, and the script compiler turns
    // it into the line break. The script ignores the results of its calls, so the read that
    // follows is what proves the write.
    EXPECT_TRUE(m_Engine.ExecuteText(R"(file f; f.open(path, "w"); f.writeString("hello\n"); f.close();)", nullptr));
    EXPECT_EQ("hello\n", ReadLine(m_Path));
}

TEST_F(CASScriptFileTypeTest, ScriptFilesResolveBeforeTheBuilderSeesThemAndIncludesStayInsideTheScriptFolders)
{
    // A path that climbs above the root (the builder's own clean-up never ended on one) and other paths that do
    // not name a regular file fail at once with their message.
    std::string climbing = m_Tree.Skin();
    // The skin folder lies three levels deep, so three steps reach the root and the other nine
    // stay there, as the root is its own parent. The path with "/dev/null" appended therefore
    // names the real device.
    for (int i = 0; i < 12; ++i)
        climbing += "/..";
    const struct
    {
        std::string path;
        std::string message;
    } refused[] = {
        {climbing + "/x.as", "Error: Failed to open script file '" + climbing + "/x.as'"},
        {climbing + "/dev/null", "Error: Failed to load script file '" + climbing + "/dev/null': it is not a regular file"},
        {m_Tree.Skin(), "Error: Failed to load script file '" + m_Tree.Skin() + "': it is not a regular file"},
    };
    for (const auto& c : refused)
    {
        m_Log.Clear();
        EXPECT_FALSE(m_Engine.AddScriptFile(c.path.c_str(), nullptr)) << c.path;
        // Compares the whole log, so a second message would fail the test too. The message quotes
        // the path as it was given, not in its resolved form.
        EXPECT_EQ((std::vector<std::string>{c.message}), Messages()) << c.path;
    }

    // An include must lie inside the folder of a script file added before: "..", links out and devices are refused.
    m_Tree.Write(m_Tree.Skin() + "/data/lib.as", "int inside() { return 1; }\n");
    // This file exists, so the includes that lead to it are refused for their place and not
    // because nothing is there.
    m_Tree.Write(m_Tree.Outside() + "/lib.as", "int outside() { return 2; }\n");
    const struct
    {
        const char* include;
        bool added;
        // Part of the expected log text, or null for a row whose module must build.
        const char* message;
    } includes[] = {
        {"data/lib.as", true, nullptr},
        {"data/../data/lib.as", true, nullptr},
        {"../outside/lib.as", false, "not included: it lies outside the folders of the script files"},
        {"escape/lib.as", false, "not included: it lies outside the folders of the script files"},
        {"../../../../../../../../../../../../x.as", false, "Failed to open script file"},
        {"../../../../../../../../../../../../dev/null", false, "it is not a regular file"},
    };
    int index = 0;
    for (const auto& c : includes)
    {
        SCOPED_TRACE(c.include);
        m_Log.Clear();
        // Each row gets a new module and its own main file, so no row meets the sections of
        // another. The index grows only in the file name below, which gives both names the same
        // number.
        ASSERT_TRUE(m_Engine.StartNewModule(("includes" + std::to_string(index)).c_str(), nullptr));
        const std::string main = m_Tree.Skin() + "/main" + std::to_string(index++) + ".as";
        m_Tree.Write(main, std::string("#include \"") + c.include + "\"\nvoid main() {}\n");
        // A refused include makes the whole AddScriptFile call fail, although the main file itself
        // is readable.
        EXPECT_EQ(c.added, m_Engine.AddScriptFile(main.c_str(), nullptr)) << AllMessages();
        if (c.message)
            EXPECT_NE(std::string::npos, AllMessages().find(c.message)) << AllMessages();
        else
            EXPECT_TRUE(m_Engine.BuildModule(nullptr)) << AllMessages();
    }
    // The refused includes widened nothing: the script type "file" still opens only beside the script files.
    EXPECT_EQ("exception", ReadLine(m_Tree.Outside() + "/secret.txt"));
    // The failed adds took nothing away either: the script folder can still be read.
    EXPECT_EQ("inside\n", ReadLine(m_Tree.Skin() + "/data/values.txt"));
}

} // namespace
