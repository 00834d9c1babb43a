/*
 * Runs the equaliser's LV2 bundles in the test process. The shared world loads the bundles and
 * hands out URIDs; an instance looks up its plug-in there, sorts the ports into audio and control,
 * builds the feature list, then instantiates, connects and activates. From then on control values
 * are read from the instance's own array, while audio buffers are connected anew for each block.
 * Process cuts a whole signal into such blocks, and the free functions at the end make input
 * signals and compare results.
 */
#include "LV2TestHost.h"

#include <lv2/atom/atom.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/core/lv2.h>

#include <algorithm>
#include <cmath>
#include <dlfcn.h>
#include <cstdarg>
#include <cstdio>
#include <limits>

namespace OrvyEQLV2Tests {

CLV2World& CLV2World::Get()
{
    static CLV2World s_World;
    return s_World;
}

CLV2World::CLV2World() : m_pWorld(lilv_world_new()), m_Map{this, &MapURI}, m_Unmap{this, &UnmapURID}
{
    for (const char* edition : {"dual", "stereo", "mono"})
    {
        // The shared objects stay loaded for the process, as in a host that keeps its plug-ins: what a bundle keeps
        // for the process stays reachable for the leak check.
        dlopen((BundleFolder(edition) + "/orvy-eq-" + edition + ".so").c_str(), RTLD_NOW | RTLD_NODELETE);
        // The trailing slash is required: lilv takes a bundle URI that names a directory and
        // resolves the bundle's files against it.
        LilvNode* bundle = lilv_new_file_uri(m_pWorld, nullptr, (BundleFolder(edition) + "/").c_str());
        lilv_world_load_bundle(m_pWorld, bundle);
        lilv_node_free(bundle);
    }
}

std::string CLV2World::PluginURI(const std::string& edition)
{
    return "https://vantrelaudio.com/lv2/orvy-eq-" + edition;
}

std::string CLV2World::BundleFolder(const std::string& edition)
{
    return std::string(ORVY_EQ_LV2_DIR) + "/orvy-eq-" + edition + ".lv2";
}

const LilvPlugin* CLV2World::GetPlugin(const std::string& edition) const
{
    LilvNode* uri = lilv_new_uri(m_pWorld, PluginURI(edition).c_str());
    // The node is only a search key and is freed here; the plug-in found belongs to the world.
    const LilvPlugin* plugin = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(m_pWorld), uri);
    lilv_node_free(uri);
    return plugin;
}

LV2_URID CLV2World::Map(const char* uri)
{
    return MapURI(this, uri);
}

LV2_URID CLV2World::MapURI(LV2_URID_Map_Handle handle, const char* uri)
{
    CLV2World* self = static_cast<CLV2World*>(handle);
    std::lock_guard<std::mutex> lock(self->m_Lock);
    // A URID is the position in the list plus one, because LV2 reserves 0 for "no URID": the first
    // URI mapped gets 1, and mapping it again finds the same entry. Entries are never removed or
    // reordered, so a URID keeps its meaning for the life of the process.
    for (size_t i = 0; i < self->m_URIs.size(); ++i)
        if (*self->m_URIs[i] == uri)
            return LV2_URID(i + 1);
    // Each string has its own allocation, so a pointer returned by UnmapURID stays valid when the
    // vector grows.
    self->m_URIs.emplace_back(new std::string(uri));
    return LV2_URID(self->m_URIs.size());
}

const char* CLV2World::UnmapURID(LV2_URID_Unmap_Handle handle, LV2_URID urid)
{
    CLV2World* self = static_cast<CLV2World*>(handle);
    std::lock_guard<std::mutex> lock(self->m_Lock);
    // 0 and numbers not yet handed out give null.
    return urid >= 1 && urid <= self->m_URIs.size() ? self->m_URIs[urid - 1]->c_str() : nullptr;
}

CLV2MessageLog::CLV2MessageLog() : m_Log{this, &Printf, &VPrintf} {}

std::string CLV2MessageLog::Joined() const
{
    std::string all;
    for (const std::string& message : m_Messages)
        all += message;
    return all;
}

int CLV2MessageLog::Printf(LV2_Log_Handle handle, LV2_URID type, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int written = VPrintf(handle, type, format, arguments);
    va_end(arguments);
    return written;
}

int CLV2MessageLog::VPrintf(LV2_Log_Handle handle, LV2_URID, const char* format, va_list arguments)
{
    char text[2048];
    // The stored text is cut to 2047 characters, but the return value is the full formatted
    // length, as with printf.
    const int written = std::vsnprintf(text, sizeof(text), format, arguments);
    static_cast<CLV2MessageLog*>(handle)->m_Messages.push_back(text);
    return written;
}

// Returns early when the plug-in is not found or does not instantiate; m_pInstance is then null,
// which IsValid reports. The options array, the block lengths it points to, the log and the
// control values are members, so they live as long as the plug-in that was given their addresses.
CLV2Instance::CLV2Instance(const std::string& edition, const SInstanceSetup& setup)
    : m_pPlugin(CLV2World::Get().GetPlugin(edition)), m_pInstance(nullptr), m_Channels(0), m_EnabledPort(-1),
      m_LatencyPort(-1), m_MaxBlock(setup.maxBlockLength), m_NominalBlock(setup.maxBlockLength)
{
    if (!m_pPlugin)
        return;
    CLV2World& world = CLV2World::Get();
    LilvWorld* lilv = world.GetWorld();
    const uint32_t count = lilv_plugin_get_num_ports(m_pPlugin);
    // Sized once and never resized afterwards, since the plug-in keeps pointers to the elements.
    m_Controls.assign(count, 0.0f);
    std::vector<float> minimum(count), maximum(count), defaults(count);
    lilv_plugin_get_port_ranges_float(m_pPlugin, minimum.data(), maximum.data(), defaults.data());
    LilvNode* audio = lilv_new_uri(lilv, LV2_CORE__AudioPort);
    LilvNode* input = lilv_new_uri(lilv, LV2_CORE__InputPort);
    LilvNode* enabled = lilv_new_uri(lilv, LV2_CORE__enabled);
    LilvNode* latency = lilv_new_uri(lilv, LV2_CORE__latency);
    for (uint32_t p = 0; p < count; ++p)
    {
        const LilvPort* port = lilv_plugin_get_port_by_index(m_pPlugin, p);
        // Audio ports are collected in index order, which becomes the channel order in Run. Other
        // ports start at their default, or stay at 0 where lilv reports NaN because the port
        // declares none.
        if (lilv_port_is_a(m_pPlugin, port, audio))
            (lilv_port_is_a(m_pPlugin, port, input) ? m_AudioInputs : m_AudioOutputs).push_back(int(p));
        else if (!std::isnan(defaults[p]))
            m_Controls[p] = defaults[p];
    }
    if (const LilvPort* port = lilv_plugin_get_port_by_designation(m_pPlugin, input, enabled))
        m_EnabledPort = int(lilv_port_get_index(m_pPlugin, port));
    LilvNode* output = lilv_new_uri(lilv, LV2_CORE__OutputPort);
    if (const LilvPort* port = lilv_plugin_get_port_by_designation(m_pPlugin, output, latency))
        m_LatencyPort = int(lilv_port_get_index(m_pPlugin, port));
    for (LilvNode* node : {audio, input, enabled, latency, output})
        lilv_node_free(node);
    m_Channels = int(m_AudioInputs.size());

    const LV2_URID intType = world.Map(LV2_ATOM__Int);
    if (setup.maxBlockLength > 0)
    {
        m_Options.push_back(LV2_Options_Option{LV2_OPTIONS_INSTANCE, 0, world.Map(LV2_BUF_SIZE__maxBlockLength),
                                               sizeof(int32_t), intType, &m_MaxBlock});
        m_Options.push_back(LV2_Options_Option{LV2_OPTIONS_INSTANCE, 0, world.Map(LV2_BUF_SIZE__nominalBlockLength),
                                               sizeof(int32_t), intType, &m_NominalBlock});
    }
    // A zeroed entry ends the options array.
    m_Options.push_back(LV2_Options_Option{LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr});
    const LV2_Feature mapFeature{LV2_URID__map, world.GetMap()};
    const LV2_Feature unmapFeature{LV2_URID__unmap, world.GetUnmap()};
    const LV2_Feature logFeature{LV2_LOG__log, const_cast<LV2_Log_Log*>(m_Log.GetFeatureData())};
    // Taken after the last push_back, since a growing vector would move the array.
    const LV2_Feature optionsFeature{LV2_OPTIONS__options, m_Options.data()};
    std::vector<const LV2_Feature*> features;
    if (setup.withMap)
        features.push_back(&mapFeature);
    features.push_back(&unmapFeature);
    if (setup.withLog)
        features.push_back(&logFeature);
    features.push_back(&optionsFeature);
    features.push_back(nullptr);
    m_pInstance = lilv_plugin_instantiate(m_pPlugin, setup.sampleRate, features.data());
    if (!m_pInstance)
        return;
    // All ports start unconnected; the next loop connects the non-audio ones, and the audio ports
    // stay null until Run supplies buffers.
    for (uint32_t p = 0; p < count; ++p)
        lilv_instance_connect_port(m_pInstance, p, nullptr);
    for (uint32_t p = 0; p < count; ++p)
        if (std::find(m_AudioInputs.begin(), m_AudioInputs.end(), int(p)) == m_AudioInputs.end() &&
            std::find(m_AudioOutputs.begin(), m_AudioOutputs.end(), int(p)) == m_AudioOutputs.end())
            lilv_instance_connect_port(m_pInstance, p, &m_Controls[p]);
    lilv_instance_activate(m_pInstance);
}

CLV2Instance::~CLV2Instance()
{
    if (m_pInstance)
    {
        // The constructor activates each instance it creates, so this call is its counterpart and
        // must come before the free. Members are destroyed after this body, so the control values
        // and the log outlast the plug-in.
        lilv_instance_deactivate(m_pInstance);
        lilv_instance_free(m_pInstance);
    }
}

int CLV2Instance::FindPort(const std::string& nameOrSymbol) const
{
    const uint32_t count = lilv_plugin_get_num_ports(m_pPlugin);
    for (uint32_t p = 0; p < count; ++p)
    {
        const LilvPort* port = lilv_plugin_get_port_by_index(m_pPlugin, p);
        // The caller owns the name node and must free it, whereas the symbol node belongs to the
        // port. If several ports match, the lowest index wins.
        LilvNode* name = lilv_port_get_name(m_pPlugin, port);
        const bool named = name && nameOrSymbol == lilv_node_as_string(name);
        lilv_node_free(name);
        if (named || nameOrSymbol == lilv_node_as_string(lilv_port_get_symbol(m_pPlugin, port)))
            return int(p);
    }
    return -1;
}

void CLV2Instance::SetControl(const std::string& nameOrSymbol, float value)
{
    // A name that matches no port changes nothing.
    const int port = FindPort(nameOrSymbol);
    if (port >= 0)
        SetControl(port, value);
}

void CLV2Instance::ConnectControl(int port, float* data)
{
    // After this, SetControl and GetControl still use the instance's own array, which the plug-in
    // no longer reads or writes for this port.
    lilv_instance_connect_port(m_pInstance, uint32_t(port), data);
}

void CLV2Instance::Run(const std::vector<const float*>& inputs, const std::vector<float*>& outputs,
                       uint32_t sampleCount)
{
    // Channels beyond the end of the given list are connected to null, so a test can leave some
    // out.
    for (size_t c = 0; c < m_AudioInputs.size(); ++c)
        lilv_instance_connect_port(m_pInstance, uint32_t(m_AudioInputs[c]),
                                   c < inputs.size() ? const_cast<float*>(inputs[c]) : nullptr);
    for (size_t c = 0; c < m_AudioOutputs.size(); ++c)
        lilv_instance_connect_port(m_pInstance, uint32_t(m_AudioOutputs[c]), c < outputs.size() ? outputs[c] : nullptr);
    lilv_instance_run(m_pInstance, sampleCount);
}

void CLV2Instance::Process(const std::vector<std::vector<float>>& inputs, std::vector<std::vector<float>>& outputs,
                           const std::vector<int>& blocks, size_t at, const std::function<void()>& change)
{
    // The first channel sets the length; there must be an input for each of the plug-in's
    // channels, none shorter than the first. The outputs must be a different object, as the next
    // line overwrites them.
    const size_t frames = inputs.empty() ? 0 : inputs[0].size();
    outputs.assign(size_t(m_Channels), std::vector<float>(frames, 0.0f));
    bool changed = false;
    size_t done = 0;
    for (size_t b = 0; done < frames; ++b)
    {
        // Lengths repeat and the last block is trimmed: 600 frames with {256, 64} run as 256, 64,
        // 256 and 24. The list needs at least one positive length, or the loop makes no progress.
        const size_t n = std::min(size_t(blocks[b % blocks.size()]), frames - done);
        // With those lengths and `at` 300, the change comes before the block starting at 320.
        // Zero-length blocks are passed over, and the default `at` is never reached.
        if (!changed && done >= at && n > 0 && change)
        {
            change();
            changed = true;
        }
        std::vector<const float*> in;
        std::vector<float*> out;
        for (int c = 0; c < m_Channels; ++c)
        {
            in.push_back(inputs[size_t(c)].data() + done);
            out.push_back(outputs[size_t(c)].data() + done);
        }
        Run(in, out, uint32_t(n));
        done += n;
    }
}

double LargestDifference(const std::vector<std::vector<float>>& a, const std::vector<std::vector<float>>& b)
{
    if (a.size() != b.size())
        return std::numeric_limits<double>::infinity();
    double largest = 0.0;
    for (size_t c = 0; c < a.size(); ++c)
    {
        if (a[c].size() != b[c].size())
            return std::numeric_limits<double>::infinity();
        for (size_t k = 0; k < a[c].size(); ++k)
        {
            const float x = a[c][k];
            const float y = b[c][k];
            // NaN compares unequal even to itself, so it is handled before the equality test.
            if (std::isnan(x) || std::isnan(y))
            {
                if (std::isnan(x) != std::isnan(y))
                    return std::numeric_limits<double>::infinity();
                continue;
            }
            // Equal infinities must leave here, as subtracting them would give NaN.
            if (x == y)
                continue;
            largest = std::max(largest, std::fabs(double(x) - double(y)));
            if (std::isinf(x) || std::isinf(y))
                return std::numeric_limits<double>::infinity();
        }
    }
    return largest;
}

std::vector<std::vector<float>> MakeSignal(int channels, double sampleRate, double seconds)
{
    const size_t frames = size_t(sampleRate * seconds);
    // At 48000 Hz the first 2400 frames stay silent; a shorter signal is silence throughout.
    const size_t start = size_t(sampleRate * 0.05);
    std::vector<std::vector<float>> signal(size_t(channels), std::vector<float>(frames, 0.0f));
    // The fixed seed makes each run identical. It carries on from one channel to the next, so
    // their noise differs.
    uint32_t seed = 12345;
    for (int c = 0; c < channels; ++c)
        for (size_t k = start; k < frames; ++k)
        {
            seed = seed * 1664525u + 1013904223u;
            // The top 24 bits give a value from 0 up to but not including 1, hence noise from
            // -0.25 to just under 0.25. With the 0.2 sine, at 220 Hz in channel 0 and 330 Hz in
            // channel 1, the sum stays within 0.45, half the 0.9 impulse.
            const double noise = (double(seed >> 8) / double(1u << 24) - 0.5) * 0.5;
            const double sine = 0.2 * std::sin(2.0 * M_PI * (220.0 + 110.0 * c) * double(k) / sampleRate);
            signal[size_t(c)][k] = float(k == start ? 0.9 : noise + sine);
        }
    return signal;
}

} // namespace OrvyEQLV2Tests
