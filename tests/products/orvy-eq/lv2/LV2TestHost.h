#pragma once

// A small LV2 host on lilv for the tests of the equaliser's LV2 bundles: one world holding the three bundles of the
// build (found through ORVY_EQ_LV2_DIR), a URID map, a log that keeps its messages, and instances whose ports the
// test sets and whose audio it runs block by block. Main thread only, like lilv.

#include <lilv/lilv.h>
#include <lv2/log/log.h>
#include <lv2/options/options.h>
#include <lv2/urid/urid.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace OrvyEQLV2Tests {

// The host side every instance shares: the world with the bundles loaded, the URID map and unmap.
class CLV2World
{
public:
    // The process's one world, with the three bundles of the build (or of the folder given first).
    static CLV2World& Get();

    LilvWorld* GetWorld() const { return m_pWorld; }
    LV2_URID_Map* GetMap() { return &m_Map; }
    LV2_URID_Unmap* GetUnmap() { return &m_Unmap; }
    LV2_URID Map(const char* uri);
    // The plug-in of an edition ("dual", "stereo", "mono"); null when it is not there.
    const LilvPlugin* GetPlugin(const std::string& edition) const;
    static std::string PluginURI(const std::string& edition);
    static std::string BundleFolder(const std::string& edition);

private:
    CLV2World();

    static LV2_URID MapURI(LV2_URID_Map_Handle handle, const char* uri);
    static const char* UnmapURID(LV2_URID_Unmap_Handle handle, LV2_URID urid);

    LilvWorld* m_pWorld;
    std::mutex m_Lock;
    std::vector<std::unique_ptr<std::string>> m_URIs;
    LV2_URID_Map m_Map;
    LV2_URID_Unmap m_Unmap;
};

// A log:log feature that keeps every message.
class CLV2MessageLog
{
public:
    CLV2MessageLog();
    const LV2_Log_Log* GetFeatureData() const { return &m_Log; }
    const std::vector<std::string>& GetMessages() const { return m_Messages; }
    std::string Joined() const;

private:
    static int Printf(LV2_Log_Handle handle, LV2_URID type, const char* format, ...);
    static int VPrintf(LV2_Log_Handle handle, LV2_URID type, const char* format, va_list arguments);

    LV2_Log_Log m_Log;
    std::vector<std::string> m_Messages;
};

// What an instance is made with.
struct SInstanceSetup
{
    double sampleRate = 48000.0;
    // The block lengths announced in options:options (bufsz:maxBlockLength and nominalBlockLength); 0: none.
    int maxBlockLength = 4096;
    bool withMap = true;
    bool withLog = true;
};

// One instance of an edition's plug-in with its control ports connected to values of its own and its audio ports to
// the buffers the test gives per call.
class CLV2Instance
{
public:
    CLV2Instance(const std::string& edition, const SInstanceSetup& setup = SInstanceSetup());
    ~CLV2Instance();

    CLV2Instance(const CLV2Instance&) = delete;
    CLV2Instance& operator=(const CLV2Instance&) = delete;

    bool IsValid() const { return m_pInstance != nullptr; }
    const LilvPlugin* GetPlugin() const { return m_pPlugin; }
    LilvInstance* GetInstance() const { return m_pInstance; }
    const CLV2MessageLog& GetLog() const { return m_Log; }
    int GetChannels() const { return m_Channels; }

    // The index of the port named so (lv2:name) or with that symbol; -1 when there is none.
    int FindPort(const std::string& nameOrSymbol) const;
    void SetControl(int port, float value) { m_Controls[size_t(port)] = value; }
    void SetControl(const std::string& nameOrSymbol, float value);
    float GetControl(int port) const { return m_Controls[size_t(port)]; }
    float& GetControlRef(int port) { return m_Controls[size_t(port)]; }
    // The enabled port (lv2:enabled) and the latency port (lv2:latency); -1 when there is none.
    int GetEnabledPort() const { return m_EnabledPort; }
    int GetLatencyPort() const { return m_LatencyPort; }
    // Connects a control port to memory of the test's own (null: unconnected).
    void ConnectControl(int port, float* data);

    // One block: the audio ports connected to the channels' buffers (a null output is left unconnected), then run.
    void Run(const std::vector<const float*>& inputs, const std::vector<float*>& outputs, uint32_t sampleCount);
    // The whole signal in blocks of the lengths given in turn (cycled); before the block that starts at or after
    // `at` (a whole number of blocks in), `change` runs once.
    void Process(const std::vector<std::vector<float>>& inputs, std::vector<std::vector<float>>& outputs,
                 const std::vector<int>& blocks, size_t at = size_t(-1), const std::function<void()>& change = {});

private:
    const LilvPlugin* m_pPlugin;
    LilvInstance* m_pInstance;
    CLV2MessageLog m_Log;
    int m_Channels;
    int m_EnabledPort;
    int m_LatencyPort;
    std::vector<float> m_Controls;
    std::vector<int> m_AudioInputs;
    std::vector<int> m_AudioOutputs;
    int32_t m_MaxBlock;
    int32_t m_NominalBlock;
    std::vector<LV2_Options_Option> m_Options;
};

// The largest difference between two signals of the same length; NaN positions must match (a NaN against a number
// counts as infinite).
double LargestDifference(const std::vector<std::vector<float>>& a, const std::vector<std::vector<float>>& b);

// A test signal: 0.05 s of silence, then an impulse, then seeded noise at about -12 dBFS with a slow sine on top,
// differing per channel.
std::vector<std::vector<float>> MakeSignal(int channels, double sampleRate, double seconds);

} // namespace OrvyEQLV2Tests
