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
// A script that loops: the run budget's line callback is called once per iteration.
const char kBenchScriptLoop[] = "for (int i = 0; i < 1000; ++i) value = value * 0.5 + 1;";

// An engine with the host value registered and a script text compiled into a command, as both benchmarks run it.
// Members in this order, so that the command goes before the value and the value before the engine.
struct SScriptBench
{
    CASEngine engine;
    double value = 0;
    std::unique_ptr<CASCommand> command;

    // False (with the error set on the state) when the engine did not start or the text did not compile.
    bool Prepare(benchmark::State& state, const char* text)
    {
        if (!engine.Initialize(nullptr) || !engine.AddGlobalProperty("double value", &value, nullptr))
        {
            state.SkipWithError("the engine did not start");
            return false;
        }
        Zolva::AngelScriptEngine::IASScript* script = engine.CompileScript(text, nullptr);
        command.reset(new CASCommand(script, true, nullptr));
        if (!script)
            state.SkipWithError("the script did not compile");
        return script != nullptr;
    }
};

// The script library alone: Prepare and Execute of the compiled text on a context of the engine (which has no
// line callback).
void RunBareScript(benchmark::State& state, const char* text)
{
    SScriptBench bench;
    if (!bench.Prepare(state, text))
        return;
    auto* script = dynamic_cast<CASEngine::CASScript*>(bench.command->GetScript());
    AngelScript::asIScriptContext* context = bench.engine.GetScriptEngine()->CreateContext();
    for (auto _ : state)
    {
        context->Prepare(script->GetFunction());
        if (context->Execute() != AngelScript::asEXECUTION_FINISHED)
            state.SkipWithError("the script did not finish");
        benchmark::DoNotOptimize(bench.value);
    }
    context->Release();
}

// The command as event providers run it: the engine's run (active-context check, its own context, result
// handling, the run budget) around the same function.
void RunScriptCommand(benchmark::State& state, const char* text)
{
    SScriptBench bench;
    if (!bench.Prepare(state, text))
        return;
    for (auto _ : state)
    {
        bench.command->Execute();
        benchmark::DoNotOptimize(bench.value);
    }
}

} // namespace

BENCHMARK_CAPTURE(RunBareScript, ScriptCommand_Reference, kBenchScriptLine)->Name("ScriptCommand/Reference");

BENCHMARK_CAPTURE(RunScriptCommand, ScriptCommand_Execute, kBenchScriptLine)->Name("ScriptCommand/Execute");

BENCHMARK_CAPTURE(RunBareScript, ScriptLoop_Reference, kBenchScriptLoop)->Name("ScriptLoop/Reference");

// The loop within its run budget: the line callback on every iteration, the clock read on every 64th.
BENCHMARK_CAPTURE(RunScriptCommand, ScriptLoop_Budgeted, kBenchScriptLoop)->Name("ScriptLoop/Budgeted");
