#pragma once

#include "Zolva/Audio/DSP/ITransportInfo.h"

class CEffectMIDITransport;

namespace ZolvaExt {
namespace RTASPlugin {

// The host's transport as the filter sees it during one block, answered through the instance's transport
// accessor (none without MIDI: every answer is then 0, 0.0 or false, as when a host query fails). The loop and
// the bar start need several host queries: each is asked at most once and kept for the block. Built on the stack
// of the block path. Audio thread; no allocation, no lock.
class CRTASTransportInfo : public Zolva::Audio::DSP::ITransportInfo
{
public:
    CRTASTransportInfo(const CEffectMIDITransport* transport, double sampleRate);
    ~CRTASTransportInfo() override;

    double GetTempo() const override;
    int GetTimeSignatureNumerator() const override;
    int GetTimeSignatureDenominator() const override;
    bool IsPlaying() const override;
    bool IsLooping() const override;
    bool IsRecording() const override;
    // The playing position while the transport runs, else the stopped position.
    std::int64_t GetPositionInSamples() const override;
    double GetPositionInSeconds() const override;
    double GetPositionInQuarterNotes() const override;
    // The start of the current bar; its beats are counted in units of the meter's denominator.
    double GetBarStartInQuarterNotes() const override;
    double GetLoopStartInQuarterNotes() const override;
    double GetLoopEndInQuarterNotes() const override;
    int GetSMPTEFrameRate() const override;
    double GetSMPTEOffset() const override;

private:
    void FetchLoop() const;
    void FetchBar() const;

    const CEffectMIDITransport* m_pTransport;
    mutable bool m_LoopFetched;
    mutable bool m_LoopValid;
    mutable bool m_BarFetched;
    mutable bool m_BarValid;
    mutable bool m_Looping;
    mutable double m_BarStart;
    mutable double m_LoopStart;
    mutable double m_LoopEnd;
    int m_TimeCodeFrameRate;
    double m_TimeCodeOffset;
    double m_SampleRate;
    double m_TicksPerQuarterNote;
};

} // namespace RTASPlugin
} // namespace ZolvaExt
