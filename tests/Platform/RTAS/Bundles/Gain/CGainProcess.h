#pragma once

#include "RTAS/RTASPlugIn.h"

#include <atomic>

namespace RTASTestPlugIn {

// The test plug-in's instance: output = input delayed by kLatency samples, times the gain (control 2) unless
// bypassed (control 1, the master bypass), plus the side chain when connected. MIDI input is echoed to the
// output node; controller 7 sets the gain as a gesture; the tempo is asked once per block. The state chunk
// "gnst" holds the text "gain=<value>".
class CGainProcess : public CEffectProcessMIDI, public CEffectProcessRTAS
{
public:
    static constexpr int32_t kLatency = 2;
    static constexpr OSType kStateChunk = RTASFourCC("gnst");

    CGainProcess();
    ~CGainProcess() override;

    int32_t GetChunkSize(OSType chunkID, int32_t* size) override;
    int32_t GetChunk(OSType chunkID, SFicPlugInChunk* chunk) override;
    int32_t SetChunk(OSType chunkID, SFicPlugInChunk* chunk) override;
    int32_t GetViewRect(Rect* rect) override;
    CCustomView* CreateCustomPlugInView() override;
    int32_t GetControlPageTable(OSType kind, const int16_t** table) override;
    void SetUpInstance() override;
    int32_t GetLatency(int32_t* samples) override;
    void RenderAudio(float** inputs, float** outputs, int32_t sampleCount) override;
    int32_t CompareChunk(SFicPlugInChunk* chunk, int32_t* equal) override;
    int32_t UpdateControlValue(int32_t control, int32_t value) override;
    // Selector 1 touches the control in the argument, 2 releases it; others go to the library.
    int32_t HandleLibraryRequest(int32_t selector, int32_t argument) override;

private:
    int32_t StateText(char* text, int32_t size) const;
    void HandleMIDI(int32_t sampleCount);

    std::atomic<double> m_Gain{1.0};
    float m_Delay[8][kLatency] = {};
    CEffectMIDIOtherBufferedNode* m_Input = nullptr;
    CEffectMIDIRTASBufferedOutputNode* m_Output = nullptr;
    CEffectMIDITransport* m_Transport = nullptr;
    bool m_MIDI = false;
    SMIDIBufferedRecord m_Records[8192];
};

} // namespace RTASTestPlugIn
