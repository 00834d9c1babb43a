#include "Zolva/Scripting/AngelScriptEngine/CASCommand.h"
#include "Zolva/Scripting/AngelScriptEngine/CASEngine.h"

#include <angelscript.h>
#include <benchmark/benchmark.h>

#include <memory>

using Zolva::AngelScriptEngine::CASCommand;
using Zolva::AngelScriptEngine::CASEngine;

namespace {

// A script that runs once per block when a model parameter changes: one line on a host value.
const char kBenchScriptLine[] = "value = value * 0.5 + 1;";

// An engine with the host value registered and the line compiled; false when that failed.
bool PrepareScriptBench(CASEngine& engine, double& value, std::unique_ptr<CASCommand>& command)
{
    if (!engine.Initialize(nullptr) || !engine.AddGlobalProperty("double value", &value, nullptr))
        return false;
    Zolva::AngelScriptEngine::IASScript* script = engine.CompileScript(kBenchScriptLine, nullptr);
    command.reset(new CASCommand(script, true, nullptr));
    return script != nullptr;
}

} // namespace

// The script library alone: Prepare and Execute of the same compiled function on a context.
static void ScriptCommand_Reference(benchmark::State& state)
{
    CASEngine engine;
    double value = 0;
    std::unique_ptr<CASCommand> command;
    if (!PrepareScriptBench(engine, value, command))
    {
        state.SkipWithError("the script did not compile");
        return;
    }
    auto* script = dynamic_cast<CASEngine::CASScript*>(command->GetScript());
    AngelScript::asIScriptContext* context = engine.GetScriptEngine()->CreateContext();
    for (auto _ : state)
    {
        context->Prepare(script->GetFunction());
        if (context->Execute() != AngelScript::asEXECUTION_FINISHED)
            state.SkipWithError("the script did not finish");
        benchmark::DoNotOptimize(value);
    }
    context->Release();
}
BENCHMARK(ScriptCommand_Reference)->Name("ScriptCommand/Reference");

// The command as event providers run it: the engine's run (active-context check, its own context, result
// handling) around the same function.
static void ScriptCommand_Execute(benchmark::State& state)
{
    CASEngine engine;
    double value = 0;
    std::unique_ptr<CASCommand> command;
    if (!PrepareScriptBench(engine, value, command))
    {
        state.SkipWithError("the script did not compile");
        return;
    }
    for (auto _ : state)
    {
        command->Execute();
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(ScriptCommand_Execute)->Name("ScriptCommand/Execute");
