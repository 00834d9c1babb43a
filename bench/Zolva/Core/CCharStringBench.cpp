/*
 * Times two string operations, appending characters one by one and replacing each match of a
 * pattern, on CCharString and on std::string, with 4,096 characters and a fresh string in every
 * iteration.
 */
#include "Zolva/Core/Core/Strings/CCharString.h"

#include <benchmark/benchmark.h>

#include <string>

using Zolva::Core::CCharString;

// Appending one character at a time: amortised growth against the standard string.
static void AppendChar_Reference(benchmark::State& state)
{
    for (auto _ : state)
    {
        std::string s;
        for (int i = 0; i < state.range(0); ++i)
            s.push_back('x');
        benchmark::DoNotOptimize(s.data());
    }
}
BENCHMARK(AppendChar_Reference)->Name("AppendChar/Reference")->Arg(4096);

static void AppendChar_CCharString(benchmark::State& state)
{
    for (auto _ : state)
    {
        CCharString s;
        for (int i = 0; i < state.range(0); ++i)
            s.AppendChars("x", 1);
        benchmark::DoNotOptimize(s.GetData());
    }
}
BENCHMARK(AppendChar_CCharString)->Name("AppendChar/CCharString")->Arg(4096);

// Replacing every occurrence of a pattern.
static void Replace_Reference(benchmark::State& state)
{
    // Each character matches, so 4,096 replacements produce 8,192 characters.
    const std::string source(state.range(0), 'a');
    for (auto _ : state)
    {
        std::string s = source;
        std::string out;
        // Room for the full doubled result, so the reference never reallocates while appending.
        out.reserve(s.size() * 2);
        // Both branches of the conditional become a std::string, so a temporary is built for each
        // character.
        for (char c : s)
            out += c == 'a' ? "bb" : std::string(1, c);
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(Replace_Reference)->Name("Replace/Reference")->Arg(4096);

static void Replace_CCharString(benchmark::State& state)
{
    const std::string source(state.range(0), 'a');
    for (auto _ : state)
    {
        // Rebuilt in each iteration, so the copy is part of the measured time, as it is in the
        // reference.
        CCharString s(source.c_str());
        benchmark::DoNotOptimize(s.Replace("a", "bb"));
    }
}
BENCHMARK(Replace_CCharString)->Name("Replace/CCharString")->Arg(4096);
