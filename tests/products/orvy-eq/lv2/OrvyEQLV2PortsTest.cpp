// The ports of the LV2 bundles against the controls that rtas-host --controls lists for the RTAS bundles: the same
// names in the same order (the master bypass as the enabled port), the same ranges, defaults and units, the choices
// as enumerations with the same labels, on/off switches as toggles; stable valid symbols, the latency output, the
// equaliser class and the stereo port groups.

#include "LV2TestHost.h"
#include "RTASReference.h"

#include "RTAS/RTASTypes.h"

#include <lv2/core/lv2.h>
#include <lv2/port-groups/port-groups.h>
#include <lv2/units/units.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace OrvyEQLV2Tests {
namespace {

// The symbols of every port, in index order: host projects store them, so they never change.
const std::vector<std::string> kBandSymbols = {"gain",      "p_120_hz", "p_330_hz", "p_640_hz", "p_1_2_khz",
                                               "p_2_5_khz", "p_5_khz",  "p_10_khz", "p_16_khz", "shape",
                                               "mode",      "mix",      "analysis"};

// The list follows port index order: the audio ports, the enabled port, the edition's controls,
// then latency last. That makes 17 symbols for mono (2 + 1 + 13 + 1), 19 for stereo and 33 for
// dual, where the stereo mode comes before two sets of 13.
std::vector<std::string> ExpectedSymbols(const std::string& edition)
{
    std::vector<std::string> symbols;
    if (edition == "mono")
        symbols = {"in", "out", "enabled"};
    else
        symbols = {"in_l", "in_r", "out_l", "out_r", "enabled"};
    if (edition == "dual")
    {
        symbols.push_back("stereo_mode");
        // The suffix is the outer loop, so the order is gain_1 to analysis_1 and then gain_2 to
        // analysis_2. With the loops swapped, gain_1 would be followed by gain_2 and the indices
        // would no longer match.
        for (const char* suffix : {"_1", "_2"})
            for (const std::string& band : kBandSymbols)
                symbols.push_back(band + suffix);
    }
    else
        symbols.insert(symbols.end(), kBandSymbols.begin(), kBandSymbols.end());
    symbols.push_back("latency");
    return symbols;
}

// Owns the URI nodes a test asks for. They are freed in TearDown, which runs even when an ASSERT
// leaves the test body early.
class LV2Ports : public testing::TestWithParam<std::string>
{
protected:
    // emplace_back returns the new element, so the node is recorded and handed out in one step.
    // The caller must not free it.
    LilvNode* Uri(const char* uri) { return m_Nodes.emplace_back(lilv_new_uri(World(), uri)); }
    static LilvWorld* World() { return CLV2World::Get().GetWorld(); }
    void TearDown() override
    {
        for (LilvNode* node : m_Nodes)
            lilv_node_free(node);
    }
    std::vector<LilvNode*> m_Nodes;
};

// The number a value text begins with, and its unit.
double NumberOf(const std::string& text, std::string* unit)
{
    char* end = nullptr;
    // strtod stops at the first character that is not part of the number: "-12 dB" gives -12 and
    // leaves " dB", which the loop below trims to "dB". A text without a number gives 0 and is
    // returned whole as the unit.
    const double number = std::strtod(text.c_str(), &end);
    *unit = end;
    while (!unit->empty() && unit->front() == ' ')
        unit->erase(0, 1);
    return number;
}

std::string LV2Unit(const std::string& unit)
{
    if (unit == "dB")
        return LV2_UNITS__db;
    if (unit == "%")
        return LV2_UNITS__pc;
    // The empty text stands for a port without a unit; the range check below also turns a missing
    // unit value into an empty string.
    return "";
}

TEST_P(LV2Ports, SymbolsAreValidStableAndUnique)
{
    CLV2Instance lv2(GetParam());
    ASSERT_TRUE(lv2.IsValid());
    const LilvPlugin* plugin = lv2.GetPlugin();
    const std::vector<std::string> expected = ExpectedSymbols(GetParam());
    // Asserted before the loop, so that each index is valid for both the expected list and the
    // plug-in.
    ASSERT_EQ(expected.size(), lilv_plugin_get_num_ports(plugin));
    // regex_match needs the whole symbol to fit, and the first character may not be a digit:
    // "120_hz" would fail where "p_120_hz" passes.
    const std::regex valid("[_a-zA-Z][_a-zA-Z0-9]*");
    for (uint32_t p = 0; p < expected.size(); ++p)
    {
        const LilvPort* port = lilv_plugin_get_port_by_index(plugin, p);
        const std::string symbol = lilv_node_as_string(lilv_port_get_symbol(plugin, port));
        EXPECT_EQ(expected[p], symbol) << "port " << p;
        EXPECT_TRUE(std::regex_match(symbol, valid)) << symbol;
    }
}

TEST_P(LV2Ports, ControlsAreThoseOfTheRTASHost)
{
    CRTASReference rtas(GetParam(), 48000, 512);
    CLV2Instance lv2(GetParam());
    ASSERT_TRUE(rtas.IsValid());
    ASSERT_TRUE(lv2.IsValid());
    const LilvPlugin* plugin = lv2.GetPlugin();
    RTASHost::CInstance& instance = rtas.GetInstance();
    LilvNode* toggled = Uri(LV2_CORE__toggled);
    LilvNode* enumeration = Uri(LV2_CORE__enumeration);
    LilvNode* unitNode = Uri(LV2_UNITS__unit);
    LilvNode* controlPort = Uri(LV2_CORE__ControlPort);
    LilvNode* inputPort = Uri(LV2_CORE__InputPort);

    // Every control input but the enabled port, in order.
    std::vector<uint32_t> ports;
    for (uint32_t p = 0; p < lilv_plugin_get_num_ports(plugin); ++p)
    {
        const LilvPort* port = lilv_plugin_get_port_by_index(plugin, p);
        // Audio inputs fail the first condition and the latency output fails the second; the
        // enabled port is a control input too, so it is left out by its index.
        if (lilv_port_is_a(plugin, port, controlPort) && lilv_port_is_a(plugin, port, inputPort) &&
            int(p) != lv2.GetEnabledPort())
            ports.push_back(p);
    }
    // Control 1 is the master bypass, the enabled port.
    ASSERT_EQ(size_t(instance.GetControlCount() - 1), ports.size());
    EXPECT_EQ("Bypass", instance.GetControlName(1));
    for (size_t k = 0; k < ports.size(); ++k)
    {
        // Control numbers start at 1 and the bypass takes that one, so ports[0] is compared with
        // control 2, ports[1] with control 3 and so on.
        const int32_t control = int32_t(k) + 2;
        const LilvPort* port = lilv_plugin_get_port_by_index(plugin, ports[k]);
        // The name node belongs to the caller, so its text is copied before the node is freed.
        LilvNode* nameNode = lilv_port_get_name(plugin, port);
        const std::string name = lilv_node_as_string(nameNode);
        lilv_node_free(nameNode);
        SCOPED_TRACE(name);
        EXPECT_EQ(instance.GetControlName(control), name);

        SControlInfo info{};
        ASSERT_TRUE(instance.GetControlInfo(control, &info));
        LilvNode *def = nullptr, *min = nullptr, *max = nullptr;
        // lilv creates the three nodes for the caller; the numbers are read out first and the
        // nodes freed straight after, before a failing ASSERT could leave the test.
        lilv_port_get_range(plugin, port, &def, &min, &max);
        const float minimum = lilv_node_as_float(min), maximum = lilv_node_as_float(max);
        const float defaultValue = lilv_node_as_float(def);
        lilv_node_free(def);
        lilv_node_free(min);
        lilv_node_free(max);
        // Kind 0 with 2 to 16 steps is checked as a list of labels; anything else falls through to
        // the range check below. The lower limit of 2 also keeps the division by fSteps - 1 away
        // from zero.
        if (info.fKind == 0 && info.fSteps >= 2 && info.fSteps <= 16)
        {
            // A choice: its labels at its steps, as scale points, an enumeration or (off/on) a toggle.
            LilvScalePoints* points = lilv_port_get_scale_points(plugin, port);
            ASSERT_EQ(unsigned(info.fSteps), lilv_scale_points_size(points));
            // The text at the lowest host value decides: "Off" there demands a toggle that is not
            // an enumeration, any other text an enumeration that is not a toggle.
            const bool onOff = instance.GetValueText(control, 0) == "Off";
            EXPECT_EQ(onOff, lilv_port_has_property(plugin, port, toggled));
            EXPECT_EQ(!onOff, lilv_port_has_property(plugin, port, enumeration));
            // lilv hands out the scale points in an order of its own: checked in the order of their values.
            std::vector<std::pair<float, std::string>> byValue;
            LILV_FOREACH (scale_points, i, points)
            {
                const LilvScalePoint* point = lilv_scale_points_get(points, i);
                // Value and label are copied because the points belong to the collection, which is
                // freed right after the loop.
                byValue.emplace_back(lilv_node_as_float(lilv_scale_point_get_value(point)),
                                     lilv_node_as_string(lilv_scale_point_get_label(point)));
            }
            lilv_scale_points_free(points);
            // Pairs compare by their first member first, so this puts the labels in the order of
            // their port values.
            std::sort(byValue.begin(), byValue.end());
            for (int step = 0; step < int(byValue.size()); ++step)
            {
                // Scale points must lie exactly 1 apart from the port's minimum up: with a minimum
                // of 0 and three steps, at 0, 1 and 2.
                EXPECT_EQ(minimum + float(step), byValue[size_t(step)].first);
                // The same step as a fraction of the host's range: of three steps, step 1 is 1 / 2
                // = 0.5, which is converted to a host value before the host is asked for its text.
                EXPECT_EQ(instance.GetValueText(control, ConvertRealToHostValue(double(step) / (info.fSteps - 1))),
                          byValue[size_t(step)].second);
            }
            // The defaults are on different scales, a host control value and a port value, so they
            // are compared by the label each one selects. A port default of 1 in a range of 0 to 2
            // becomes the fraction 0.5.
            EXPECT_EQ(instance.GetValueText(control, info.fReferenceValue),
                      instance.GetValueText(control, ConvertRealToHostValue(double(defaultValue - minimum) /
                                                                            (maximum - minimum))));
            continue;
        }
        // A range: the ends and the default as the RTAS host shows them, in the same unit.
        std::string lowUnit, highUnit, defaultUnit;
        // Host value 0 is the low end of the control and kRTASMaximumControlValue the high end.
        // The host's side is a number read back from text, hence the tolerance of 0.005.
        EXPECT_NEAR(NumberOf(instance.GetValueText(control, 0), &lowUnit), minimum, 0.005);
        EXPECT_NEAR(NumberOf(instance.GetValueText(control, kRTASMaximumControlValue), &highUnit), maximum, 0.005);
        EXPECT_NEAR(NumberOf(instance.GetValueText(control, info.fReferenceValue), &defaultUnit), defaultValue, 0.005);
        // A port without a unit, or with more than one, yields the empty string here and so passes
        // only where LV2Unit gives an empty string as well.
        LilvNodes* units = lilv_port_get_value(plugin, port, unitNode);
        const std::string unit = units && lilv_nodes_size(units) == 1
                                     ? lilv_node_as_uri(lilv_nodes_get_first(units))
                                     : std::string();
        lilv_nodes_free(units);
        EXPECT_EQ(LV2Unit(lowUnit), unit);
    }
}

TEST_P(LV2Ports, EnabledLatencyClassAndGroups)
{
    CLV2Instance lv2(GetParam());
    ASSERT_TRUE(lv2.IsValid());
    const LilvPlugin* plugin = lv2.GetPlugin();
    // Checked before the index is cast to unsigned, where a negative one would become a huge port
    // number.
    ASSERT_GE(lv2.GetEnabledPort(), 0);
    const LilvPort* enabled = lilv_plugin_get_port_by_index(plugin, uint32_t(lv2.GetEnabledPort()));
    EXPECT_TRUE(lilv_port_has_property(plugin, enabled, Uri(LV2_CORE__toggled)));
    // No control has been set yet, so this is the starting value: the plug-in begins enabled, not
    // bypassed.
    EXPECT_EQ(1.0f, lv2.GetControl(lv2.GetEnabledPort()));

    ASSERT_GE(lv2.GetLatencyPort(), 0);
    EXPECT_TRUE(lilv_plugin_has_latency(plugin));
    // The port the test host reads the latency from must be the one lilv finds from the bundle's
    // own description.
    EXPECT_EQ(uint32_t(lv2.GetLatencyPort()), lilv_plugin_get_latency_port_index(plugin));

    LilvNodes* types = lilv_plugin_get_value(plugin, Uri("http://www.w3.org/1999/02/22-rdf-syntax-ns#type"));
    EXPECT_TRUE(lilv_nodes_contains(types, Uri(LV2_CORE__MultiEQPlugin)));
    lilv_nodes_free(types);
    EXPECT_TRUE(lilv_plugin_has_feature(plugin, Uri(LV2_CORE__hardRTCapable)));

    // The stereo editions' audio ports: left and right of a stereo group per side.
    LilvNode* group = Uri(LV2_PORT_GROUPS__group);
    LilvNode* designation = Uri(LV2_CORE__designation);
    const uint32_t audioPorts = GetParam() == "mono" ? 2 : 4;
    // The audio ports come first in the index order, so 0 to 3 are the two sides. The second
    // condition skips the loop for mono, which has no left and right.
    for (uint32_t p = 0; p < audioPorts && audioPorts == 4; ++p)
    {
        const LilvPort* port = lilv_plugin_get_port_by_index(plugin, p);
        LilvNodes* groups = lilv_port_get_value(plugin, port, group);
        // lilv may return null for a port without a group, which counts as 0 here. The ASSERT
        // stops the test before the first group is read.
        ASSERT_EQ(1u, groups ? lilv_nodes_size(groups) : 0u) << "port " << p;
        // The port only names its group; what kind of group it is stands in the world's data under
        // that name.
        LilvNodes* kinds = lilv_world_find_nodes(World(), lilv_nodes_get_first(groups),
                                                 Uri("http://www.w3.org/1999/02/22-rdf-syntax-ns#type"), nullptr);
        EXPECT_TRUE(lilv_nodes_contains(kinds, Uri(LV2_PORT_GROUPS__StereoGroup)));
        lilv_nodes_free(kinds);
        lilv_nodes_free(groups);
        LilvNodes* designations = lilv_port_get_value(plugin, port, designation);
        // The ports run in_l, in_r, out_l, out_r, so even indices must be left and odd ones right.
        EXPECT_TRUE(
            lilv_nodes_contains(designations, Uri(p % 2 == 0 ? LV2_PORT_GROUPS__left : LV2_PORT_GROUPS__right)));
        lilv_nodes_free(designations);
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, LV2Ports, testing::Values("dual", "stereo", "mono"));

} // namespace
} // namespace OrvyEQLV2Tests
