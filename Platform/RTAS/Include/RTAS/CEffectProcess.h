#pragma once

#include "RTAS/CAOSInfo.h"
#include "RTAS/HostInterface.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

class CCustomView;
class CEffectType;
class CPluginControl;
class CProcessGroup;

// One plug-in instance: controls and their gestures, master bypass, chunks, auxiliary output stems, sample rate,
// editor view and page tables. A plug-in derives from CEffectProcessRTAS (and CEffectProcessMIDI for MIDI) and
// overrides the hooks below; the library owns the instance and deletes it through the group.
//
// The control, bypass and chunk calls may come from any thread; those made on the audio thread neither allocate
// nor block. Controls are added only during the instance set-up.
class CEffectProcess : public CEffectProcessInterface
{
public:
    CEffectProcess();
    ~CEffectProcess() override;

    CEffectProcess(const CEffectProcess&) = delete;
    CEffectProcess& operator=(const CEffectProcess&) = delete;

    // Hooks, in the library's order. Each default is the library's own behaviour.
    virtual int32_t GetChunkSize(OSType chunkID, int32_t* size);
    virtual int32_t GetChunk(OSType chunkID, SFicPlugInChunk* chunk);
    virtual int32_t SetChunk(OSType chunkID, SFicPlugInChunk* chunk);
    // Editor rectangle: the default answers the view's rectangle (kRTASErrNoView without one).
    virtual int32_t GetViewRect(Rect* rect);
    // Editor view: the default creates none.
    virtual CCustomView* CreateCustomPlugInView();
    // View-port change (null: the host closes the view). The default stores the port.
    virtual void SetViewPort(GrafPtr port);
    // Process initialisation: the default reads the effect type's main channel counts, runs SetUpInstance and
    // prepares the control bookkeeping.
    virtual int32_t ProcessInit();
    // Control page table of a kind: the default has none (kRTASErrUnimplemented).
    virtual int32_t GetControlPageTable(OSType kind, const int16_t** table);
    // Instance set-up, run by the default process initialisation: add controls, chunks, stems, MIDI.
    virtual void SetUpInstance();
    // Latency in samples: the default answers 0 samples.
    virtual int32_t GetLatency(int32_t* samples);
    // Block processing (audio thread): the default reports that the plug-in does not process.
    virtual void RenderAudio(float** inputs, float** outputs, int32_t sampleCount);
    // Sample-rate change: the default stores the rate.
    virtual void SetSampleRate(int32_t sampleRate);
    // Chunk comparison: the default compares the library's own chunk with the current control values and
    // answers "equal" for the other registered chunks.
    virtual int32_t CompareChunk(SFicPlugInChunk* chunk, int32_t* equal);
    // Host control change (any thread): the default stores the value, tells the host and counts the change.
    virtual int32_t UpdateControlValue(int32_t control, int32_t value);
    // A further library request with two arguments; the default answers 0.
    virtual int32_t HandleLibraryRequest(int32_t selector, int32_t argument);

    // Library calls for the plug-in.
    CProcessGroup* GetProcessGroup() const { return m_Group; }
    CEffectType* GetEffectType() const { return m_Type; }
    int32_t GetSampleRate() const { return m_SampleRate; }
    int32_t GetNumInputs() const { return m_NumInputs; }
    int32_t GetNumOutputs() const { return m_NumOutputs; }
    // The block size the host promises not to exceed; kRTASErrHostQueryFailed when the host does not say.
    int32_t GetMaximumBlockSize(int32_t* size) const;

    // Adds a control (the library owns it from then on) and answers its 1-based number.
    int32_t AddControl(CPluginControl* control);
    int32_t GetControlCount() const { return int32_t(m_Controls.size()); }
    CPluginControl* GetControl(int32_t control) const;
    void DefineMasterBypassControlIndex(int32_t control);
    bool IsBypassed() const { return m_Bypassed.load(); }
    void SetBypassed(bool bypassed);
    // A value from the plug-in's side; with a host present it is bracketed by a touch and a release, and the
    // host echoes it through UpdateControlValue.
    int32_t SetControlValue(int32_t control, int32_t value);
    // A value from the plug-in's side without a gesture and without echo.
    int32_t PostControlValue(int32_t control, int32_t value);
    // Gestures, counted per control: the host hears the first touch and the last release.
    int32_t TouchControl(int32_t control);
    int32_t ReleaseControl(int32_t control);
    void IncrementChangeCounter();

    // Registers a chunk the plug-in answers (identifier, name, the library value).
    int32_t AddChunk(OSType chunkID, const char* name, int32_t value);
    int32_t AddAOSInfo(const CAOSInfo& info);
    // The view the library created through CreateCustomPlugInView, or null.
    CCustomView* GetPlugInView() const { return m_View; }
    // Tells the host that the editor window's size changed.
    void SendPlugInWindowSizeChanged();

    // The library's own chunk: the control values.
    static constexpr OSType kControlsChunkID = RTASFourCC("Ctls");

    // Host side.
    int32_t HostInitialize(const SHostSetup& setup) override;
    int32_t HostSetSampleRate(int32_t sampleRate) override;
    int32_t HostGetLatency(int32_t* samples) override;
    int32_t HostGetChannels(int32_t* inputs, int32_t* outputs, int32_t* sideChainInput) override;
    int32_t HostRender(float** inputs, float** outputs, int32_t sampleCount) override;
    int32_t HostGetControlCount() override;
    int32_t HostGetControlInfo(int32_t control, SControlInfo* info) override;
    int32_t HostGetControlName(int32_t control, char* buffer, int32_t maxLength) override;
    int32_t HostGetControlValueText(int32_t control, int32_t value, char* buffer, int32_t maxLength) override;
    int32_t HostTextToControlValue(int32_t control, const char* text, int32_t* value) override;
    int32_t HostSetControlValue(int32_t control, int32_t value) override;
    int32_t HostGetMasterBypassControl() override;
    bool HostIsBypassed() override;
    int32_t HostGetChangeCounter() override;
    int32_t HostTakeNotifications(SHostNotification* out, int32_t maxCount) override;
    int32_t HostGetChunkCount() override;
    int32_t HostGetChunkInfo(int32_t index, OSType* identifier, char* name, int32_t maxLength) override;
    int32_t HostGetChunkSize(OSType identifier, int32_t* size) override;
    int32_t HostGetChunk(OSType identifier, SFicPlugInChunk* chunk) override;
    int32_t HostSetChunk(OSType identifier, SFicPlugInChunk* chunk) override;
    int32_t HostCompareChunk(SFicPlugInChunk* chunk, int32_t* equal) override;
    int32_t HostGetPageTable(OSType kind, const int16_t** table) override;
    int32_t HostGetAOSCount() override;
    int32_t HostGetAOSInfo(int32_t index, SAOSInfo* info) override;
    bool HostHasMIDI() override;
    int32_t HostQueueMIDIInput(const SMIDIBufferedRecord* records, int32_t count, int64_t blockStart) override;
    int32_t HostTakeMIDIOutput(SMIDIBufferedRecord* out, int32_t maxCount) override;
    void HostSetTransport(const STransportState& state) override;
    int32_t HostOpenView(GrafPtr port, Rect* rect) override;
    int32_t HostCloseView() override;
    int32_t HostForwardCall(int32_t selector, int32_t argument) override;

    // Library internals: the group binds each new instance to itself and its type; the MIDI part reads the
    // host's set-up and transport.
    void BindToGroup(CProcessGroup* group, CEffectType* type);
    const SHostSetup& GetHostSetup() const { return m_Setup; }
    const STransportState& GetTransportState() const { return m_Transport; }
    int64_t GetRenderPosition() const { return m_RenderPosition; }

    // The host input of the side chain (1-based, 0 none): the one after the main inputs when the effect type has
    // the side-chain gestalt (5).
    int32_t GetSideChainInput() const { return m_SideChainInput; }

    static constexpr int32_t kSideChainGestalt = 5;

private:
    struct SChunk
    {
        OSType m_ID;
        std::string m_Name;
        int32_t m_Value;
    };
    bool IsValidControl(int32_t control) const;
    void Notify(int32_t kind, int32_t control, int32_t value);
    const SChunk* FindChunk(OSType chunkID) const;
    int32_t ControlsChunkSize() const;

    CProcessGroup* m_Group = nullptr;
    CEffectType* m_Type = nullptr;
    SHostSetup m_Setup;
    bool m_Initialized = false;
    int32_t m_SampleRate = 44100;
    int32_t m_NumInputs = 0;
    int32_t m_NumOutputs = 0;
    int32_t m_SideChainInput = 0;
    std::vector<CPluginControl*> m_Controls;
    std::unique_ptr<std::atomic<int32_t>[]> m_TouchCounts; // one per control, made by the process initialisation
    int32_t m_MasterBypassControl = 0;
    std::atomic<bool> m_Bypassed{false};
    std::atomic<int32_t> m_ChangeCounter{0};
    std::vector<SChunk> m_Chunks;
    std::vector<CAOSInfo> m_AOSInfos;
    CCustomView* m_View = nullptr;
    GrafPtr m_Port = nullptr;
    STransportState m_Transport;
    int64_t m_RenderPosition = 0;

    // Notifications for the host: a fixed ring, written from any thread without allocation.
    static constexpr int32_t kNotificationCapacity = 4096;
    SHostNotification m_Notifications[kNotificationCapacity];
    std::atomic<int32_t> m_NotificationWrite{0};
    int32_t m_NotificationRead = 0;
};
