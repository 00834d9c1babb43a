#include "OrvyEQEditorInstance.h"

#include "CDualOrvyEQ.h"
#include "COrvyEQ.h"
#include "COrvyEQStereo.h"

#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/SkinEngine/Parser/CSkinParser.h"

#include <benchmark/benchmark.h>

#include <string>

// Group "FactorySkinLoad": how long each edition's editor takes to show its factory skin, the time a user waits
// when the editor opens. The reference is the bare skin parser reading the Dual edition's skin file (its included
// templates and their calls, no element handler); the members are each edition's real editor over its equaliser
// loading the skin from the built bundle's data folder (closed, then opened again): the pre-parse, the plug-in's
// objects exposed to the skin, both passes, the widgets and their images, the layout and the native views.
// Closing is not timed.

namespace {

std::string SkinFile(const char* bundle)
{
    return ZolvaTest::COrvyEQEditorInstance::DataFolder(bundle) + "/Skins/default.xml";
}

void RunEditorLoad(benchmark::State& state, const char* bundle, const char* edition,
                   Zolva::Audio::DSP::IFilter* filter)
{
    ZolvaTest::COrvyEQEditorInstance instance(bundle, edition, filter, 44100.0);
    if (!instance.Open() || !instance.Editor().GetSkinWindow().IsLoaded())
    {
        state.SkipWithError("the editor did not load its skin");
        return;
    }
    const id parent = ObjCSend(instance.Window(), "contentView");
    for (auto _ : state)
    {
        state.PauseTiming();
        instance.Editor().Close();
        state.ResumeTiming();
        if (!instance.Editor().Open(parent) || !instance.Editor().GetSkinWindow().IsLoaded())
        {
            state.SkipWithError("the skin did not load again");
            break;
        }
    }
}

} // namespace

static void FactorySkinLoad_Reference(benchmark::State& state)
{
    const std::string file = SkinFile("orvy-eq-dual");
    Zolva::CoreUtilities::CMemMessageLog log;
    Zolva::AppEngine::CSkinParser parser(&log);
    parser.SetRootElementName("SKIN");
    for (auto _ : state)
    {
        if (!parser.ParseFile(file.c_str()))
        {
            state.SkipWithError("the skin did not parse");
            break;
        }
        parser.ClearFileCache();
    }
}
BENCHMARK(FactorySkinLoad_Reference)->Name("FactorySkinLoad/Reference")->Unit(benchmark::kMillisecond);

static void FactorySkinLoad_Dual(benchmark::State& state)
{
    RunEditorLoad(state, "orvy-eq-dual", "Dual", new PluginsFilters::CDualOrvyEQ);
}
BENCHMARK(FactorySkinLoad_Dual)->Name("FactorySkinLoad/Dual")->Unit(benchmark::kMillisecond);

static void FactorySkinLoad_Stereo(benchmark::State& state)
{
    RunEditorLoad(state, "orvy-eq-stereo", "Stereo", new PluginsFilters::COrvyEQStereo);
}
BENCHMARK(FactorySkinLoad_Stereo)->Name("FactorySkinLoad/Stereo")->Unit(benchmark::kMillisecond);

static void FactorySkinLoad_Mono(benchmark::State& state)
{
    RunEditorLoad(state, "orvy-eq-mono", "Mono", new PluginsFilters::COrvyEQ(PluginsFilters::COrvyEQ::Config{1, 1}));
}
BENCHMARK(FactorySkinLoad_Mono)->Name("FactorySkinLoad/Mono")->Unit(benchmark::kMillisecond);
