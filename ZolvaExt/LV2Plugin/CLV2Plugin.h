#pragma once

#include "ZolvaExt/LV2Plugin/CLV2Log.h"
#include "ZolvaExt/LV2Plugin/CLV2ParamsAdapter.h"
#include "ZolvaExt/LV2Plugin/CLV2PortLayout.h"

#include "Zolva/Audio/DSP/Streams/CAudioStream.h"
#include "Zolva/Audio/Plugin/IHostOutputTarget.h"
#include "Zolva/Audio/Plugin/IHostSilenceTest.h"
#include "Zolva/Audio/Plugin/Internals/CAudioPluginInternals.h"
#include "Zolva/Core/Core/Commands/TCommand.h"

#include <lv2/core/lv2.h>
#include <lv2/state/state.h>
#include <lv2/urid/urid.h>

#include <memory>
#include <vector>

namespace ZolvaExt {
namespace LV2Plugin {

class ILV2ControlListener;

// One plug-in instance as an LV2 host sees it; the LV2_Handle of the instance points to it. It owns the instance
// internals (filter, editor, data model, presets) and translates between them and the host: ports to the host
// parameters (CLV2ParamAdapter: a port change is a host control change), the enabled port to the host's bypass,
// the host's block to one ProcessBlock, the state interface to the core's state record (CStateRecord), and answers
// the latency and the output parameters on its output ports. It holds no logic of its own.
//
// Threads: Create, Activate, Deactivate, the state interface, the description and destruction on the host's main
// thread (the LV2 instantiation and discovery classes); Run on the audio thread, where it allocates nothing and
// takes no lock beyond what the core's block path takes (the DSP lock, which the equaliser never needs, and
// try-locks). The getters for the UI are for the main thread.
class CLV2Plugin : public Zolva::Audio::Plugin::IHostOutputTarget, public Zolva::Audio::Plugin::IHostSilenceTest
{
public:
    // A new instance for the host's rate and features, or null with a message on the host's log (standard error
    // without one): a rate the core refuses, a missing urid:map. bundlePath may be null.
    static CLV2Plugin* Create(double sampleRate, const char* bundlePath, const LV2_Feature* const* features);
    ~CLV2Plugin() override;

    CLV2Plugin(const CLV2Plugin&) = delete;
    CLV2Plugin& operator=(const CLV2Plugin&) = delete;

    // The host's port buffer (null: unconnected). Any port index; one out of range is ignored.
    void ConnectPort(uint32_t port, void* data);
    // Resets the filter when the instance is activated again after a deactivation.
    void Activate();
    void Deactivate();
    // One host block (audio thread): the ports read, the block run by the core in one call (pieces of the
    // announced maximum, or of the core's size when none was announced), the latency and outputs written.
    void Run(uint32_t sampleCount);

    // The state interface: the record as one property (atom:String, plain and portable).
    LV2_State_Status SaveState(LV2_State_Store_Function store, LV2_State_Handle handle, uint32_t flags);
    // Refuses a property of another type, without a NUL, or that the core refuses, with a message, and leaves the
    // instance as it was; a state without the property changes nothing. The port values seen so far stay seen, so
    // that only the host's later port changes go over the restored values.
    LV2_State_Status RestoreState(LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle, uint32_t flags);

    // For the UI (host main thread): the instance internals (as the RTAS view uses them to open the editor), the
    // port of input parameter i (the enabled port for parameter 0; -1 out of range), the enabled and latency ports,
    // the sample rate, the parameter adapters and the listener that hears the plug-in's own parameter changes.
    Zolva::Audio::Plugin::CAudioPluginInternals& GetInternals() { return m_Internals; }
    int GetParameterPort(int parameter) const;
    uint32_t GetEnabledPort() const { return m_pLayout->GetEnabledPort(); }
    uint32_t GetLatencyPort() const { return m_pLayout->GetLatencyPort(); }
    double GetSampleRate() const { return m_SampleRate; }
    CLV2ParamsAdapter& GetInputAdapters() { return m_InputAdapters; }
    const CLV2PortLayout& GetPortLayout() const { return *m_pLayout; }
    LV2_URID_Map* GetURIDMap() const { return m_pMap; }
    // Not owned; null to stop listening.
    void SetControlListener(ILV2ControlListener* listener);

    // The description (Turtle writer): the current value of a control input port as the port carries it.
    double GetControlValue(uint32_t port) const;
    const CLV2Log& GetLog() const { return m_Log; }

    // IHostOutputTarget and IHostSilenceTest (audio thread).
    void SetOutputValue(int index, double value, bool automated) override;
    bool IsInputSilent(const Zolva::Audio::DSP::CProcessBlock& block, int offset) const override;

    // The key of the state property.
    static const char* const kStateKeySuffix;

private:
    CLV2Plugin(double sampleRate, LV2_URID_Map* map, const CLV2Log& log, int maxBlockLength);
    // The audio initialisation for the rate; false when the core refuses it.
    bool InitAudio();
    void OnInputObjectsChanged() {}
    // The host's port values that changed since the last block, to the parameters (audio thread).
    void ReadControlPorts();
    // The host's bypass: input parameter 0 ("Bypass"), which the enabled port, the editor and a state set, is on.
    bool IsBypassed() const;
    // The values in the control input ports count as read (main thread, between blocks).
    void MarkPortValuesSeen();
    // The samples from offset of the host block, from the host's buffers or from the copies of the inputs.
    void ProcessChunk(uint32_t offset, uint32_t sampleCount, bool fromCopies);

    Zolva::Audio::Plugin::CAudioPluginInternals m_Internals;
    double m_SampleRate;
    LV2_URID_Map* m_pMap;
    CLV2Log m_Log;
    int m_MaxBlockLength;
    int m_ConfigurationIndex;
    int m_Channels;
    LV2_URID m_AtomString;
    CLV2ParamsAdapter m_InputAdapters;
    CLV2ParamsAdapter m_OutputAdapters;
    std::unique_ptr<CLV2PortLayout> m_pLayout;
    // Host buffers, by port index.
    std::vector<void*> m_Ports;
    // The last value read from each control input port (NaN before the first), so that only the host's changes
    // reach the parameters.
    std::vector<float> m_LastPortValues;
    bool m_Activated;
    bool m_Deactivated;
    Zolva::Audio::DSP::CAudioStream* m_pInputStreams;
    int m_InputStreamsCount;
    Zolva::Audio::DSP::CAudioStream* m_pOutputStreams;
    int m_OutputStreamsCount;
    // Copies of the inputs when the host gives an input and an output the same memory, and the inputs of the block
    // being run (host buffers or copies) that the silence test reads.
    std::vector<std::vector<float>> m_InputCopies;
    std::vector<const float*> m_BlockInputs;
    float m_ZeroSample;
    float m_DummySample;
    Zolva::Core::TCommand<CLV2Plugin>* m_pInputChangeListener;
};

} // namespace LV2Plugin
} // namespace ZolvaExt
