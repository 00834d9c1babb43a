// The factory presets of every edition are LV2 presets of its plug-in, labelled with their names; applying one as
// an LV2 host does (its state and port values) gives the audio that loading the preset file gives in the RTAS host.

#include "LV2TestHost.h"
#include "RTASReference.h"

#include <lilv/lilv.h>
#include <lv2/atom/atom.h>
#include <lv2/presets/presets.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace OrvyEQLV2Tests {
namespace {

// Plays each preset found in the LV2 world through a fresh pair of instances and demands identical
// output. The preset's label ties the two sides together: it names the preset file loaded on the
// RTAS side and goes into a set that is compared with this list at the end. A plug-in without
// presets therefore still fails, although the loop never runs.
std::set<std::string> FactoryPresets(const std::string& edition)
{
    if (edition == "dual")
        return {"Flat", "Low Cut", "Presence Lift", "De-Harsh", "Loudness", "Mid-Side Widener"};
    return {"Flat", "Low Cut", "Presence Lift", "De-Harsh", "Loudness"};
}

class LV2Presets : public testing::TestWithParam<std::string>
{
};

TEST_P(LV2Presets, EachFactoryPreset_GivesTheAudioOfTheRTASHostsPresetFile)
{
    const std::string edition = GetParam();
    CLV2World& world = CLV2World::Get();
    const LilvPlugin* plugin = world.GetPlugin(edition);
    ASSERT_TRUE(plugin);
    LilvNode* presetClass = lilv_new_uri(world.GetWorld(), LV2_PRESETS__Preset);
    LilvNode* label = lilv_new_uri(world.GetWorld(), "http://www.w3.org/2000/01/rdf-schema#label");
    LilvNodes* presets = lilv_plugin_get_related(plugin, presetClass);
    std::set<std::string> labels;
    LILV_FOREACH (nodes, i, presets)
    {
        const LilvNode* preset = lilv_nodes_get(presets, i);
        // The preset's own data has to be loaded into the world before its label and its state can
        // be found there.
        lilv_world_load_resource(world.GetWorld(), preset);
        LilvNode* name = lilv_world_get(world.GetWorld(), preset, label, nullptr);
        ASSERT_TRUE(name);
        const std::string text = lilv_node_as_string(name);
        lilv_node_free(name);
        labels.insert(text);
        SCOPED_TRACE(text);

        // New instances for each preset, so no setting or filter state carries over from the one
        // before.
        CRTASReference rtas(edition, 48000, 512);
        ASSERT_TRUE(rtas.IsValid());
        ASSERT_TRUE(rtas.GetInstance().LoadPresetFile(CRTASReference::BundleFolder(edition) +
                                                      "/Contents/Resources/orvy-eq-" + edition + " data/Presets/" +
                                                      text + ".preset"));
        CLV2Instance lv2(edition);
        ASSERT_TRUE(lv2.IsValid());
        LilvState* state = lilv_state_new_from_world(world.GetWorld(), world.GetMap(), preset);
        ASSERT_TRUE(state);
        // lilv passes each port value of the state to the callback by port symbol. The lambda
        // captures nothing, so that it converts to a C function pointer; the instance reaches it
        // through the data argument, &lv2.
        lilv_state_restore(
            state, lv2.GetInstance(),
            [](const char* symbol, void* data, const void* value, uint32_t size, uint32_t type) {
                // Size and type are checked before the cast, so a value that is not a float is
                // never read as one.
                if (size == sizeof(float) && type == CLV2World::Get().Map(LV2_ATOM__Float))
                    static_cast<CLV2Instance*>(data)->SetControl(symbol, *static_cast<const float*>(value));
            },
            &lv2, 0, nullptr);
        lilv_state_free(state);
        // Neither creating the instance nor restoring the state may have logged anything.
        EXPECT_TRUE(lv2.GetLog().GetMessages().empty()) << lv2.GetLog().Joined();

        const std::vector<std::vector<float>> input = MakeSignal(lv2.GetChannels(), 48000, 0.15);
        std::vector<std::vector<float>> expected, actual;
        rtas.Process(input, expected, {512});
        lv2.Process(input, actual, {512});
        EXPECT_EQ(0.0, LargestDifference(expected, actual));
    }
    lilv_nodes_free(presets);
    lilv_node_free(label);
    lilv_node_free(presetClass);
    // Comparing whole sets catches a missing preset as well as an unexpected one.
    EXPECT_EQ(FactoryPresets(edition), labels);
}

INSTANTIATE_TEST_SUITE_P(Editions, LV2Presets, testing::Values("dual", "stereo", "mono"));

} // namespace
} // namespace OrvyEQLV2Tests
