/*
 * Hosts one AngelScript engine: it loads modules from files and text, compiles and runs short
 * texts, and gives scripts built-ins that lead back to the same compile and run paths. Initialize
 * must succeed before anything compiles. Texts pass the text budget, then the builder or
 * CompileLocalFunction, and the runs started here meet in RunFunction, which picks a context,
 * applies the run budget and copies the result out. The run account is shared by runs, builds,
 * garbage collection and teardown, and once it is suspended, builds and runs are refused until the
 * next Initialize. Messages go to the log set by the innermost log scope.
 */
#include "Zolva/Scripting/AngelScriptEngine/CASEngine.h"

#include "Zolva/Core/Core/IMessageLog.h"
#include "Zolva/Core/Core/Strings/CCharString.h"
#include "Zolva/Core/Core/Strings/IntToString.h"
#include "Zolva/Core/System/CFilePath.h"
#include "Zolva/Core/System/RegularFile.h"
#include "Zolva/Scripting/AngelScriptEngine/CASMessageLogScope.h"
#include "Zolva/Scripting/AngelScriptEngine/CASRunBudget.h"
#include "Zolva/Scripting/AngelScriptEngine/CASScriptString.h"
#include "Zolva/Scripting/AngelScriptEngine/ScriptArrayRegistration.h"
#include "Zolva/Scripting/AngelScriptEngine/ScriptDictionaryRegistration.h"
#include "Zolva/Scripting/AngelScriptEngine/ScriptExtensions.h"
#include "Zolva/Scripting/AngelScriptEngine/ScriptStringFunctions.h"

#include <AngelScriptJIT/asCJITCompiler.h>
#include <angelscript.h>
#include <angelscript/scriptany.h>
#include <angelscript/scriptarray.h>
#include <angelscript/scriptbuilder.h>
#include <angelscript/scriptdictionary.h>
#include <angelscript/scripthandle.h>
#include <angelscript/scriptmath.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Zolva {
namespace AngelScriptEngine {

using namespace AngelScript;

namespace {

// Names the section under which errors in locally compiled text are reported, and also the module
// that is created when a caller passes none.
const char kLocalScriptName[] = "_LocalScript_";
// The user-data slot of the script engine that holds its CASEngine.
const asPWORD kEngineOwnerUserData = 0x5A4F4C56;

// Appends " in <section>(<row>:<column>)".
void AppendScriptPosition(std::string& text, const char* section, int row, int column)
{
    Core::CCharString number;
    text += " in ";
    text += section;
    text += "(";
    Core::IntToString(row, number);
    text += number.GetString();
    text += ":";
    Core::IntToString(column, number);
    text += number.GetString();
    text += ")";
}

// Once per process: the engine's multithread support (several engines live in one host process).
void PrepareScriptThreads()
{
    // A function-local static is initialised once even when several threads arrive together, so
    // the preparation and its matching exit handler are paired one to one.
    static const bool prepared = [] {
        asPrepareMultithread(nullptr);
        std::atexit([] { asUnprepareMultithread(); });
        return true;
    }();
    (void)prepared;
}

} // namespace

CASEngine::CASEngine()
    : m_ScriptEngine(nullptr),
      m_Context(nullptr),
      m_Module(nullptr),
      m_JITCompiler(nullptr),
      m_Builder(nullptr),
      m_MessageLog(nullptr),
      m_OpenGLEnabled(false),
      m_AnyTypeId(0),
      m_SuspensionReported(false)
{
}

// Shutdown copes with an engine that was never initialised or only partly so, since it tests or
// deletes null pointers.
CASEngine::~CASEngine()
{
    Shutdown();
}

// May be called again at any time outside a run: the old engine is torn down first. A false result
// can leave some parts created; they stay in the members, and the next Initialize or the
// destructor releases them through Shutdown.
bool CASEngine::Initialize(Core::IMessageLog* log)
{
    // The scope is opened before Shutdown, so that what the old engine's destructors report during
    // teardown already goes to the given log.
    CASMessageLogScope scope(m_MessageLog, log);
    Shutdown();
    PrepareScriptThreads();
    CASRunBudget::PrepareMemory();
    // A fresh account lifts an earlier suspension, and clearing the flag lets a new suspension be
    // reported again.
    m_Account.Reset();
    m_SuspensionReported = false;

    m_ScriptEngine = asCreateScriptEngine(ANGELSCRIPT_VERSION);
    if (!m_ScriptEngine)
        return false;
    // The callback is set before any type is registered, so that errors in the registrations
    // themselves reach the log.
    if (m_ScriptEngine->SetMessageCallback(asFUNCTION(MessageCallback), this, asCALL_CDECL) < 0)
        return false;
    // FromScriptEngine reads this slot to get from a bare script engine back to its owner.
    m_ScriptEngine->SetUserData(this, kEngineOwnerUserData);
    CASRunBudget::Prepare(m_ScriptEngine);

    // Collection is driven by this class instead of by allocations in the middle of a script, so
    // that the destructors it runs fall under a budget chosen here.
    m_ScriptEngine->SetEngineProperty(asEP_AUTO_GARBAGE_COLLECT, false);
    m_ScriptEngine->SetEngineProperty(asEP_ALLOW_UNSAFE_REFERENCES, true);
    m_ScriptEngine->SetEngineProperty(asEP_BUILD_WITHOUT_LINE_CUES, true);
    m_ScriptEngine->SetEngineProperty(asEP_OPTIMIZE_BYTECODE, true);
    // Single-quoted text becomes a number, so 'a' is 97 in a script. The result is tested further
    // down, after the JIT compiler is stored in its member.
    const int characterLiterals = m_ScriptEngine->SetEngineProperty(asEP_USE_CHARACTER_LITERALS, true);
    // The JIT compiler enters compiled code at these instructions. The property has to be set
    // before any script is compiled, because bytecode built without them cannot be entered.
    m_ScriptEngine->SetEngineProperty(asEP_INCLUDE_JIT_INSTRUCTIONS, true);

    m_JITCompiler = new asCJITCompiler(1);
    m_ScriptEngine->SetJITCompiler(m_JITCompiler);
    if (characterLiterals < 0)
        return false;

    // The order of registration matters: a declaration can only name types the engine already
    // knows. The string type therefore comes first and the array type follows before the functions
    // and the dictionary that may use them.
    CASScriptString::Register(m_ScriptEngine);
    RegisterScriptArrayType(m_ScriptEngine);
    RegisterScriptStringFunctions(m_ScriptEngine);
    RegisterScriptMath(m_ScriptEngine);
    m_FileAccess.Register(m_ScriptEngine);
    RegisterScriptHandle(m_ScriptEngine);
    RegisterScriptAny(m_ScriptEngine);
    RegisterScriptDictionaryType(m_ScriptEngine);

    // The id can be looked up only now that the any type is registered. The eval functions pass it
    // as the return type they compile for and expect.
    m_AnyTypeId = m_ScriptEngine->GetTypeIdByDecl("any@");
    if (!RegisterBuiltIns())
        return false;

    m_Context = m_ScriptEngine->CreateContext();
    if (!m_Context)
        return false;
    // Both the exception callback and the budget's watch belong to a context, not to the engine,
    // so RunFunction repeats these two steps for the temporary contexts it creates.
    m_Context->SetExceptionCallback(asFUNCTION(ExceptionCallback), this, asCALL_CDECL);
    CASRunBudget::Watch(m_Context);

    m_Builder = new CScriptBuilder();
    // The builder hands this pointer back to the static callback, which finds the budget and the
    // log of this engine through it.
    m_Builder->SetIncludeCallback(&CASEngine::IncludeCallback, this);
    return true;
}

// The registrations store this object's address, so it must stay in place and outlive the script
// engine. Shutdown keeps to that by releasing the engine while the object still exists.
bool CASEngine::RegisterBuiltIns()
{
    asIScriptEngine* engine = m_ScriptEngine;
    engine->RegisterGlobalFunction("void print(const string &in)", asMETHOD(CASEngine, ScriptPrint),
                                   asCALL_THISCALL_ASGLOBAL, this);
    engine->RegisterGlobalFunction("double rand(double min=0,double max=1)", asMETHOD(CASEngine, ScriptRand),
                                   asCALL_THISCALL_ASGLOBAL, this);
    // A reference type without a factory: scripts cannot construct one and get handles only from
    // compile and compileEval. It is registered before the functions whose declarations name it.
    engine->RegisterObjectType("bytecode", 0, asOBJ_REF);
    engine->RegisterObjectBehaviour("bytecode", asBEHAVE_ADDREF, "void f()", asMETHOD(ASBytecode, AddRef),
                                    asCALL_THISCALL);
    engine->RegisterObjectBehaviour("bytecode", asBEHAVE_RELEASE, "void f()", asMETHOD(ASBytecode, Release),
                                    asCALL_THISCALL);
    engine->RegisterGlobalFunction("bool exec(const string &in)", asMETHOD(CASEngine, ScriptExecText),
                                   asCALL_THISCALL_ASGLOBAL, this);
    engine->RegisterGlobalFunction("bool exec(const bytecode &in)", asMETHOD(CASEngine, ScriptExecBytecode),
                                   asCALL_THISCALL_ASGLOBAL, this);
    engine->RegisterGlobalFunction("bytecode@ compile(const string &in)", asMETHOD(CASEngine, ScriptCompile),
                                   asCALL_THISCALL_ASGLOBAL, this);
    engine->RegisterGlobalFunction("any@ eval(const string &in)", asMETHOD(CASEngine, ScriptEvalText),
                                   asCALL_THISCALL_ASGLOBAL, this);
    engine->RegisterGlobalFunction("any@ eval(const bytecode &in)", asMETHOD(CASEngine, ScriptEvalBytecode),
                                   asCALL_THISCALL_ASGLOBAL, this);
    return engine->RegisterGlobalFunction("bytecode@ compileEval(const string &in)",
                                          asMETHOD(CASEngine, ScriptCompileEval), asCALL_THISCALL_ASGLOBAL,
                                          this) >= 0;
}

namespace {

// Releases every reference the objects known to the garbage collector hold to other objects: handles in script
// objects, arrays, dictionaries and any. What is left is freed in one pass, without running into chains.
void ReleaseReferencesOfCollectedObjects(asIScriptEngine* engine)
{
    void* object = nullptr;
    asITypeInfo* type = nullptr;
    // The collector holds a reference of its own to the objects it lists, so an object visited
    // here does not vanish when the last handle to it is released during the walk.
    for (asUINT index = 0; engine->GetObjectInGC(index, nullptr, &object, &type) >= 0; ++index)
    {
        if (!object || !type)
            continue;
        if (type->GetFlags() & asOBJ_SCRIPT_OBJECT)
        {
            asIScriptObject* scriptObject = static_cast<asIScriptObject*>(object);
            for (asUINT property = 0; property < scriptObject->GetPropertyCount(); ++property)
            {
                // Only handles are released. A member held by value belongs to its object and goes
                // with it.
                const int typeId = scriptObject->GetPropertyTypeId(property);
                if (!(typeId & asTYPEID_OBJHANDLE))
                    continue;
                void** handle = static_cast<void**>(scriptObject->GetAddressOfProperty(property));
                void* held = handle ? *handle : nullptr;
                if (!held)
                    continue;
                *handle = nullptr;
                // The property was set to null before this call, so a destructor started by the
                // release, or the later destruction of the owner, does not find the handle and
                // release it a second time.
                engine->ReleaseScriptObject(held, engine->GetTypeInfoById(typeId));
            }
            // The names below belong to registered types, so a script class that happens to be
            // called the same is never cast to one of them.
            continue;
        }
        const char* name = type->GetName();
        if (!name)
            continue;
        if (std::strcmp(name, "array") == 0)
            static_cast<CScriptArray*>(object)->ReleaseAllHandles(engine);
        else if (std::strcmp(name, "dictionary") == 0)
            static_cast<CScriptDictionary*>(object)->ReleaseAllReferences(engine);
        else if (std::strcmp(name, "any") == 0)
            static_cast<CScriptAny*>(object)->ReleaseAllHandles(engine);
    }
}

} // namespace

// Takes the parts down in the order of their dependence: the context, the modules and their
// garbage, the script engine, then the builder and the JIT compiler. It can be called repeatedly,
// since the members it frees end up null.
void CASEngine::Shutdown()
{
    if (m_Context)
    {
        // The context goes first because it may still hold the function and the return object of
        // its last run, which would keep them from being collected.
        m_Context->Release();
        m_Context = nullptr;
    }
    if (m_ScriptEngine)
    {
        // Every destructor from here on shares this budget, and so does what the collector does in between.
        CASRunBudget teardown(&m_Account, kTeardownMilliseconds);
        CASRunBudget* budget = CASRunBudget::GetCurrent();
        budget->IsPastDeadline();
        // The modules' globals go first: what they held becomes garbage.
        for (asUINT index = m_ScriptEngine->GetModuleCount(); index > 0; --index)
            if (asIScriptModule* module = m_ScriptEngine->GetModuleByIndex(index - 1))
                module->Discard();
        // The collector's steps, as long as the budget lasts, until nothing is left or what is left is held from
        // outside (no object destroyed over a step for each of them and more).
        asUINT left = 0;
        asUINT destroyed = 0;
        asUINT destroyedBefore = 0;
        std::size_t idleSteps = 0;
        // The count of destroyed objects is taken before the loop as the base for the first
        // comparison. When the collector holds nothing at the start, the loop is skipped
        // altogether.
        m_ScriptEngine->GetGCStatistics(&left, &destroyedBefore);
        bool finished = left == 0;
        bool idle = false;
        while (!finished && !idle && !budget->IsPastDeadline())
        {
            // Steps are made in batches of 64 so that the statistics and the clock are read once
            // per batch and not after each small step.
            for (int step = 0; step < 64; ++step)
                m_ScriptEngine->GarbageCollect(asGC_ONE_STEP, 1);
            m_ScriptEngine->GetGCStatistics(&left, &destroyed);
            // One destroyed object resets the count, so only an unbroken run of fruitless steps
            // counts as idle. With 10 objects left the bound is 2 * 10 + 256 = 276, which the
            // fifth fruitless batch passes with 320 steps.
            idleSteps = destroyed == destroyedBefore ? idleSteps + 64 : 0;
            destroyedBefore = destroyed;
            finished = left == 0;
            idle = idleSteps > 2 * std::size_t(left) + 256;
        }
        if (!finished)
        {
            // Past the budget the destructors left are not run; either way the objects left are freed in one pass.
            if (!idle)
                budget->Exhaust();
            // Objects that hold each other in a ring keep their counts above zero; cutting the
            // handles between them lets the engine free them when it shuts down.
            ReleaseReferencesOfCollectedObjects(m_ScriptEngine);
        }
        m_ScriptEngine->ShutDownAndRelease();
        m_ScriptEngine = nullptr;
    }
    delete m_Builder;
    m_Builder = nullptr;
    // The JIT compiler must outlive the script engine, which calls it to release the native code
    // of functions as they are destroyed.
    delete m_JITCompiler;
    m_JITCompiler = nullptr;
    m_Module = nullptr;
    m_OpenGLEnabled = false;
    m_AnyTypeId = 0;
    m_FileAccess.Clear();
    // Frees the data AngelScript keeps for the calling thread. It comes last, when the context and
    // the engine that used it are gone.
    asThreadCleanup();
}

// Replaces the module that later files, texts and builds go to. The text budget starts afresh with
// it, and after a failure there is no current module, so a later call through EnsureModule tries
// to make a nameless one.
bool CASEngine::StartNewModule(const char* name, Core::IMessageLog* log)
{
    CASMessageLogScope scope(m_MessageLog, log);
    m_Module = nullptr;
    m_TextBudget.Reset();
    if (!m_Builder || !m_ScriptEngine)
        return false;
    if (m_Builder->StartNewModule(m_ScriptEngine, name ? name : "") < 0)
        return false;
    m_Module = m_Builder->GetModule();
    return m_Module != nullptr;
}

namespace {

// The largest script file read, as the skin parser's files.
const size_t kMaxScriptFileSize = static_cast<size_t>(64) << 20;

// A script file's text as a section named after its canonical path, so that its own includes resolve beside it
// (the builder never opens a file itself).
int AddFileSection(AngelScript::CScriptBuilder* builder, const std::string& path, const std::string& text)
{
    // The size is passed so that a text containing a zero byte is not cut there. It fits the
    // narrower type because files are read up to 64 MiB, which is 67,108,864 bytes.
    return builder->AddSectionFromMemory(path.c_str(), text.c_str(), static_cast<unsigned int>(text.size()));
}

} // namespace

// Lets callers add text or compile without starting a module first: the first such call creates
// one with an empty name, and later calls keep using it.
bool CASEngine::EnsureModule()
{
    return m_Module || StartNewModule(nullptr, nullptr);
}

bool CASEngine::AddScriptFile(const char* path, Core::IMessageLog* log)
{
    CASMessageLogScope scope(m_MessageLog, log);
    if (!path || !EnsureModule())
        return false;
    // The builder gets the canonical path only: it takes ".." out of a path by text and never ends on one that
    // climbs above the root.
    std::string resolved;
    // The file is counted before it is read, so a load that has used up its number of files does
    // not touch the disk again.
    std::string text;
    if (!m_TextBudget.CountFile(path, nullptr, m_MessageLog) || !ReadScriptFile(path, nullptr, resolved, text))
        return false;
    // A section admitted earlier is not charged a second time when the same file is added again
    // under its canonical path.
    if (!m_TextBudget.IsKnownSection(resolved) &&
        !m_TextBudget.AdmitSection(*m_ScriptEngine, resolved, text.data(), text.size(), m_MessageLog))
        return false;
    // What the file includes may also lie beside it.
    m_IncludingFolder = resolved.substr(0, resolved.find_last_of('/') + 1);
    // The builder resolves the file's includes inside this call, so m_IncludingFolder has to be
    // set around it. For "/a/b/main.as" the folder is "/a/b/". It is cleared straight afterwards,
    // so that it does not widen what later sections may include.
    const int added = AddFileSection(m_Builder, resolved, text);
    m_IncludingFolder.clear();
    if (added < 0)
        return false;
    // The folder is recorded only after the file was added, so a file that failed to load opens no
    // folder to later includes.
    m_FileAccess.AddScriptFileFolder(resolved.c_str());
    return true;
}

// Canonicalises the path, reads the file and checks where an included file lies. On success it
// sets resolved; on failure it reports one message, empties text and returns false. A null
// includedFrom marks a file named by the host, for which the folder check is skipped.
bool CASEngine::ReadScriptFile(const char* path, const char* includedFrom, std::string& resolved, std::string& text)
{
    Core::CCharString canonical;
    std::string reason;
    bool missing = false;
    std::string problem;
    // A file larger than what the load may still compile is not read at all.
    const size_t maxSize = std::min(kMaxScriptFileSize, m_TextBudget.GetRemainingBytes());
    if (!System::CFilePath::GetCanonicalPath(path, canonical) ||
        !System::ReadRegularFile(canonical.GetString(), maxSize, text, reason, &missing, "script file"))
    {
        // A limit below kMaxScriptFileSize comes from what the load has left. If that limit was
        // the cause, the budget reports the refusal itself. With 5 MiB left, a 6 MiB file takes
        // this way, while a 70 MiB file in a fresh load with enough budget is reported as a load
        // failure below.
        if (maxSize < kMaxScriptFileSize && !canonical.IsEmpty() && !missing &&
            reason.compare(0, 11, "larger than") == 0)
        {
            text.clear();
            m_TextBudget.RefuseFile(path, includedFrom, m_MessageLog);
            return false;
        }
        if (canonical.IsEmpty() || missing)
            problem = "Failed to open script file '" + std::string(path) + "'";
        else
            problem = "Failed to load script file '" + std::string(path) + "': " +
                      (reason == "not a regular file" ? "it is not a regular file" : reason);
    }
    else if (includedFrom && !m_FileAccess.Contains(canonical.GetString()) &&
             !System::CFilePath::LiesWithin(canonical.GetString(), m_IncludingFolder.c_str()))
        problem = "Script file '" + std::string(path) + "' not included: it lies outside the folders of the " +
                  "script files (" + canonical.GetString() + ")";
    if (problem.empty())
    {
        resolved = canonical.GetString();
        return true;
    }
    // The check on the folder comes after the reading, so text may be filled by now; it is emptied
    // so that a refused file's content does not reach the caller.
    text.clear();
    if (m_MessageLog)
    {
        std::string message = "Error: " + problem;
        if (includedFrom && includedFrom[0])
            message += std::string(" in ") + includedFrom;
        m_MessageLog->AddMessage(Core::IMessageLog::kError, message.c_str(), 0);
    }
    return false;
}

// Called by the builder for each include it meets. A negative result makes the section that
// contains the include fail, and so the failure travels up to the file the host added.
int CASEngine::IncludeCallback(const char* include, const char* from, CScriptBuilder* builder, void* engine)
{
    if (!include)
        return -1;
    // A relative include is relative to the folder of the section that includes it.
    std::string path = include;
    const std::string section = from ? from : "";
    const std::string::size_type slash = section.find_last_of('/');
    // From "/a/b/main.as" the include "lib/x.as" becomes "/a/b/lib/x.as". A section name without a
    // slash has no folder, so a relative path stays as it is; an absolute path is never changed.
    if (path.empty() || (path[0] != '/' && slash != std::string::npos))
        path = section.substr(0, slash + 1) + path;
    // The builder recurses once per include: the budget bounds the nesting and the files read.
    CASEngine& self = *static_cast<CASEngine*>(engine);
    CASScriptTextBudget& budget = self.m_TextBudget;
    if (!budget.EnterInclude(path.c_str(), section.c_str(), self.m_MessageLog))
        return -1;
    std::string resolved;
    std::string text;
    int added = -1;
    // The order goes from cheap to costly: count, read, admit, and only then hand the text to the
    // builder. Any refusal leaves added at -1, yet still reaches LeaveInclude below, which must
    // match the successful EnterInclude.
    if (budget.CountFile(path.c_str(), section.c_str(), self.m_MessageLog) &&
        self.ReadScriptFile(path.c_str(), section.c_str(), resolved, text) &&
        (budget.IsKnownSection(resolved) ||
         budget.AdmitSection(*self.m_ScriptEngine, resolved, text.data(), text.size(), self.m_MessageLog)))
        added = AddFileSection(builder, resolved, text);
    budget.LeaveInclude();
    return added;
}

// The section name decides whether the text counts as known to the budget, and a relative include
// in the text is resolved against the folder part of that name.
bool CASEngine::AddScriptText(const char* sectionName, const char* text, Core::IMessageLog* log)
{
    CASMessageLogScope scope(m_MessageLog, log);
    if (!text || !EnsureModule())
        return false;
    const std::string section = sectionName ? sectionName : "";
    if (!m_TextBudget.IsKnownSection(section) &&
        !m_TextBudget.AdmitSection(*m_ScriptEngine, section, text, std::strlen(text), m_MessageLog))
        return false;
    // A length of 0 tells the builder to take the text up to its terminating zero.
    return m_Builder->AddSectionFromMemory(section.c_str(), text, 0, 0) >= 0;
}

bool CASEngine::BuildModule(Core::IMessageLog* log)
{
    CASMessageLogScope scope(m_MessageLog, log);
    if (!EnsureModule())
        return false;
    // The module's global initialisers run here.
    if (m_Account.IsSuspended())
        return false;
    bool built = false;
    {
        // The initialisers share this one budget, so a build costs no more script time than a
        // single run. Its block ends before the suspension is reported.
        CASRunBudget budget(&m_Account);
        built = m_Builder->BuildModule() >= 0;
    }
    ReportSuspension();
    return built;
}

// The engine keeps the address, not a copy of the value, so the variable must live as long as
// scripts can reach it. A script that uses the property has to be compiled after this call.
bool CASEngine::AddGlobalProperty(const char* declaration, void* address, Core::IMessageLog* log)
{
    CASMessageLogScope scope(m_MessageLog, log);
    if (!m_ScriptEngine || !declaration)
        return false;
    return m_ScriptEngine->RegisterGlobalProperty(declaration, address) >= 0;
}

// Type id 0 stands for void, so the compiled text returns nothing.
IASScript* CASEngine::CompileScript(const char* text, Core::IMessageLog* log)
{
    return CompileScript(text, 0, log);
}

IASScript* CASEngine::CompileScript(const char* text, int returnTypeId, Core::IMessageLog* log)
{
    CASMessageLogScope scope(m_MessageLog, log);
    return CompileScriptIn(text, returnTypeId);
}

// Opens no log scope, so a script that compiles text keeps the log of the run it is in. The result
// is a new object that the caller must delete or hand on, or null when compilation failed.
IASScript* CASEngine::CompileScriptIn(const char* text, int returnTypeId)
{
    if (!m_ScriptEngine || !m_Context || !text || !EnsureModule())
        return nullptr;
    asIScriptFunction* function = CompileLocalFunction(text, returnTypeId, m_Module);
    return function ? new CASScript(function, this) : nullptr;
}

bool CASEngine::ExecuteText(const char* text, Core::IMessageLog* log)
{
    return ExecuteText(text, nullptr, 0, log);
}

// Compiles the text, runs it once and drops it. The result must point to storage that fits typeId:
// a pointer for a handle, a constructed object for an object type, or a primitive of the right
// size.
bool CASEngine::ExecuteText(const char* text, void* result, int typeId, Core::IMessageLog* log)
{
    CASMessageLogScope scope(m_MessageLog, log);
    if (!m_ScriptEngine || !text || !EnsureModule())
        return false;
    asIScriptFunction* function = CompileLocalFunction(text, typeId, m_Module);
    if (!function)
        return false;
    const bool finished = RunFunction(function, result, typeId, false, true);
    // The reference received from the compilation ends here. The result does not depend on it,
    // because RunFunction has already copied the value or added a reference to the object.
    function->Release();
    return finished;
}

// True only for the call that actually registers the binding: an unknown name, a second call or an
// absent binding gives false. Shutdown resets the flag, since a new script engine knows nothing of
// the earlier registration.
bool CASEngine::EnableExtension(const char* name)
{
    if (!name || m_OpenGLEnabled || !m_ScriptEngine || std::strcmp(name, "OpenGL") != 0)
        return false;
    const ScriptExtensionRegistration registration = GetOpenGLBindingRegistration();
    if (!registration)
        return false;
    m_OpenGLEnabled = true;
    registration(m_ScriptEngine);
    return true;
}

// Cleans up a little after each outermost run instead of a lot at once. A run that allocated
// nothing since the last collection made no new garbage, so it skips the work.
void CASEngine::CollectGarbageAfterRun()
{
    if (!m_ScriptEngine || m_Account.GetAllocationsSinceCollection() == 0)
        return;
    {
        // The destructors the steps run are a run of their own, with its budget; the steps stop at their own bound
        // or when the collector holds nothing.
        CASRunBudget budget(&m_Account);
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kCollectionStepMilliseconds);
        asUINT held = 0;
        do
        {
            // At least one batch of 16 steps is made, as the bound is tested afterwards; the time
            // can therefore be passed by the length of one batch.
            for (int step = 0; step < 16; ++step)
                m_ScriptEngine->GarbageCollect(asGC_ONE_STEP, 1);
            m_ScriptEngine->GetGCStatistics(&held);
        } while (held > 0 && std::chrono::steady_clock::now() < end);
    }
    // What the steps allocated themselves is no news for the next step.
    m_Account.ForgetAllocations();
}

// Reports a suspension once. Later refused runs come through here as well and would otherwise
// repeat the same line; Initialize clears the flag.
void CASEngine::ReportSuspension()
{
    if (m_SuspensionReported || !m_Account.IsSuspended())
        return;
    m_SuspensionReported = true;
    if (m_MessageLog)
        m_MessageLog->AddMessage(Core::IMessageLog::kError,
                                 ("Error: Scripts suspended: they were stopped for their time " +
                                  std::to_string(m_Account.GetStops()) +
                                  " times; no script of this engine runs until it is loaded again")
                                     .c_str(),
                                 0);
}

void CASEngine::CollectGarbageStep()
{
    if (!m_ScriptEngine)
        return;
    // The destructors the step runs are one run, within one budget, as those of the steps after a run.
    CASRunBudget budget(&m_Account);
    m_ScriptEngine->GarbageCollect(asGC_ONE_STEP, 1);
}

void CASEngine::CollectGarbage()
{
    if (!m_ScriptEngine)
        return;
    // The destructors of the whole cycle share one run's budget: past it they stop at their first line, so that
    // garbage full of looping destructors costs the owner about a second, not a second each.
    CASRunBudget budget(&m_Account);
    m_ScriptEngine->GarbageCollect(asGC_FULL_CYCLE, 1);
}

// Turns an expression into a function body that returns it wrapped in an any object: "1 + 2;"
// becomes "return any(1 + 2);". One closing semicolon is removed because it would end up inside
// the parentheses. Text that contains "return" anywhere is taken to be a complete body and stays
// unchanged.
std::string CASEngine::MakeExpressionScript(const std::string& text)
{
    if (text.find("return") != std::string::npos)
        return text;
    std::string expression = text;
    if (!expression.empty() && expression.back() == ';')
        expression.pop_back();
    return "return any(" + expression + ");";
}

// Turns a message of the script engine into one log line, such as "Error: text in main.as(3:7)".
// The position is left out when the message names no section, as for errors in registrations made
// by the host.
void CASEngine::MessageCallback(const asSMessageInfo* message, void* engine)
{
    Core::IMessageLog* log = static_cast<CASEngine*>(engine)->m_MessageLog;
    if (!log)
        return;
    if (!message)
    {
        log->AddMessage(Core::IMessageLog::kInfo, "Unknown Error", 0);
        return;
    }
    std::string text;
    int type = Core::IMessageLog::kInfo;
    if (message->type == asMSGTYPE_ERROR)
    {
        text = "Error: ";
        type = Core::IMessageLog::kError;
    }
    else if (message->type == asMSGTYPE_WARNING)
    {
        text = "Warning: ";
        type = Core::IMessageLog::kWarning;
    }
    else if (message->message && std::strncmp(message->message, "Exception '", 11) == 0)
    {
        // The engine tells why a global variable could not be initialised only in this note after its Error;
        // the reason (a refused native call, "Out of memory") belongs in the report with it.
        text = "Error: ";
        type = Core::IMessageLog::kError;
    }
    if (message->message)
        text += message->message;
    if (message->section && message->section[0])
        AppendScriptPosition(text, message->section, message->row, message->col);
    log->AddMessage(type, text.c_str(), 0);
}

// Runs while the context still stands at the failing statement, so the line and section can be
// read from it. The log is looked up at this moment and is therefore the one of the innermost
// scope.
void CASEngine::ExceptionCallback(asIScriptContext* context, void* engine)
{
    Core::IMessageLog* log = static_cast<CASEngine*>(engine)->m_MessageLog;
    if (!log || !context)
        return;
    std::string text = "Exception: ";
    if (const char* exception = context->GetExceptionString())
        text += exception;
    int column = 0;
    const char* section = nullptr;
    const int line = context->GetExceptionLineNumber(&column, &section);
    if (section && section[0])
        AppendScriptPosition(text, section, line, column);
    log->AddMessage(Core::IMessageLog::kError, text.c_str(), 0);
}

// Reports a script that was stopped without an exception. Level 0 is the innermost function on the
// call stack, so the position is where the script stood; a null context gives the text without a
// position.
void CASEngine::ReportScriptStop(asIScriptContext* context, const char* text)
{
    if (!m_MessageLog || !text)
        return;
    std::string message = text;
    int column = 0;
    const char* section = nullptr;
    const int line = context ? context->GetLineNumber(0, &column, &section) : 0;
    if (section && section[0])
        AppendScriptPosition(message, section, line, column);
    m_MessageLog->AddMessage(Core::IMessageLog::kError, message.c_str(), 0);
}

// Wraps the text in a function of the wanted return type and compiles it without adding it to the
// module's own functions, while the module's globals and functions stay visible to it. The caller
// receives one reference and must release it; null means that the text was refused or did not
// compile.
asIScriptFunction* CASEngine::CompileLocalFunction(const char* text, int returnTypeId, asIScriptModule* module)
{
    if (!m_TextBudget.AdmitFunction(*m_ScriptEngine, kLocalScriptName, text, std::strlen(text), m_MessageLog))
        return nullptr;
    std::string source = returnTypeId == 0 ? "void" : m_ScriptEngine->GetTypeDeclaration(returnTypeId, true);
    source += " _LocalScript_() {\n";
    source += text;
    // The line break keeps a comment at the end of the text from swallowing the closing brace, and
    // the semicolon completes a last statement written without one, such as "x = 1".
    source += "\n;}";

    asITypeInfo* returnType = nullptr;
    if (returnTypeId & asTYPEID_MASK_OBJECT)
    {
        returnType = m_ScriptEngine->GetTypeInfoById(returnTypeId);
        // Holds the return type over the compilation, so that it cannot go away while the function
        // that names it is being built.
        if (returnType)
            returnType->AddRef();
    }
    if (!module)
        module = m_ScriptEngine->GetModule(kLocalScriptName, asGM_ALWAYS_CREATE);
    asIScriptFunction* function = nullptr;
    const int result = module->CompileFunction(kLocalScriptName, source.c_str(), -1, 0, &function);
    if (returnType)
        returnType->Release();
    if (result < 0)
    {
        if (function)
            function->Release();
        return nullptr;
    }
    return function;
}

// For functions handed over by scripts: no result is read, and a temporary context is allowed, so
// a callback also works while the engine's own context is busy.
bool CASEngine::RunCallback(asIScriptFunction* function)
{
    return RunFunction(function, nullptr, 0, false, true);
}

// Gives null for a null engine, and the slot must hold a CASEngine or nothing for the cast to be
// valid.
CASEngine* CASEngine::FromScriptEngine(asIScriptEngine* scriptEngine)
{
    return scriptEngine ? static_cast<CASEngine*>(scriptEngine->GetUserData(kEngineOwnerUserData)) : nullptr;
}

// Prepares and executes one function, copies its result out and tidies up after the outermost run.
// False covers a suspended engine, no usable context, an exception, a stopped script and a result
// that does not fit. The inner block ends the run's budget before any collection starts.
bool CASEngine::RunFunction(asIScriptFunction* function, void* result, int typeId, bool checkReturnType,
                            bool temporaryContext)
{
    if (!m_ScriptEngine || !function)
        return false;
    if (m_Account.IsSuspended())
    {
        ReportSuspension();
        return false;
    }
    bool succeeded = false;
    bool outermost = false;
    {
        // The budget of this run, or of the run this one nests in.
        CASRunBudget budget(&m_Account);
        outermost = budget.IsOutermost();
        asIScriptContext* context = nullptr;
        bool nested = false;
        bool temporary = false;
        asIScriptContext* active = asGetActiveContext();
        // A context can only run functions of its own engine. When the active one belongs to
        // another engine, the run is not nested in it and needs a context of this engine.
        if (active && active->GetEngine() == m_ScriptEngine)
        {
            // An active context cannot be prepared again as it is. Pushing its state sets the
            // calling script aside until PopState below brings it back.
            if (active->PushState() < 0)
                return false;
            context = active;
            nested = true;
        }
        else if (m_Context && m_Context->GetState() != asEXECUTION_ACTIVE)
        {
            // The usual case: the engine's own context is free and is reused, which saves creating
            // one for each run.
            context = m_Context;
        }
        else if (temporaryContext || m_Context)
        {
            // No context of its own, or that context is busy running a script that called out into another
            // engine which called back here: a context for this run only.
            context = m_ScriptEngine->CreateContext();
            if (!context)
                return false;
            context->SetExceptionCallback(asFUNCTION(ExceptionCallback), this, asCALL_CDECL);
            CASRunBudget::Watch(context);
            temporary = true;
        }
        else
        {
            return false;
        }

        // A suspended, aborted or failed execution differs from asEXECUTION_FINISHED and counts as
        // failure, so no result is read from it.
        succeeded = context->Prepare(function) >= 0 && context->Execute() == asEXECUTION_FINISHED;
        // Matters for functions whose return type this class did not choose. If one returns int
        // where double is expected, copying by the expected type would read 8 bytes from a 4-byte
        // value.
        if (succeeded && checkReturnType && function->GetReturnTypeId() != typeId)
            succeeded = false;
        if (succeeded && result && typeId != 0)
        {
            if (typeId & asTYPEID_OBJHANDLE)
            {
                void* object = context->GetReturnObject();
                *static_cast<void**>(result) = object;
                // The context drops its own reference to the object when it is popped, released or
                // prepared again. The added one keeps the object alive and belongs to the caller.
                // A null handle is stored as null and still counts as success.
                if (object)
                    m_ScriptEngine->AddRefScriptObject(object, m_ScriptEngine->GetTypeInfoById(typeId));
            }
            else if (typeId & asTYPEID_MASK_OBJECT)
            {
                void* object = context->GetReturnObject();
                asITypeInfo* type = m_ScriptEngine->GetTypeInfoById(typeId);
                // An object returned by value is assigned to the one the caller supplied, so
                // result must already be a constructed object of that type.
                succeeded = object && m_ScriptEngine->AssignScriptObject(result, object, type) >= 0;
            }
            else
            {
                // Primitives are copied by their size in the engine, for instance 1 byte for bool
                // and 8 for double.
                const void* address = context->GetAddressOfReturnValue();
                if (address)
                    std::memcpy(result, address,
                                static_cast<size_t>(m_ScriptEngine->GetSizeOfPrimitiveType(typeId)));
                else
                    succeeded = false;
            }
        }
        // Comes after the result was copied, because popping or releasing the context also gives
        // up the return value it holds.
        if (nested)
            context->PopState();
        else if (temporary)
            context->Release();
    }
    // A nested run leaves reporting and collection to the outermost one, so the collector does not
    // start while a calling script is still in the middle of its work.
    if (outermost && (m_Account.IsSuspended() || m_Account.GetAllocationsSinceCollection() != 0))
    {
        ReportSuspension();
        CollectGarbageAfterRun();
    }
    return succeeded;
}

void CASEngine::ScriptPrint(const std::string& text)
{
    // The log keeps the text: it counts in the run's memory, and is never given back.
    if (!CASRunBudget::ChargeMemory(text.size(), false))
        return;
    // Printing takes time in proportion to its length but executes hardly any script statements,
    // so its cost is added to the run by hand.
    CASRunBudget::ChargeWork(text.size());
    if (m_MessageLog)
        m_MessageLog->AddMessage(Core::IMessageLog::kInfo, text.c_str(), 0);
    else if (!text.empty())
        std::printf("%s", text.c_str());
}

double CASEngine::ScriptRand(double min, double max)
{
    return m_Random.NextDouble(min, max);
}

// Gatekeeper for text that scripts compile at run time. A text of exactly kMaxScriptTextBytes is
// still accepted. A longer one raises an exception in the calling script, which ends that script
// once the native function returns.
bool CASEngine::AcceptScriptText(const std::string& text)
{
    if (text.size() > kMaxScriptTextBytes)
    {
        if (asIScriptContext* context = asGetActiveContext())
            context->SetException(("Script text of " + std::to_string(text.size()) + " bytes refused: at most " +
                                   std::to_string(kMaxScriptTextBytes) + " bytes are compiled at run time")
                                      .c_str());
        return false;
    }
    // Compiling costs far more than going through the text: the clock is read before each compilation.
    CASRunBudget::ChargeWork(CASRunBudget::kWorkPerClockRead);
    return true;
}

// The text runs nested in the context of the calling script and under the budget of that run, so
// exec gains a script no extra time.
bool CASEngine::ScriptExecText(const std::string& text)
{
    return AcceptScriptText(text) && ExecuteText(text.c_str(), nullptr);
}

bool CASEngine::ScriptExecBytecode(const ASBytecode& bytecode)
{
    return bytecode.Get().Run(nullptr);
}

// The new item owns the compiled script and starts with count 1, which passes to the script as its
// returned handle. Refused or faulty text gives a null handle, which the script has to test.
ASBytecode* CASEngine::ScriptCompile(const std::string& text)
{
    if (!AcceptScriptText(text))
        return nullptr;
    IASScript* script = CompileScriptIn(text.c_str(), 0);
    return script ? new ASBytecode(script) : nullptr;
}

// Compiles for the return type any@, so the run stores a handle in value and adds a reference to
// it; that reference passes to the calling script. The value starts as null, and a failed run
// returns null.
CScriptAny* CASEngine::ScriptEvalText(const std::string& text)
{
    CScriptAny* value = nullptr;
    if (!AcceptScriptText(text) || !ExecuteText(MakeExpressionScript(text).c_str(), &value, m_AnyTypeId, nullptr))
        return nullptr;
    return value;
}

CScriptAny* CASEngine::ScriptEvalBytecode(const ASBytecode& bytecode)
{
    CScriptAny* value = nullptr;
    // The script is asked for an any@ result, the type compileEval compiles for.
    if (!bytecode.Get().RunWithResult(&value, m_AnyTypeId, nullptr))
        return nullptr;
    return value;
}

// The limit is applied to the text as the script wrote it, before the wrapping adds its few
// characters. The return type is fixed here at compile time, so that eval can later fetch the
// result as any@.
ASBytecode* CASEngine::ScriptCompileEval(const std::string& text)
{
    if (!AcceptScriptText(text))
        return nullptr;
    IASScript* script = CompileScriptIn(MakeExpressionScript(text).c_str(), m_AnyTypeId);
    return script ? new ASBytecode(script) : nullptr;
}

} // namespace AngelScriptEngine
} // namespace Zolva
