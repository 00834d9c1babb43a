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

// An engine with the host value registered and the text compiled into a command; false (with the error set on
// the state) when that failed.
bool PrepareScriptBench(benchmark::State& state, const char* text, CASEngine& engine, double& value,
                        std::unique_ptr<CASCommand>& command)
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

// The script library alone: Prepare and Execute of the compiled text on a context of the engine (which has no
// line callback).
void RunBareScript(benchmark::State& state, const char* text)
{
    CASEngine engine;
    double value = 0;
    std::unique_ptr<CASCommand> command;
    if (!PrepareScriptBench(state, text, engine, value, command))
        return;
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

// The command as event providers run it: the engine's run (active-context check, its own context, result
// handling, the run budget) around the same function.
void RunScriptCommand(benchmark::State& state, const char* text)
{
    CASEngine engine;
    double value = 0;
    std::unique_ptr<CASCommand> command;
    if (!PrepareScriptBench(state, text, engine, value, command))
        return;
    for (auto _ : state)
    {
        command->Execute();
        benchmark::DoNotOptimize(value);
    }
}

} // namespace

static void ScriptCommand_Reference(benchmark::State& state)
{
    RunBareScript(state, kBenchScriptLine);
}
BENCHMARK(ScriptCommand_Reference)->Name("ScriptCommand/Reference");

static void ScriptCommand_Execute(benchmark::State& state)
{
    RunScriptCommand(state, kBenchScriptLine);
}
BENCHMARK(ScriptCommand_Execute)->Name("ScriptCommand/Execute");

static void ScriptLoop_Reference(benchmark::State& state)
{
    RunBareScript(state, kBenchScriptLoop);
}
BENCHMARK(ScriptLoop_Reference)->Name("ScriptLoop/Reference");

// The loop within its run budget: the line callback on every iteration, the clock read on every 64th.
static void ScriptLoop_Budgeted(benchmark::State& state)
{
    RunScriptCommand(state, kBenchScriptLoop);
}
BENCHMARK(ScriptLoop_Budgeted)->Name("ScriptLoop/Budgeted");
