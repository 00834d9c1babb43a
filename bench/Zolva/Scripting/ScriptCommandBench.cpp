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

namespace {

// A script that loops: the run budget's line callback is called once per iteration.
const char kBenchScriptLoop[] = "for (int i = 0; i < 1000; ++i) value = value * 0.5 + 1;";

} // namespace

// The loop on a context of the engine that has no line callback: the cost of the bytecode alone.
static void ScriptLoop_Reference(benchmark::State& state)
{
    CASEngine engine;
    double value = 0;
    if (!engine.Initialize(nullptr) || !engine.AddGlobalProperty("double value", &value, nullptr))
    {
        state.SkipWithError("the engine did not start");
        return;
    }
    std::unique_ptr<Zolva::AngelScriptEngine::IASScript> script(engine.CompileScript(kBenchScriptLoop, nullptr));
    auto* compiled = dynamic_cast<CASEngine::CASScript*>(script.get());
    if (!compiled)
    {
        state.SkipWithError("the script did not compile");
        return;
    }
    AngelScript::asIScriptContext* context = engine.GetScriptEngine()->CreateContext();
    for (auto _ : state)
    {
        context->Prepare(compiled->GetFunction());
        if (context->Execute() != AngelScript::asEXECUTION_FINISHED)
            state.SkipWithError("the script did not finish");
        benchmark::DoNotOptimize(value);
    }
    context->Release();
}
BENCHMARK(ScriptLoop_Reference)->Name("ScriptLoop/Reference");

// The same loop run by the engine, within its run budget (the line callback, the clock read every 64th call).
static void ScriptLoop_Budgeted(benchmark::State& state)
{
    CASEngine engine;
    double value = 0;
    if (!engine.Initialize(nullptr) || !engine.AddGlobalProperty("double value", &value, nullptr))
    {
        state.SkipWithError("the engine did not start");
        return;
    }
    std::unique_ptr<Zolva::AngelScriptEngine::IASScript> script(engine.CompileScript(kBenchScriptLoop, nullptr));
    if (!script)
    {
        state.SkipWithError("the script did not compile");
        return;
    }
    for (auto _ : state)
    {
        if (!script->Run(nullptr))
            state.SkipWithError("the script did not finish");
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(ScriptLoop_Budgeted)->Name("ScriptLoop/Budgeted");
