/*
 * Stands in for an LV2 host so that tests can drive a plug-in and its UI without a real one. A
 * bundle is loaded first, then an instance is made from it, and a UI is opened on both; the later
 * objects keep references to the earlier ones, which therefore have to outlive them. Values
 * written by the UI go through the host's write callback into the instance's control buffers,
 * where the plug-in finds them at its next run, and a host change takes the other way through a
 * port event. Failures do not throw: the bundle keeps an error text, and an instance or UI that
 * could not be made has a null handle.
 */
#pragma once

// A small LV2 host for the UI tests, written as a host is: an edition's bundle loaded from the build (its Turtle
// read with lilv for the ports, its shared object opened with dlopen for the entry points), a plug-in instance
// with its port buffers, and the plug-in's X11 UI opened in a parent window on a virtual X server with the features
// a host gives (the parent, urid:map, instance access, ui:resize, ui:touch, log:log), recording what the UI writes,
// touches, resizes and logs. Main thread; Run may be called from another thread while the UI lives.

#include <lilv/lilv.h>
#include <lv2/core/lv2.h>
#include <lv2/instance-access/instance-access.h>
#include <lv2/log/log.h>
#include <lv2/ui/ui.h>
#include <lv2/urid/urid.h>

#include <dlfcn.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace ZolvaTest {

// A port's index is its place in the bundle's list, the same index that LV2 calls use. Whatever is
// not an audio port is handled as a control port with a single float.
struct SLV2TestPort
{
    std::string m_Name;
    std::string m_Symbol;
    bool m_Audio;
    bool m_Input;
    float m_Default;
};

// The URIs a host maps, shared by the plug-in and the UI.
class CLV2TestURIDs
{
public:
    CLV2TestURIDs()
    {
        // The callbacks are plain C function pointers, so they find the object through this
        // handle. The object has to stay at its address while anything may still map a URI; the
        // mutex member already rules out copying.
        m_Map.handle = this;
        m_Map.map = [](LV2_URID_Map_Handle handle, const char* uri) -> LV2_URID {
            auto* self = static_cast<CLV2TestURIDs*>(handle);
            // The plug-in and the UI share this map and may ask from different threads, so the
            // lookup and the insertion happen under one lock.
            std::lock_guard<std::mutex> lock(self->m_Lock);
            auto found = self->m_URIs.find(uri);
            if (found != self->m_URIs.end())
                return found->second;
            // Ids count from 1 because LV2 reserves 0 for a failed mapping. Entries are not
            // removed, so size plus one is unused: the first URI gets 1, the second 2, and a
            // repeated URI its old id.
            const LV2_URID id = LV2_URID(self->m_URIs.size() + 1);
            self->m_URIs.emplace(uri, id);
            return id;
        };
    }
    LV2_URID_Map* Get() { return &m_Map; }

private:
    LV2_URID_Map m_Map;
    std::mutex m_Lock;
    std::map<std::string, LV2_URID> m_URIs;
};

// One edition's bundle from the build.
class CLV2TestBundle
{
public:
    // For the folder "out" and the name "X" this opens "out/X.lv2/X.so". On a failure the error
    // text is set and the port list stays empty; check GetError() before making an instance, which
    // uses the descriptor without a test.
    explicit CLV2TestBundle(const std::string& folder, const std::string& name)
    {
        const std::string object = folder + "/" + name + ".lv2/" + name + ".so";
        // RTLD_NOW resolves the functions at once, so a missing symbol becomes an error here and
        // not a crash at a later call. RTLD_LOCAL keeps the symbols of several loaded editions
        // apart.
        m_Library = dlopen(object.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!m_Library)
        {
            m_Error = dlerror();
            return;
        }
        // Both entry points are looked up by their C names and asked for index 0, so the first
        // plug-in and the first UI of the object are the ones under test.
        auto plugin = reinterpret_cast<LV2_Descriptor_Function>(dlsym(m_Library, "lv2_descriptor"));
        auto ui = reinterpret_cast<LV2UI_DescriptorFunction>(dlsym(m_Library, "lv2ui_descriptor"));
        m_Plugin = plugin ? plugin(0) : nullptr;
        m_UI = ui ? ui(0) : nullptr;
        if (!m_Plugin || !m_UI)
        {
            m_Error = "no plug-in or UI descriptor in " + object;
            return;
        }
        // The closing slash is needed: lilv takes a bundle by its directory URI with the slash.
        // The path is set before ReadPorts(), which uses it.
        m_Bundle = folder + "/" + name + ".lv2/";
        ReadPorts();
    }
    // The shared object stays loaded, as hosts keep plug-in libraries: the object runtime keeps the classes it
    // registered for the process.
    ~CLV2TestBundle() = default;

    const std::string& GetError() const { return m_Error; }
    const LV2_Descriptor* GetPlugin() const { return m_Plugin; }
    const LV2UI_Descriptor* GetUI() const { return m_UI; }
    const std::string& GetBundlePath() const { return m_Bundle; }
    const std::vector<SLV2TestPort>& GetPorts() const { return m_Ports; }
    // The first control input whose name starts with the text; -1 when none.
    int FindControl(const std::string& prefix) const
    {
        // A name shorter than the prefix does not match, and control outputs are passed over. An
        // empty prefix matches the first control input.
        for (size_t i = 0; i < m_Ports.size(); ++i)
            if (!m_Ports[i].m_Audio && m_Ports[i].m_Input && m_Ports[i].m_Name.compare(0, prefix.size(), prefix) == 0)
                return int(i);
        return -1;
    }
    // Unlike FindControl(), this compares the whole text and takes ports of either direction and
    // any type; -1 when none has the symbol.
    int FindSymbol(const std::string& symbol) const
    {
        for (size_t i = 0; i < m_Ports.size(); ++i)
            if (m_Ports[i].m_Symbol == symbol)
                return int(i);
        return -1;
    }

private:
    // Copies what the tests need out of lilv into m_Ports, so that the whole lilv world can be
    // freed again at the end.
    void ReadPorts()
    {
        LilvWorld* world = lilv_world_new();
        LilvNode* bundle = lilv_new_file_uri(world, nullptr, m_Bundle.c_str());
        // Loading this one bundle, not everything installed, keeps the result independent of the
        // machine's other plug-ins.
        lilv_world_load_bundle(world, bundle);
        LilvNode* uri = lilv_new_uri(world, m_Plugin->URI);
        // The URI comes from the shared object and is looked up in the Turtle, so a disagreement
        // between the two is reported as an error.
        const LilvPlugin* plugin = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(world), uri);
        if (!plugin)
            m_Error = std::string("the bundle does not describe ") + m_Plugin->URI;
        else
        {
            LilvNode* audio = lilv_new_uri(world, LV2_CORE__AudioPort);
            LilvNode* input = lilv_new_uri(world, LV2_CORE__InputPort);
            const uint32_t count = lilv_plugin_get_num_ports(plugin);
            // lilv fills one float per port and writes NaN where the Turtle gives no default; such
            // a port gets 0 below.
            std::vector<float> defaults(count, 0.f);
            lilv_plugin_get_port_ranges_float(plugin, nullptr, nullptr, defaults.data());
            for (uint32_t i = 0; i < count; ++i)
            {
                const LilvPort* port = lilv_plugin_get_port_by_index(plugin, i);
                LilvNode* name = lilv_port_get_name(plugin, port);
                // The name node belongs to the caller and is freed below, while the symbol node
                // stays the port's own and must not be freed. Both texts are copied into strings
                // first.
                SLV2TestPort described{name ? lilv_node_as_string(name) : "",
                                       lilv_node_as_string(lilv_port_get_symbol(plugin, port)),
                                       lilv_port_is_a(plugin, port, audio), lilv_port_is_a(plugin, port, input),
                                       std::isnan(defaults[i]) ? 0.f : defaults[i]};
                lilv_node_free(name);
                m_Ports.push_back(described);
            }
            lilv_node_free(audio);
            lilv_node_free(input);
        }
        // Nodes belong to a world, so they are freed before it.
        lilv_node_free(uri);
        lilv_node_free(bundle);
        lilv_world_free(world);
    }

    void* m_Library = nullptr;
    const LV2_Descriptor* m_Plugin = nullptr;
    const LV2UI_Descriptor* m_UI = nullptr;
    std::string m_Bundle;
    std::string m_Error;
    std::vector<SLV2TestPort> m_Ports;
};

// A plug-in instance with a buffer for every port, control inputs at their defaults.
class CLV2TestInstance
{
public:
    static const uint32_t kBlock = 512;

    CLV2TestInstance(const CLV2TestBundle& bundle, double rate, CLV2TestURIDs& urids) : m_Bundle(bundle)
    {
        // The feature and its array live just for this call, but the map behind them may be kept
        // by the plug-in, so the URIDs have to outlive the instance.
        const LV2_Feature map{LV2_URID__map, urids.Get()};
        const LV2_Feature* features[] = {&map, nullptr};
        // When the plug-in refuses, the handle stays null and the buffers stay empty; test
        // GetHandle() before calling Control() or Run().
        m_Handle = bundle.GetPlugin()->instantiate(bundle.GetPlugin(), rate, bundle.GetBundlePath().c_str(), features);
        if (!m_Handle)
            return;
        const std::vector<SLV2TestPort>& ports = bundle.GetPorts();
        // Both lists have one entry per port, and an audio entry stays empty for a control port,
        // which is how Run() and FirstOutput() tell them apart. They get their full size before a
        // port is connected, because growing them later would move the floats the plug-in points
        // to.
        m_Controls.resize(ports.size());
        m_Audio.resize(ports.size());
        for (uint32_t i = 0; i < ports.size(); ++i)
        {
            if (ports[i].m_Audio)
            {
                m_Audio[i].assign(kBlock, 0.f);
                bundle.GetPlugin()->connect_port(m_Handle, i, m_Audio[i].data());
            }
            else
            {
                m_Controls[i] = ports[i].m_Default;
                bundle.GetPlugin()->connect_port(m_Handle, i, &m_Controls[i]);
            }
        }
        // LV2 allows activate and deactivate to be null, so both are tested before the call.
        if (bundle.GetPlugin()->activate)
            bundle.GetPlugin()->activate(m_Handle);
    }
    ~CLV2TestInstance() { Destroy(); }

    // Can be called early by a test and again by the destructor, since the null handle ends the
    // second call. A UI opened with instance access was given this handle, so close it first.
    void Destroy()
    {
        if (!m_Handle)
            return;
        if (m_Bundle.GetPlugin()->deactivate)
            m_Bundle.GetPlugin()->deactivate(m_Handle);
        m_Bundle.GetPlugin()->cleanup(m_Handle);
        m_Handle = nullptr;
    }

    LV2_Handle GetHandle() const { return m_Handle; }
    // The reference is to the very float the plug-in's port is connected to, so a write counts
    // from the next run. The port must be a valid index: a -1 from FindControl() has to be caught
    // by the caller.
    float& Control(int port) { return m_Controls[size_t(port)]; }
    // Runs a block with the function of the sample index on every input (the outputs in the output buffers).
    template <class Signal>
    void Run(uint64_t start, Signal signal)
    {
        // Every audio input gets the same samples. For a continuous signal, advance the start by
        // kBlock from call to call: 0, 512, 1024.
        for (size_t i = 0; i < m_Audio.size(); ++i)
            if (!m_Audio[i].empty() && m_Bundle.GetPorts()[i].m_Input)
                for (uint32_t n = 0; n < kBlock; ++n)
                    m_Audio[i][n] = signal(start + n);
        m_Bundle.GetPlugin()->run(m_Handle, kBlock);
    }
    // The first audio output's buffer.
    const std::vector<float>& FirstOutput() const
    {
        for (size_t i = 0; i < m_Audio.size(); ++i)
            if (!m_Audio[i].empty() && !m_Bundle.GetPorts()[i].m_Input)
                return m_Audio[i];
        // Without an audio output this falls back to the buffer of port 0, so the plug-in must
        // have at least one port.
        return m_Audio[0];
    }

private:
    const CLV2TestBundle& m_Bundle;
    LV2_Handle m_Handle = nullptr;
    std::vector<float> m_Controls;
    std::vector<std::vector<float>> m_Audio;
};

// The plug-in's UI in a parent window, with the host's side of its features.
class CLV2TestUI
{
public:
    // The defaults describe a host that offers everything. Switching off one of the first three
    // leaves its feature out of the list, while m_RefuseResize still offers resizing and answers
    // with an error.
    struct SOptions
    {
        bool m_Parent = true;
        bool m_InstanceAccess = true;
        bool m_Touch = true;
        bool m_RefuseResize = false;
    };

    CLV2TestUI(const CLV2TestBundle& bundle, CLV2TestInstance& instance, CLV2TestURIDs& urids, unsigned long parent,
               const SOptions& options)
        : m_Bundle(bundle), m_Instance(instance), m_RefuseResize(options.m_RefuseResize)
    {
        // The UI may call back while it is still being instantiated, so the callback structs are
        // filled before that call. They are members because the UI may keep pointers to them for
        // its whole life.
        m_Resize.handle = this;
        m_Resize.ui_resize = [](LV2UI_Feature_Handle handle, int width, int height) -> int {
            auto* self = static_cast<CLV2TestUI*>(handle);
            // The size is recorded even when it is refused, so a test can see what was asked for.
            // In LV2 a result of 0 means success.
            self->m_Sizes.emplace_back(width, height);
            return self->m_RefuseResize ? 1 : 0;
        };
        m_Touch.handle = this;
        m_Touch.touch = [](LV2UI_Feature_Handle handle, uint32_t port, bool grabbed) {
            static_cast<CLV2TestUI*>(handle)->m_Touches.emplace_back(port, grabbed);
        };
        m_Log.handle = this;
        m_Log.printf = &Printf;
        m_Log.vprintf = [](LV2_Log_Handle handle, LV2_URID, const char* format, va_list arguments) -> int {
            return Record(handle, format, arguments);
        };
        const LV2_Feature map{LV2_URID__map, urids.Get()};
        const LV2_Feature parentFeature{LV2_UI__parent, reinterpret_cast<void*>(parent)};
        const LV2_Feature access{LV2_INSTANCE_ACCESS_URI, instance.GetHandle()};
        const LV2_Feature resize{LV2_UI__resize, &m_Resize};
        const LV2_Feature touch{LV2_UI__touch, &m_Touch};
        const LV2_Feature log{LV2_LOG__log, &m_Log};
        std::vector<const LV2_Feature*> features{&map, &resize, &log};
        if (options.m_Parent)
            features.push_back(&parentFeature);
        if (options.m_InstanceAccess)
            features.push_back(&access);
        if (options.m_Touch)
            features.push_back(&touch);
        // LV2 has no count for the features; the null pointer ends the list.
        features.push_back(nullptr);
        LV2UI_Widget widget = nullptr;
        m_Handle = bundle.GetUI()->instantiate(
            bundle.GetUI(), bundle.GetPlugin()->URI, bundle.GetBundlePath().c_str(),
            [](LV2UI_Controller controller, uint32_t port, uint32_t size, uint32_t format, const void* buffer) {
                auto* self = static_cast<CLV2TestUI*>(controller);
                // Format 0 is LV2's protocol for a single float. Writes in another format or size
                // are neither recorded nor passed on.
                if (format != 0 || size != sizeof(float))
                    return;
                float value;
                std::memcpy(&value, buffer, sizeof(value));
                self->m_Writes.emplace_back(port, value);
                // As a host does: the port takes the value for the plug-in's next block.
                self->m_Instance.Control(int(port)) = value;
            },
            this, &widget, features.data());
        // An X11 UI returns its window id in the place of a widget pointer; it stays 0 when the UI
        // gives none.
        m_Widget = reinterpret_cast<uintptr_t>(widget);
        if (m_Handle)
        {
            // Either interface may be missing. Idle() then answers 1, as if the UI wanted to
            // close, and Show() does nothing.
            auto idle = static_cast<const LV2UI_Idle_Interface*>(bundle.GetUI()->extension_data(LV2_UI__idleInterface));
            auto show = static_cast<const LV2UI_Show_Interface*>(bundle.GetUI()->extension_data(LV2_UI__showInterface));
            m_Idle = idle ? idle->idle : nullptr;
            m_Show = show;
        }
    }
    ~CLV2TestUI() { Close(); }

    // Clearing the handle lets the destructor run after an explicit close without a second
    // cleanup. Idle(), Show() and PortEvent() pass the handle on untested, so call them only
    // between a successful opening and this.
    void Close()
    {
        if (m_Handle)
            m_Bundle.GetUI()->cleanup(m_Handle);
        m_Handle = nullptr;
    }

    LV2UI_Handle GetHandle() const { return m_Handle; }
    unsigned long GetWidget() const { return m_Widget; }
    // One idle call; its answer (non-zero: close the UI).
    int Idle() { return m_Idle ? m_Idle(m_Handle) : 1; }
    void Show(bool shown)
    {
        if (m_Show)
            (shown ? m_Show->show : m_Show->hide)(m_Handle);
    }
    // The host's port value, as a host sends it after a change.
    void PortEvent(int port, float value)
    {
        // The plug-in's buffer is set first, so that both sides hold the same value once the UI
        // reacts.
        m_Instance.Control(port) = value;
        m_Bundle.GetUI()->port_event(m_Handle, uint32_t(port), sizeof(float), 0, &value);
    }

    // These lists grow in the order of the UI's calls, and tests may read or clear them directly.
    std::vector<std::pair<uint32_t, float>> m_Writes;
    std::vector<std::pair<uint32_t, bool>> m_Touches;
    std::vector<std::pair<int, int>> m_Sizes;
    std::vector<std::string> m_Messages;

private:
    static int Printf(LV2_Log_Handle handle, LV2_URID, const char* format, ...)
    {
        va_list arguments;
        va_start(arguments, format);
        const int n = Record(handle, format, arguments);
        va_end(arguments);
        return n;
    }
    static int Record(void* handle, const char* format, va_list arguments)
    {
        // A longer message is cut to 1023 characters, but the result is the full length, as with
        // printf: 2000 characters are recorded as 1023 and answered with 2000.
        char text[1024];
        const int n = std::vsnprintf(text, sizeof(text), format, arguments);
        static_cast<CLV2TestUI*>(handle)->m_Messages.emplace_back(text);
        return n;
    }

    const CLV2TestBundle& m_Bundle;
    CLV2TestInstance& m_Instance;
    bool m_RefuseResize;
    LV2UI_Resize m_Resize;
    LV2UI_Touch m_Touch;
    LV2_Log_Log m_Log;
    LV2UI_Handle m_Handle = nullptr;
    unsigned long m_Widget = 0;
    int (*m_Idle)(LV2UI_Handle) = nullptr;
    const LV2UI_Show_Interface* m_Show = nullptr;
};

} // namespace ZolvaTest
