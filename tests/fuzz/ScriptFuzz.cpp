// Fuzz target: arbitrary bytes as a script. The text is built as a module of a script engine (its global
// initialisers run), its "void main()" runs when it has one, and the text runs once more as the body of a command.
// Nothing may crash, leak or hang: every run ends within its budget (about a second, a bound on script arrays and
// on call depth), and the engine must go on running scripts afterwards. Text sections open no file.
#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/Scripting/AngelScriptEngine/CASEngine.h"

#include <angelscript.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

Zolva::AngelScriptEngine::CASEngine& FuzzEngine(Zolva::CoreUtilities::CMemMessageLog& log)
{
    static Zolva::AngelScriptEngine::CASEngine* engine = [&log] {
        auto* created = new Zolva::AngelScriptEngine::CASEngine();
        if (!created->Initialize(&log))
            std::abort();
        created->SetMessageLog(&log);
        return created;
    }();
    return *engine;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Zolva::CoreUtilities::CMemMessageLog log;
    Zolva::AngelScriptEngine::CASEngine& engine = FuzzEngine(log);
    // The script is a zero-terminated text: a zero byte in the input ends it.
    const std::string text(reinterpret_cast<const char*>(data), size);
    log.Clear();
    if (!engine.StartNewModule("fuzz", nullptr))
        std::abort();
    if (engine.AddScriptText("fuzz", text.c_str(), nullptr) && engine.BuildModule(nullptr))
        if (AngelScript::asIScriptFunction* main = engine.GetModule()->GetFunctionByDecl("void main()"))
            engine.RunCallback(main);
    engine.ExecuteText(text.c_str(), nullptr);
    engine.CollectGarbage();
    // The engine goes on.
    int value = 0;
    if (!engine.ExecuteText("return 6 * 7;", &value, AngelScript::asTYPEID_INT32, nullptr) || value != 42)
        std::abort();
    return 0;
}
