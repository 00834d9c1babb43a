// orvy-eq-lv2-load-check: loads LV2 bundles from the folders given, as a host in a process of its own would, runs an
// impulse through one instance of each plug-in, and prints each plug-in's output peak ("peak <uri> <value>") and
// the file of every shared object of ours that the process loaded ("loaded <path>"). Links nothing of the
// framework, so that every library of the bundles is found from the bundles themselves. Exits 1 with a message
// when a bundle holds no plug-in or one does not instantiate.
// Usage: orvy-eq-lv2-load-check <bundle folder>...

#include <lilv/lilv.h>
#include <lv2/urid/urid.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

std::vector<std::string> s_URIs;

LV2_URID Map(LV2_URID_Map_Handle, const char* uri)
{
    for (size_t i = 0; i < s_URIs.size(); ++i)
        if (s_URIs[i] == uri)
            return LV2_URID(i + 1);
    s_URIs.push_back(uri);
    return LV2_URID(s_URIs.size());
}

} // namespace

int main(int argc, char** argv)
{
    LilvWorld* world = lilv_world_new();
    std::vector<const LilvPlugin*> plugins;
    for (int a = 1; a < argc; ++a)
    {
        std::string folder = argv[a];
        if (folder.empty() || folder.back() != '/')
            folder += '/';
        LilvNode* bundle = lilv_new_file_uri(world, nullptr, folder.c_str());
        lilv_world_load_bundle(world, bundle);
        lilv_node_free(bundle);
    }
    LV2_URID_Map map{nullptr, &Map};
    const LV2_Feature mapFeature{LV2_URID__map, &map};
    const LV2_Feature* features[] = {&mapFeature, nullptr};
    const LilvPlugins* all = lilv_world_get_all_plugins(world);
    std::vector<LilvInstance*> instances;
    LILV_FOREACH (plugins, i, all)
    {
        const LilvPlugin* plugin = lilv_plugins_get(all, i);
        LilvInstance* instance = lilv_plugin_instantiate(plugin, 48000.0, features);
        if (!instance)
        {
            std::fprintf(stderr, "orvy-eq-lv2-load-check: %s does not instantiate\n",
                         lilv_node_as_uri(lilv_plugin_get_uri(plugin)));
            return 1;
        }
        const uint32_t ports = lilv_plugin_get_num_ports(plugin);
        std::vector<float> controls(ports);
        std::vector<float> minimum(ports), maximum(ports), defaults(ports);
        lilv_plugin_get_port_ranges_float(plugin, minimum.data(), maximum.data(), defaults.data());
        std::vector<std::vector<float>> audio(ports, std::vector<float>(4096, 0.0f));
        LilvNode* audioClass = lilv_new_uri(world, LILV_URI_AUDIO_PORT);
        LilvNode* inputClass = lilv_new_uri(world, LILV_URI_INPUT_PORT);
        for (uint32_t p = 0; p < ports; ++p)
        {
            const LilvPort* port = lilv_plugin_get_port_by_index(plugin, p);
            if (lilv_port_is_a(plugin, port, audioClass))
            {
                if (lilv_port_is_a(plugin, port, inputClass))
                    audio[p][100] = 1.0f;
                lilv_instance_connect_port(instance, p, audio[p].data());
            }
            else
            {
                controls[p] = std::isnan(defaults[p]) ? 0.0f : defaults[p];
                lilv_instance_connect_port(instance, p, &controls[p]);
            }
        }
        lilv_instance_activate(instance);
        lilv_instance_run(instance, 4096);
        double peak = 0.0;
        for (uint32_t p = 0; p < ports; ++p)
        {
            const LilvPort* port = lilv_plugin_get_port_by_index(plugin, p);
            if (lilv_port_is_a(plugin, port, audioClass) && !lilv_port_is_a(plugin, port, inputClass))
                for (const float x : audio[p])
                    peak = std::max(peak, double(std::fabs(x)));
        }
        lilv_node_free(audioClass);
        lilv_node_free(inputClass);
        std::printf("peak %s %g\n", lilv_node_as_uri(lilv_plugin_get_uri(plugin)), peak);
        instances.push_back(instance);
    }
    if (instances.empty())
    {
        std::fprintf(stderr, "orvy-eq-lv2-load-check: no plug-in in the bundles given\n");
        return 1;
    }
    std::ifstream maps("/proc/self/maps");
    std::set<std::string> loaded;
    for (std::string line; std::getline(maps, line);)
    {
        const size_t slash = line.find('/');
        if (slash == std::string::npos)
            continue;
        const std::string path = line.substr(slash);
        const bool sharedObject = path.size() > 3 && path.compare(path.size() - 3, 3, ".so") == 0;
        if (sharedObject && (path.find("libPlatform") != std::string::npos || path.find("orvy-eq-") != std::string::npos))
            loaded.insert(path);
    }
    for (const std::string& path : loaded)
        std::printf("loaded %s\n", path.c_str());
    std::fflush(stdout);
    for (LilvInstance* instance : instances)
    {
        lilv_instance_deactivate(instance);
        lilv_instance_free(instance);
    }
    lilv_world_free(world);
    return 0;
}
