#pragma once

#include "RTASHost/CInstance.h"
#include "RTASHost/CReplacingFile.h"

#include <sndfile.h>

#include <cstdint>
#include <string>
#include <vector>

// Runs a WAV file through an instance block by block and writes the output as a 32-bit float WAV, holding only a
// block of each at a time, so that memory does not grow with the file's length. The output goes to a temporary
// file beside its target, opened before any processing (so that an unwritable target is found first) and renamed
// over the target only when complete: a failure leaves no partial file. Main thread only.
//
// Compensated, the output drops the plug-in's latency from its start and runs for the input's length plus the
// plug-in's tail: the host feeds silence after the input until the output has been quieter than kSilence for a
// whole quiet window (the latency, and at least a block), at most kMaximumTailSeconds, and writes the tail up to
// its last sound. Uncompensated, the output is as long as the input.
class CStreamProcessor
{
public:
    // A control change at a time of the input; applied before the block that holds that sample.
    struct SAutomation
    {
        double m_Seconds;
        int32_t m_Control;
        int32_t m_Value;
    };

    struct SResult
    {
        int64_t m_InputFrames = 0;
        int64_t m_OutputFrames = 0;
        int64_t m_TailFrames = 0;
        bool m_TailCut = false;
        float m_Peak = 0.0f;     // the largest magnitude (NaN has none)
        int64_t m_NonFinite = 0; // samples written that are NaN or infinite
        // Samples of the input handed to the instance that are NaN or infinite, and the first one's frame and
        // channel (from 0; -1 without any).
        int64_t m_InputNonFinite = 0;
        int64_t m_FirstInputNonFiniteFrame = -1;
        int m_FirstInputNonFiniteChannel = -1;
    };

    static constexpr float kSilence = 1e-7f; // -140 dBFS
    static constexpr int kMaximumTailSeconds = 10;

    CStreamProcessor();
    ~CStreamProcessor();

    CStreamProcessor(const CStreamProcessor&) = delete;
    CStreamProcessor& operator=(const CStreamProcessor&) = delete;

    // The sample of a rate that holds a time (a hair of rounding allowed, so that 0.01 s at 48 kHz is sample
    // 480); times beyond any file come after its end.
    static int64_t SampleAt(double seconds, int rate);

    // Opens the input and reads its format; then the output's temporary file. An input shorter than its header
    // announces (a RIFF, RIFX or AIFF file cut short), or whose sample data chunk claims more than the file holds,
    // is taken as far as it goes, with a warning that says so and how much is read.
    bool OpenInput(const std::string& path);
    bool OpenOutput(const std::string& path);
    int GetInputChannels() const { return m_InputInfo.channels; }
    int GetInputRate() const { return m_InputInfo.samplerate; }
    int64_t GetInputFrames() const { return m_InputInfo.frames; }

    // Processes the whole input in blocks of blockSize at the instance's rate, with the automation (any order),
    // and on success replaces the output's target. Messages go to stderr.
    bool Run(RTASHost::CInstance& instance, int32_t blockSize, bool compensate,
             const std::vector<SAutomation>& automation, SResult* result);

private:
    bool Fail(const std::string& message);
    // Why the last call on a sound file (null: the last opening) failed, in the system's own words when the system
    // refused it.
    static std::string Reason(SNDFILE* file);
    // "cannot write <output>: <why>".
    std::string WriteFailure(SNDFILE* output) const;
    void Close();
    // Bytes the input lacks, with the frames and seconds they hold when its encoding has a fixed sample size.
    std::string DescribeMissing(int64_t bytes) const;
    // How much of the input is read.
    std::string DescribeHeld() const;

    std::string m_InputPath;
    SF_INFO m_InputInfo{};
    SNDFILE* m_Input = nullptr;
    RTASHost::CReplacingFile m_Output;
};
