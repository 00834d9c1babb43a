#include "Zolva/Scripting/AngelScriptEngine/CASEngine.h"
#include "Zolva/Scripting/AngelScriptEngine/CASScriptTextBudget.h"

#include <angelscript.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

using Zolva::AngelScriptEngine::CASEngine;
using Zolva::AngelScriptEngine::CASScriptTextBudget;

namespace {

// The costliest shapes of script text per byte, each as large as one load may compile (all of a skin's or model's
// script texts together): what the bound on the text of one load lets the compiler spend.
std::string Fill(const std::string& head, const std::function<std::string(int)>& line)
{
    std::string text = head;
    for (int i = 0; text.size() + line(i).size() + 2 < CASScriptTextBudget::kMaxTotalBytes; ++i)
        text += line(i);
    return text + "}\n";
}

std::string Statements()
{
    return Fill("void Many() {\nint a = 0;\n", [](int) { return "a = a + 1;\n"; });
}

std::string Expressions()
{
    return Fill("void Long() {\nint a = 1; int b = 0;\n",
                [](int) { return "b = a + a * a - a / 3 + (a << 2) + b;\n"; });
}

std::string Functions()
{
    return Fill("void Last() {\n", [](int i) {
        return "}\nint f" + std::to_string(i) + "(int a) { return a + " + std::to_string(i) + "; }\nvoid g" +
               std::to_string(i) + "() {\n";
    });
}

std::string TemplateTypes()
{
    return Fill("void Types() {\n", [](int i) {
        return "array<array<array<array<array<array<int>>>>>> t" + std::to_string(i) + ";\n";
    });
}

std::string DeepExpressions()
{
    return Fill("int f(int x) { return x; }\nvoid Deep() {\nint b = 0;\n", [](int) {
        std::string line = "b = ";
        for (int level = 0; level < 47; ++level)
            line += "f(";
        return line + "1" + std::string(47, ')') + ";\n";
    });
}

// Resets the process's high-water mark of resident memory (Linux).
void ResetPeak()
{
    if (std::FILE* file = std::fopen("/proc/self/clear_refs", "w"))
    {
        std::fputs("5", file);
        std::fclose(file);
    }
}

long StatusKiB(const char* name)
{
    std::FILE* file = std::fopen("/proc/self/status", "r");
    if (!file)
        return 0;
    char line[256];
    long value = 0;
    while (std::fgets(line, sizeof line, file))
        if (std::strncmp(line, name, std::strlen(name)) == 0)
            std::sscanf(line + std::strlen(name), "%ld", &value);
    std::fclose(file);
    return value;
}

// The library alone: the text built as a module of the same engine, without the builder and the check.
void CompileBare(benchmark::State& state, std::string (*make)())
{
    const std::string text = make();
    CASEngine engine;
    if (!engine.Initialize(nullptr))
    {
        state.SkipWithError("the engine did not start");
        return;
    }
    for (auto _ : state)
    {
        AngelScript::asIScriptModule* module =
            engine.GetScriptEngine()->GetModule("bench", AngelScript::asGM_ALWAYS_CREATE);
        module->AddScriptSection("bench", text.c_str(), text.size());
        if (module->Build() < 0)
            state.SkipWithError("the text did not compile");
    }
}

// The text as a skin's script text: checked, counted and built through the engine as a load builds it; the peak
// of resident memory of a build above the memory before it is reported as "peak_MiB".
void CompileChecked(benchmark::State& state, std::string (*make)())
{
    const std::string text = make();
    CASEngine engine;
    if (!engine.Initialize(nullptr))
    {
        state.SkipWithError("the engine did not start");
        return;
    }
    long peak = 0;
    for (auto _ : state)
    {
        ResetPeak();
        const long base = StatusKiB("VmRSS:");
        if (!engine.StartNewModule("bench", nullptr) || !engine.AddScriptText("bench", text.c_str(), nullptr) ||
            !engine.BuildModule(nullptr))
            state.SkipWithError("the text did not compile");
        const long used = StatusKiB("VmHWM:") - base;
        peak = used > peak ? used : peak;
    }
    state.counters["peak_MiB"] = static_cast<double>(peak) / 1024;
    state.counters["bytes"] = static_cast<double>(text.size());
}

} // namespace

BENCHMARK_CAPTURE(CompileBare, ScriptCompile_Reference, Statements)
    ->Name("ScriptCompile/Reference")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompileChecked, ScriptCompile_Statements, Statements)
    ->Name("ScriptCompile/Statements")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompileChecked, ScriptCompile_Expressions, Expressions)
    ->Name("ScriptCompile/Expressions")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompileChecked, ScriptCompile_Functions, Functions)
    ->Name("ScriptCompile/Functions")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompileChecked, ScriptCompile_TemplateTypes, TemplateTypes)
    ->Name("ScriptCompile/TemplateTypes")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(CompileChecked, ScriptCompile_DeepExpressions, DeepExpressions)
    ->Name("ScriptCompile/DeepExpressions")
    ->Unit(benchmark::kMillisecond);
