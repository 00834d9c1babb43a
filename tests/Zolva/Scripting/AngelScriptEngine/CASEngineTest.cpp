/*
 * Exercises the engine from set-up to shutdown: modules, script files, messages, garbage
 * collection, JIT support and callbacks from native code. The fixture supplies an initialised
 * engine and a log, while the lifecycle test makes its own engine to see calls before Initialize.
 * Scripts take one path: sections are added to a module, the module is built, and ExecuteText or
 * RunCallback then runs code in it. A null log argument leaves messages to the engine's own log,
 * which the tests read and clear between steps.
 */
#include "ScriptEngineFixture.h"

#include <AngelScriptJIT/asCJITCompiler.h>

#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using Zolva::AngelScriptEngine::CASEngine;
using Zolva::AngelScriptEngine::IASScript;
using Zolva::Core::IMessageLog;

class CASEngineTest : public ScriptEngineTest::CScriptEngineFixture
{
};

// A folder of its own below the temporary folder, removed with its files.
class CScriptFolder
{
public:
    CScriptFolder()
    {
        // mkdtemp writes the unique name over the X characters, so the pattern has to be a
        // writable array and not a pointer to a literal.
        char pattern[] = "/tmp/zolva-script-XXXXXX";
        m_Path = mkdtemp(pattern);
    }
    ~CScriptFolder()
    {
        // rmdir removes only an empty folder, so the files go first.
        for (const std::string& file : m_Files)
            unlink(file.c_str());
        rmdir(m_Path.c_str());
    }
    std::string Write(const std::string& name, const std::string& text)
    {
        const std::string path = m_Path + "/" + name;
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the path is handed to the engine.
        std::ofstream(path) << text;
        m_Files.push_back(path);
        return path;
    }
    const std::string& Path() const { return m_Path; }

private:
    std::string m_Path;
    std::vector<std::string> m_Files;
};

TEST(CASEngineLifecycleTest, WithoutAnEngineEveryOperationFailsAndLogsNothing)
{
    Zolva::CoreUtilities::CMemMessageLog log;
    CASEngine engine;
    // The log is attached so that a message from any of the failing calls would show in the count
    // at the end.
    engine.SetMessageLog(&log);
    EXPECT_EQ(nullptr, engine.GetScriptEngine());
    EXPECT_EQ(nullptr, engine.GetContext());
    EXPECT_EQ(nullptr, engine.GetModule());
    EXPECT_FALSE(engine.StartNewModule("m", nullptr));
    EXPECT_FALSE(engine.EnsureModule());
    EXPECT_FALSE(engine.AddScriptText("s", "int a;", nullptr));
    EXPECT_FALSE(engine.AddScriptFile("/nonexistent.as", nullptr));
    EXPECT_FALSE(engine.BuildModule(nullptr));
    int value = 0;
    EXPECT_FALSE(engine.AddGlobalProperty("int value", &value, nullptr));
    EXPECT_EQ(nullptr, engine.CompileScript("int a = 1;", nullptr));
    EXPECT_EQ(nullptr, engine.CompileScript("return 1;", AngelScript::asTYPEID_INT32, nullptr));
    EXPECT_FALSE(engine.ExecuteText("int a = 1;", nullptr));
    EXPECT_FALSE(engine.EnableExtension("OpenGL"));
    engine.CollectGarbageStep();
    engine.CollectGarbage();
    engine.Shutdown();
    EXPECT_EQ(0, log.GetRecordCount());
}

TEST_F(CASEngineTest, InitializeSetsUpTheEngineWithTheJITAttachedAndNoModule)
{
    ASSERT_NE(nullptr, m_Engine.GetScriptEngine());
    ASSERT_NE(nullptr, m_Engine.GetContext());
    ASSERT_NE(nullptr, m_Engine.GetJITCompiler());
    EXPECT_EQ(nullptr, m_Engine.GetModule());
    EXPECT_EQ(m_Engine.GetJITCompiler(), m_Engine.GetScriptEngine()->GetJITCompiler());
    EXPECT_EQ(1u, m_Engine.GetJITCompiler()->GetFlags());
    EXPECT_EQ(m_Engine.GetScriptEngine()->GetTypeIdByDecl("any@"), m_Engine.GetAnyTypeId());
    EXPECT_NE(0, m_Engine.GetAnyTypeId());
    AngelScript::asIScriptEngine* engine = m_Engine.GetScriptEngine();
    // With automatic collection off, AngelScript does not collect while scripts allocate; garbage
    // waits for the collector steps the engine makes or is asked for.
    EXPECT_FALSE(engine->GetEngineProperty(AngelScript::asEP_AUTO_GARBAGE_COLLECT));
    EXPECT_TRUE(engine->GetEngineProperty(AngelScript::asEP_ALLOW_UNSAFE_REFERENCES));
    EXPECT_TRUE(engine->GetEngineProperty(AngelScript::asEP_BUILD_WITHOUT_LINE_CUES));
    EXPECT_TRUE(engine->GetEngineProperty(AngelScript::asEP_OPTIMIZE_BYTECODE));
    // Character literals turn 'x' into the number 120 instead of a string.
    EXPECT_TRUE(engine->GetEngineProperty(AngelScript::asEP_USE_CHARACTER_LITERALS));
    EXPECT_TRUE(engine->GetEngineProperty(AngelScript::asEP_INCLUDE_JIT_INSTRUCTIONS));
    EXPECT_EQ(0, m_Log.GetRecordCount()) << AllMessages();
}

TEST_F(CASEngineTest, InitializeAgainReleasesTheFirstEngineAndContext)
{
    AngelScript::asIScriptEngine* first = m_Engine.GetScriptEngine();
    AngelScript::asIScriptContext* firstContext = m_Engine.GetContext();
    ASSERT_TRUE(m_Engine.ExecuteText("int a = 1;", nullptr));
    // The extra references keep both old objects alive through Initialize, so their counts can
    // still be read. Release answers the count that is left: 0 means that the engine had dropped
    // its own references, a higher number that something still holds the object.
    first->AddRef();
    firstContext->AddRef();
    ASSERT_TRUE(m_Engine.Initialize(nullptr));
    // Only the references taken here are left.
    EXPECT_EQ(0, firstContext->Release());
    // Released after the context, because a context holds a reference to its engine and would keep
    // this count above 0.
    EXPECT_EQ(0, first->Release());
    EXPECT_EQ(nullptr, m_Engine.GetModule());
    EXPECT_EQ(&m_Log, m_Engine.GetMessageLog());
    EXPECT_TRUE(m_Engine.ExecuteText("int a = 1;", nullptr));
}

TEST_F(CASEngineTest, InitializeUsesItsLogOnlyForTheCall)
{
    // This log is destroyed before the fixture's engine, so an engine that kept the pointer would
    // later write to a dead object.
    Zolva::CoreUtilities::CMemMessageLog other;
    ASSERT_TRUE(m_Engine.Initialize(&other));
    EXPECT_EQ(&m_Log, m_Engine.GetMessageLog());
}

TEST_F(CASEngineTest, AnOperationsLogTakesTheMessagesOfTheCallOnly)
{
    Zolva::CoreUtilities::CMemMessageLog other;
    // The text does not parse, so each call is sure to leave a message. The first goes to the log
    // passed in and leaves the engine's log empty; the second, with a null log, goes to the
    // engine's log.
    EXPECT_FALSE(m_Engine.ExecuteText("int a = ;", &other));
    EXPECT_GT(other.GetRecordCount(), 0);
    EXPECT_EQ(0, m_Log.GetRecordCount());
    EXPECT_EQ(&m_Log, m_Engine.GetMessageLog());
    EXPECT_FALSE(m_Engine.ExecuteText("int a = ;", nullptr));
    EXPECT_GT(m_Log.GetRecordCount(), 0);
}

TEST_F(CASEngineTest, ModulesGatherSectionsUntilBuilt)
{
    // The first call makes a module; the second finds one and has to keep it, or sections already
    // added would be lost.
    EXPECT_TRUE(m_Engine.EnsureModule());
    AngelScript::asIScriptModule* unnamed = m_Engine.GetModule();
    ASSERT_NE(nullptr, unnamed);
    EXPECT_TRUE(m_Engine.EnsureModule());
    EXPECT_EQ(unnamed, m_Engine.GetModule());

    ASSERT_TRUE(m_Engine.StartNewModule("scripts", nullptr));
    EXPECT_STREQ("scripts", m_Engine.GetModule()->GetName());
    // This section calls helper, which only the next section defines. That works because adding a
    // section compiles nothing: BuildModule compiles them together, and twice(21) gives 42.
    EXPECT_TRUE(m_Engine.AddScriptText("a", "int twice(int v) { return helper(v); }", nullptr));
    EXPECT_TRUE(m_Engine.AddScriptText("b", "int helper(int v) { return v * 2; }", nullptr));
    ASSERT_TRUE(m_Engine.BuildModule(nullptr)) << AllMessages();
    int result = 0;
    EXPECT_TRUE(m_Engine.ExecuteText("return twice(21);", &result, AngelScript::asTYPEID_INT32, nullptr));
    EXPECT_EQ(42, result);

    int global = 5;
    // The property is bound to the address of global, so the script reads 5 from the host variable
    // and writes twice(5) = 10 back into it.
    ASSERT_TRUE(m_Engine.AddGlobalProperty("int hostValue", &global, nullptr));
    EXPECT_TRUE(m_Engine.ExecuteText("hostValue = twice(hostValue);", nullptr));
    EXPECT_EQ(10, global);
    // A name already registered is refused, and so is a declaration that has a type but no name.
    EXPECT_FALSE(m_Engine.AddGlobalProperty("int hostValue", &global, nullptr));
    EXPECT_FALSE(m_Engine.AddGlobalProperty("int", &global, nullptr));
}

TEST_F(CASEngineTest, ACompileErrorInAFileSectionNamesTheSectionRowAndColumn)
{
    CScriptFolder folder;
    const std::string path = folder.Write("broken.as", "int good = 1;\nint bad = undefinedName;\n");
    ASSERT_TRUE(m_Engine.AddScriptFile(path.c_str(), nullptr)) << AllMessages();
    EXPECT_FALSE(m_Engine.BuildModule(nullptr));
    const std::vector<std::string> errors = Messages(IMessageLog::kError);
    ASSERT_FALSE(errors.empty()) << AllMessages();
    const std::string& error = errors[0];
    EXPECT_EQ(0u, error.find("Error: ")) << error;
    // The message has the form Error: text in path(row:column). undefinedName stands on the second
    // line of the file, so the row is 2; the column is left open.
    const std::string place = " in " + path + "(2:";
    const std::string::size_type at = error.find(place);
    ASSERT_NE(std::string::npos, at) << error;
    EXPECT_GT(at, std::string("Error: ").size()) << "the message comes before the section";
    EXPECT_EQ(')', error.back()) << error;

    // The engine stays usable.
    int result = 0;
    EXPECT_TRUE(m_Engine.ExecuteText("return 7;", &result, AngelScript::asTYPEID_INT32, nullptr));
    EXPECT_EQ(7, result);
}

TEST_F(CASEngineTest, ScriptFilesAreAddedOnceAndMissingOnesAreReported)
{
    CScriptFolder folder;
    const std::string path = folder.Write("lib.as", "int fromFile() { return 3; }\n");
    EXPECT_TRUE(m_Engine.AddScriptFile(path.c_str(), nullptr));
    // Adding the same file again succeeds but has no effect. A second copy would define fromFile
    // twice, and the build below would fail.
    EXPECT_TRUE(m_Engine.AddScriptFile(path.c_str(), nullptr));
    ASSERT_TRUE(m_Engine.BuildModule(nullptr)) << AllMessages();
    int result = 0;
    EXPECT_TRUE(m_Engine.ExecuteText("return fromFile();", &result, AngelScript::asTYPEID_INT32, nullptr));
    EXPECT_EQ(3, result);

    m_Log.Clear();
    const std::string missing = folder.Path() + "/missing.as";
    EXPECT_FALSE(m_Engine.AddScriptFile(missing.c_str(), nullptr));
    const std::vector<std::string> errors = Messages(IMessageLog::kError);
    ASSERT_EQ(1u, errors.size()) << AllMessages();
    EXPECT_NE(std::string::npos, errors[0].find("Failed to open script file '" + missing + "'")) << errors[0];
}

TEST_F(CASEngineTest, WarningsAreLoggedWithTheirPrefix)
{
    // The inner a hides the outer one, which compiles with a warning, so the run itself still
    // succeeds.
    EXPECT_TRUE(m_Engine.ExecuteText("int a = 1; { int a = 2; }", nullptr));
    const std::vector<std::string> warnings = Messages(IMessageLog::kWarning);
    ASSERT_EQ(1u, warnings.size()) << AllMessages();
    EXPECT_EQ(0u, warnings[0].find("Warning: ")) << warnings[0];
    EXPECT_NE(std::string::npos, warnings[0].find(" in _LocalScript_(")) << warnings[0];
}

TEST_F(CASEngineTest, ModulesBuildWithJITInstructionsAndRunOnTheVirtualMachine)
{
    // Counted before the build, since functions may have been offered to the compiler earlier;
    // only the growth by fib and loop is checked.
    const unsigned int offeredBefore = m_Engine.GetJITCompiler()->GetOfferedFunctionCount();
    ASSERT_TRUE(m_Engine.AddScriptText("jit",
                                       "int fib(int n) { return n < 2 ? n : fib(n - 1) + fib(n - 2); }\n"
                                       "int loop(int n) { int s = 0; for (int i = 0; i < n; ++i) s += i; return s; }",
                                       nullptr));
    ASSERT_TRUE(m_Engine.BuildModule(nullptr));
    EXPECT_GE(m_Engine.GetJITCompiler()->GetOfferedFunctionCount(), offeredBefore + 2);
    int result = 0;
    EXPECT_TRUE(m_Engine.ExecuteText("return fib(20) + loop(100);", &result, AngelScript::asTYPEID_INT32, nullptr));
    // fib(20) is 6765, and loop(100) adds 0 to 99, which is 4950.
    EXPECT_EQ(6765 + 4950, result);
    // AngelScript asks for the release of a function only if the compiler produced native code for
    // it, so 0 fits functions that run on the virtual machine.
    EXPECT_EQ(0u, m_Engine.GetJITCompiler()->GetReleasedFunctionCount());
}

// A bounded step of the collector follows a run that made objects; a full cycle on request collects the rest.
TEST_F(CASEngineTest, GarbageIsCollectedAfterARunAndOnRequest)
{
    // Each of the ten turns leaves two nodes that hold each other, 20 objects in all. Their
    // reference counts never reach zero, so only the garbage collector can free them.
    ASSERT_TRUE(m_Engine.AddScriptText("gc", "class Node { Node@ next; }\n"
                                             "void makeCycles() { for (int i = 0; i < 10; ++i) { Node a; Node b;"
                                             " @a.next = b; @b.next = a; } }",
                                       nullptr));
    ASSERT_TRUE(m_Engine.BuildModule(nullptr));
    ASSERT_TRUE(m_Engine.ExecuteText("makeCycles();", nullptr));
    AngelScript::asUINT size = 0;
    AngelScript::asUINT destroyed = 0;
    AngelScript::asUINT detected = 0;
    m_Engine.GetScriptEngine()->GetGCStatistics(&size, &destroyed, &detected);
    // The step after the run took on the new objects: some are gone, or known as garbage.
    EXPECT_TRUE(size < 20u || destroyed + detected > 0) << size;
    m_Engine.CollectGarbageStep();
    // A single step may leave part of the work undone; the full cycle has to bring the number of
    // tracked objects down to 0.
    m_Engine.CollectGarbage();
    m_Engine.GetScriptEngine()->GetGCStatistics(&size);
    EXPECT_EQ(0u, size);
}

TEST_F(CASEngineTest, WithoutTheOpenGLBindingNoExtensionExists)
{
    // This test program does not load the binding.
    EXPECT_FALSE(m_Engine.EnableExtension("OpenGL"));
    EXPECT_FALSE(m_Engine.EnableExtension("opengl"));
    EXPECT_FALSE(m_Engine.EnableExtension(""));
    EXPECT_FALSE(m_Engine.EnableExtension(nullptr));
}

TEST_F(CASEngineTest, ShutdownForgetsEverything)
{
    // A module is made first, so that the null module after Shutdown shows a reset and not just
    // the initial state.
    ASSERT_TRUE(m_Engine.EnsureModule());
    m_Engine.Shutdown();
    EXPECT_EQ(nullptr, m_Engine.GetScriptEngine());
    EXPECT_EQ(nullptr, m_Engine.GetContext());
    EXPECT_EQ(nullptr, m_Engine.GetModule());
    EXPECT_EQ(nullptr, m_Engine.GetJITCompiler());
    EXPECT_EQ(0, m_Engine.GetAnyTypeId());
    EXPECT_FALSE(m_Engine.ExecuteText("int a;", nullptr));
    // A second Shutdown finds nothing to release and has to be harmless.
    m_Engine.Shutdown();
}

} // namespace

namespace {

// RunCallback runs a script function on behalf of native code, without compiling any text. It
// answers true when the function ends normally, and false after an exception or for a null
// function. The way back from an AngelScript engine to its owner, which native code needs to reach
// RunCallback, is checked first.
TEST_F(CASEngineTest, ACallbackRunFromNativeCodeLogsItsExceptionsAndFindsItsEngine)
{
    EXPECT_EQ(&m_Engine, CASEngine::FromScriptEngine(m_Engine.GetScriptEngine()));
    EXPECT_EQ(nullptr, CASEngine::FromScriptEngine(nullptr));
    ASSERT_TRUE(m_Engine.AddScriptText("callbacks",
                                       "int g_Runs = 0;\n"
                                       "void Counts() { ++g_Runs; }\n"
                                       "void Fails() { array<int> a; a[1] = 0; }",
                                       nullptr));
    ASSERT_TRUE(m_Engine.BuildModule(nullptr)) << AllMessages();
    AngelScript::asIScriptModule* module = m_Engine.GetModule();
    EXPECT_TRUE(m_Engine.RunCallback(module->GetFunctionByName("Counts")));
    EXPECT_TRUE(m_Engine.RunCallback(module->GetFunctionByName("Counts")));
    // g_Runs is a script int, but Eval hands numbers back as double. Two calls give 2, so the
    // module's globals keep their values from one callback to the next.
    double runs = 0.0;
    ASSERT_TRUE(Eval("g_Runs", runs));
    EXPECT_EQ(2.0, runs);
    // Cleared so that the search below sees only what the failing callback logged.
    m_Log.Clear();
    // The array in Fails is empty, so writing to index 1 raises the exception.
    EXPECT_FALSE(m_Engine.RunCallback(module->GetFunctionByName("Fails")));
    EXPECT_NE(std::string::npos, AllMessages().find("Exception: Index out of bounds")) << AllMessages();
    EXPECT_FALSE(m_Engine.RunCallback(nullptr));
}

} // namespace
