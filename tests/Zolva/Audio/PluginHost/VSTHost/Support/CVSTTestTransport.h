/*
 * Answers each transport query from its own field, so a test shapes the transport by plain
 * assignment. The fields are independent and nothing is derived: setting samples to 44100 leaves
 * seconds and quarters at 0. A test that needs a consistent position must set each related field
 * itself.
 */
#pragma once

#include <cstdint>

#include "Zolva/Audio/DSP/ITransportInfo.h"

namespace ZolvaTest {

// A transport whose answers are public fields.
class CVSTTestTransport : public Zolva::Audio::DSP::ITransportInfo
{
public:
    double GetTempo() const override { return tempo; }
    int GetTimeSignatureNumerator() const override { return numerator; }
    int GetTimeSignatureDenominator() const override { return denominator; }
    bool IsPlaying() const override { return playing; }
    bool IsLooping() const override { return looping; }
    bool IsRecording() const override { return recording; }
    std::int64_t GetPositionInSamples() const override { return samples; }
    double GetPositionInSeconds() const override { return seconds; }
    double GetPositionInQuarterNotes() const override { return quarters; }
    double GetBarStartInQuarterNotes() const override { return barStart; }
    double GetLoopStartInQuarterNotes() const override { return loopStart; }
    double GetLoopEndInQuarterNotes() const override { return loopEnd; }
    int GetSMPTEFrameRate() const override { return smpteRate; }
    double GetSMPTEOffset() const override { return smpteOffset; }

    // By default the transport is stopped at position zero with an empty loop range.
    double tempo = 120.0;
    // Numerator and denominator differ by default, so a mix-up of the two shows in a test.
    int numerator = 3;
    int denominator = 4;
    bool playing = false;
    bool looping = false;
    bool recording = false;
    std::int64_t samples = 0;
    double seconds = 0.0;
    double quarters = 0.0;
    double barStart = 0.0;
    double loopStart = 0.0;
    double loopEnd = 0.0;
    int smpteRate = 0;
    double smpteOffset = 0.0;
};

} // namespace ZolvaTest
