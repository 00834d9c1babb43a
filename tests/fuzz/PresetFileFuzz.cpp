// Fuzz target: arbitrary bytes as a preset file, loaded through the presets manager of an instance over the small
// test filter and of one over the Dual equaliser. Besides crashes and sanitizer reports it checks two properties:
// - a refused file leaves the instance's state, preset name, preset path and preset index as they were;
// - an accepted file leaves a state that the presets manager keeps: saved as a preset, loaded and saved again, it
//   gives the same file, with the same parameter values bit for bit; and the baseline preset loaded after it
//   replaces all of it again;
// - after any file, the equaliser renders a block of a fixed signal whose every output sample is finite.
#include "PluginFuzzInstances.h"

#include <sys/stat.h>

#include <cstdint>

namespace {

const char* const kTarget = "PresetFileFuzz";

struct SFiles
{
    SFiles()
    {
        const std::string folder = ZolvaFuzz::CFuzzWorld::Get(kTarget).Home().Path() + "/";
        fuzzed = folder + "Fuzzed.preset";
        round = folder + "Round.preset";
        for (ZolvaFuzz::CFuzzInstance* instance : ZolvaFuzz::CFuzzWorld::Get(kTarget).Instances())
        {
            // One baseline file per instance, each in a folder of its own so that it carries the same name.
            const std::string own = folder + std::to_string(baselines.size());
            mkdir(own.c_str(), 0700);
            baselines.push_back(own + "/Baseline.preset");
            instance->Read(kTarget, instance->m_Baseline);
            if (!(*instance)->SavePresetFile(baselines.back().c_str()))
                ZolvaFuzz::Fail(kTarget, "the baseline preset cannot be saved");
            instance->m_Baseline = instance->Write(kTarget);
            (*instance)->SetCurrentPresetIndex(1);
        }
    }
    std::vector<std::string> baselines;
    std::string fuzzed;
    std::string round;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace ZolvaFuzz;
    static SFiles files;
    WriteFile(files.fuzzed, data, size);
    for (size_t i = 0; i < files.baselines.size(); ++i)
    {
        CFuzzInstance* instance = CFuzzWorld::Get(kTarget).Instances()[i];
        const std::string& baseline = files.baselines[i];
        if (!(*instance)->LoadPresetFile(baseline.c_str()))
            Fail(kTarget, "the baseline preset does not load");
        const int index = (*instance)->GetCurrentPresetIndex();
        const bool loaded = (*instance)->LoadPresetFile(files.fuzzed.c_str());
        if (instance == &CFuzzWorld::Get(kTarget).Equaliser())
            instance->RenderFinite(kTarget);
        if (!loaded)
        {
            const std::string after = instance->Write(kTarget);
            if (after != instance->m_Baseline)
                Fail(kTarget, "a refused preset file changed the state", instance->m_Baseline, after);
            if (instance->Name() != "Baseline" || instance->Path() != baseline ||
                (*instance)->GetCurrentPresetIndex() != index)
                Fail(kTarget, "a refused preset file changed the current preset", "Baseline", instance->Name());
            continue;
        }
        if (instance->Path() != files.fuzzed)
            Fail(kTarget, "a loaded preset file is not the current one", files.fuzzed, instance->Path());
        if (!(*instance)->SavePresetFile(files.round.c_str()))
            Fail(kTarget, "a loaded preset cannot be saved");
        const std::string first = ReadFile(files.round);
        const std::vector<unsigned char> values = instance->ParameterBits();
        if (!(*instance)->LoadPresetFile(files.round.c_str()))
            Fail(kTarget, "a saved preset does not load", first);
        if (!(*instance)->SavePresetFile(files.round.c_str()))
            Fail(kTarget, "a loaded preset cannot be saved again");
        const std::string second = ReadFile(files.round);
        if (first != second)
            Fail(kTarget, "a saved preset does not load back to the same file", first, second);
        if (values != instance->ParameterBits())
            Fail(kTarget, "a saved preset does not load back to the same parameter values", first, second);
        (*instance)->LoadPresetFile(baseline.c_str());
        const std::string restored = instance->Write(kTarget);
        if (restored != instance->m_Baseline)
            Fail(kTarget, "the baseline preset loaded after a preset does not restore it", instance->m_Baseline,
                 restored);
    }
    return 0;
}
