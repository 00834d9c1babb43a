/*
 * Answers transport queries from public fields that a test writes directly, while seconds, SMPTE
 * frame rate and SMPTE offset are fixed at zero. Nothing advances by itself and no field is
 * derived from another: changing m_Samples leaves m_QuarterNotes and m_BarStart as they were, so a
 * test that needs a consistent position must set each of them.
 */
#pragma once

#include <cstdint>

#include "Zolva/Audio/DSP/ITransportInfo.h"

namespace ZolvaTest {

// A transport whose answers the test sets.
class CVST3TestTransport : public Zolva::Audio::DSP::ITransportInfo
{
public:
    double GetTempo() const override { return m_Tempo; }
    int GetTimeSignatureNumerator() const override { return m_Numerator; }
    int GetTimeSignatureDenominator() const override { return m_Denominator; }
    bool IsPlaying() const override { return m_Playing; }
    bool IsLooping() const override { return m_Looping; }
    bool IsRecording() const override { return m_Recording; }
    std::int64_t GetPositionInSamples() const override { return m_Samples; }
    double GetPositionInSeconds() const override { return 0.0; }
    double GetPositionInQuarterNotes() const override { return m_QuarterNotes; }
    double GetBarStartInQuarterNotes() const override { return m_BarStart; }
    double GetLoopStartInQuarterNotes() const override { return m_LoopStart; }
    double GetLoopEndInQuarterNotes() const override { return m_LoopEnd; }
    int GetSMPTEFrameRate() const override { return 0; }
    double GetSMPTEOffset() const override { return 0.0; }

    // Untouched, the object describes a stopped transport at position zero, tempo 120, in 4/4.
    double m_Tempo = 120.0;
    int m_Numerator = 4;
    int m_Denominator = 4;
    bool m_Playing = false;
    bool m_Looping = false;
    bool m_Recording = false;
    std::int64_t m_Samples = 0;
    double m_QuarterNotes = 0.0;
    double m_BarStart = 0.0;
    double m_LoopStart = 0.0;
    double m_LoopEnd = 0.0;
};

} // namespace ZolvaTest
