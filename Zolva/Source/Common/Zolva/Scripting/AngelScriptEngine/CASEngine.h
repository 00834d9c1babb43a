#pragma once

#include "Zolva/Core/Math/CRandomGenerator.h"
#include "Zolva/Scripting/AngelScriptEngine/ASBytecode.h"
#include "Zolva/Scripting/AngelScriptEngine/CASScriptAccount.h"
#include "Zolva/Scripting/AngelScriptEngine/CASScriptFileAccess.h"
#include "Zolva/Scripting/AngelScriptEngine/CASScriptTextBudget.h"
#include "Zolva/Scripting/AngelScriptEngine/IASScript.h"

#include <string>

class asCJITCompiler;

namespace AngelScript {
class asIScriptContext;
class asIScriptEngine;
class asIScriptFunction;
class asIScriptModule;
class CScriptAny;
class CScriptBuilder;
struct asSMessageInfo;
} // namespace AngelScript

namespace Zolva {
namespace Core {
class IMessageLog;
}

namespace AngelScriptEngine {

// One script engine with its own context, one module built through the script builder, a message log and the
// built-in script API that every script can call: print, rand, exec, eval, compile, compileEval and the type
// "bytecode", next to the add-ons string, array (the default array type), string utilities, math, file (confined
// to the folders of the script files), ref, any and dictionary. Compiler messages and script exceptions become
// entries of the message log ("Error: ", "Warning: ", "Exception: " and the section with "(row:col)").
//
// Every operation that takes a log uses it, when it is not null, in place of the engine's log for the length of
// the call. Scripts run on the calling thread: a run started while a script of this engine runs on that thread
// nests in that script's context; any other run uses the engine's own context. One thread at a time. Garbage is
// collected in a bounded step after each outermost run that made objects (kCollectionStepMilliseconds at most),
// when the owner asks (CollectGarbageStep, CollectGarbage) and at shutdown; the destructors one step or one
// collection runs share one run's budget.
//
// Every run keeps a budget (CASRunBudget): about a second of time (runs nested in it share it), a bound on the
// script arrays it holds and on its call depth. A run past them stops as a script exception and the engine goes
// on; every context it runs in is watched through a line callback. The engine's account (CASScriptAccount) bounds
// what its runs keep and write together and, when its share is watched, their time: an engine whose runs keep
// being stopped for their time is suspended (one Error) and runs nothing until it is initialised again.
//
// Shutdown is bounded: the destructors of the engine's script objects (its globals', and garbage's) share one
// budget of kTeardownMilliseconds; past it the objects left are freed without running their destructors, and the
// references between them are released first so that freeing them takes time linear in their number.
class CASEngine
{
public:
    class CASScript;

    CASEngine();
    virtual ~CASEngine();
    CASEngine(const CASEngine&) = delete;
    CASEngine& operator=(const CASEngine&) = delete;

    // Creates the engine, its context, builder and JIT compiler and registers the add-ons and the built-ins;
    // shuts an earlier engine down first. False when the engine cannot be set up.
    bool Initialize(Core::IMessageLog* log);
    // Releases the context and the engine (within the teardown budget, see the class comment), deletes the
    // builder and the JIT compiler and forgets the module.
    void Shutdown();

    static constexpr int kTeardownMilliseconds = 1000;
    static constexpr int kCollectionStepMilliseconds = 2;

    // What the engine's scripts spend and keep; its share watch is set by the owner (kept over Initialize, which
    // resets the rest).
    CASScriptAccount& GetAccount() { return m_Account; }

    void SetMessageLog(Core::IMessageLog* log) { m_MessageLog = log; }
    Core::IMessageLog* GetMessageLog() const { return m_MessageLog; }
    AngelScript::asIScriptEngine* GetScriptEngine() const { return m_ScriptEngine; }
    AngelScript::asIScriptContext* GetContext() const { return m_Context; }
    AngelScript::asIScriptModule* GetModule() const { return m_Module; }
    asCJITCompiler* GetJITCompiler() const { return m_JITCompiler; }
    // The type id of "any@" (0 before Initialize).
    int GetAnyTypeId() const { return m_AnyTypeId; }

    // Starts a new module of that name (null: no name) through the builder, replacing one of the same name. A new
    // module is a new load: its script texts start a new CASScriptTextBudget.
    bool StartNewModule(const char* name, Core::IMessageLog* log);
    // Every text bound for the compiler (files, includes, texts, functions) is first checked and counted by this
    // budget; past it the text is refused with an Error. EndLoad there ends the counting of the load.
    CASScriptTextBudget& GetTextBudget() { return m_TextBudget; }
    // True when there is a module; else starts one without a name.
    bool EnsureModule();
    // Adds a script file as a section named by its canonical path (links and ".." resolved; a file added before
    // counts as success); the builder's directives apply. The file's folder becomes readable by the script type
    // "file". A file a section includes must lie inside the folder of a script file added before (or below it):
    // others are refused with an error, and so is anything that is not a regular file.
    bool AddScriptFile(const char* path, Core::IMessageLog* log);
    bool AddScriptText(const char* sectionName, const char* text, Core::IMessageLog* log);
    bool BuildModule(Core::IMessageLog* log);
    bool AddGlobalProperty(const char* declaration, void* address, Core::IMessageLog* log);

    // Compiles the text as the body of a function that sees the module's globals; null on failure. The caller
    // owns the script. The first form returns nothing, the second a value of the type id.
    IASScript* CompileScript(const char* text, Core::IMessageLog* log);
    IASScript* CompileScript(const char* text, int returnTypeId, Core::IMessageLog* log);
    // Compiles the text as above and runs it at once; true when the run finished. The second form copies the
    // returned value of the type id to result (see IASScript::RunWithResult).
    bool ExecuteText(const char* text, Core::IMessageLog* log);
    bool ExecuteText(const char* text, void* result, int typeId, Core::IMessageLog* log);

    // Registers the extension of that name once: only "OpenGL" exists (when its binding is linked). False for
    // any other name, a second request, or without an engine.
    bool EnableExtension(const char* name);

    // Runs a function without arguments as this engine runs its scripts: nested in a running script of this
    // engine, else in the engine's own context (else in a context for this run only); its exceptions go to the
    // message log. True when the function finished. For callbacks that native code triggers.
    bool RunCallback(AngelScript::asIScriptFunction* function);
    // Logs the text (Error) followed by the position the context's script has reached; for a run that a budget
    // stops (see CASRunBudget).
    void ReportScriptStop(AngelScript::asIScriptContext* context, const char* text);
    // The engine that created the script engine (null for another script engine or null).
    static CASEngine* FromScriptEngine(AngelScript::asIScriptEngine* scriptEngine);

    virtual void CollectGarbageStep();
    virtual void CollectGarbage();

    // The body eval and compileEval compile: the text unchanged when it contains "return", else
    // "return any(" + the text without a final ';' + ");".
    static std::string MakeExpressionScript(const std::string& text);

private:
    static void MessageCallback(const AngelScript::asSMessageInfo* message, void* engine);
    // The builder's include directive: the included file, resolved and confined as AddScriptFile says.
    static int IncludeCallback(const char* include, const char* from, AngelScript::CScriptBuilder* builder,
                               void* engine);
    // Reads a script file through the framework's one reading point for outside files (a regular file of at most
    // 64 MiB, and of at most what the text budget has left, never waited on): its canonical path and its text. For
    // an include (includedFrom not null) the file must also lie inside the script files' folders. False, with an
    // error in the log, otherwise.
    bool ReadScriptFile(const char* path, const char* includedFrom, std::string& resolved, std::string& text);
    static void ExceptionCallback(AngelScript::asIScriptContext* context, void* engine);

    // The local function "<type> _LocalScript_()" with the text as body, compiled into the module; holds one
    // reference. Null on failure (the compiler's messages are logged).
    AngelScript::asIScriptFunction* CompileLocalFunction(const char* text, int returnTypeId,
                                                         AngelScript::asIScriptModule* module);
    // Runs the function nested in this engine's running context, else in the engine's own context (else, when
    // temporaryContext allows, in a context of its own). Copies the returned value as RunWithResult describes;
    // with checkReturnType a return type other than typeId makes the run fail after it ran.
    bool RunFunction(AngelScript::asIScriptFunction* function, void* result, int typeId, bool checkReturnType,
                     bool temporaryContext);
    IASScript* CompileScriptIn(const char* text, int returnTypeId);
    // After an outermost run: steps of the garbage collector for at most kCollectionStepMilliseconds, when the
    // engine's runs made objects since the last steps.
    void CollectGarbageAfterRun();
    // Logs, once, that the engine was suspended for its runs' time.
    void ReportSuspension();

    // True when a text that a script hands to exec, eval, compile or compileEval is short enough to compile
    // (kMaxScriptTextBytes); else false with a script exception.
    static bool AcceptScriptText(const std::string& text);
    static constexpr std::size_t kMaxScriptTextBytes = 64 << 10;

    // The built-in script functions.
    void ScriptPrint(const std::string& text);
    double ScriptRand(double min, double max);
    bool ScriptExecText(const std::string& text);
    bool ScriptExecBytecode(const ASBytecode& bytecode);
    ASBytecode* ScriptCompile(const std::string& text);
    AngelScript::CScriptAny* ScriptEvalText(const std::string& text);
    AngelScript::CScriptAny* ScriptEvalBytecode(const ASBytecode& bytecode);
    ASBytecode* ScriptCompileEval(const std::string& text);
    bool RegisterBuiltIns();

    AngelScript::asIScriptEngine* m_ScriptEngine;
    AngelScript::asIScriptContext* m_Context;
    AngelScript::asIScriptModule* m_Module;
    asCJITCompiler* m_JITCompiler;
    AngelScript::CScriptBuilder* m_Builder;
    Core::IMessageLog* m_MessageLog;
    bool m_OpenGLEnabled;
    int m_AnyTypeId;
    Math::CRandomGenerator m_Random;
    CASScriptFileAccess m_FileAccess;
    CASScriptTextBudget m_TextBudget;
    CASScriptAccount m_Account;
    bool m_SuspensionReported;
    // The canonical folder of the script file being added (with its "/"), whose includes may lie below it.
    std::string m_IncludingFolder;
};

// A compiled local function of an engine. Must not run after its engine was shut down.
class CASEngine::CASScript : public virtual IASScript
{
public:
    // Takes over one reference to the function.
    CASScript(AngelScript::asIScriptFunction* function, CASEngine* owner);
    ~CASScript() override;
    CASScript(const CASScript&) = delete;
    CASScript& operator=(const CASScript&) = delete;

    bool Run(Core::IMessageLog* log) override;
    bool RunWithResult(void* result, int typeId, Core::IMessageLog* log) override;

    AngelScript::asIScriptFunction* GetFunction() const { return m_Function; }

private:
    AngelScript::asIScriptFunction* m_Function;
    CASEngine* m_Owner;
};

} // namespace AngelScriptEngine
} // namespace Zolva
