#pragma once

#include <cstdint>
#include <string>

namespace RTASHost {

// The cost of a run's block calls: how many there were, the samples and the CPU time they took in all, and the
// single most expensive block with its position, so that a user sees what a setting costs and what a host's audio
// thread feels at worst. CInstance::RenderBlock adds one entry per render call while a CBlockStats is attached;
// Add allocates nothing and may run on the audio thread. Not synchronised: one thread adds, and the owner reads
// after the run.
class CBlockStats
{
public:
    // One block of `samples` samples starting at sample `position` of the run, which took `nanoseconds` of CPU
    // time. Negative times count as 0.
    void Add(int64_t position, int32_t samples, int64_t nanoseconds);
    void Clear();

    int64_t GetBlocks() const { return m_Blocks; }
    int64_t GetSamples() const { return m_Samples; }
    int64_t GetNanoseconds() const { return m_Nanoseconds; }
    // The most expensive block: its CPU time, its first sample and its length (all 0 before the first block).
    int64_t GetWorstNanoseconds() const { return m_WorstNanoseconds; }
    int64_t GetWorstPosition() const { return m_WorstPosition; }
    int32_t GetWorstSamples() const { return m_WorstSamples; }
    // Seconds of audio processed per second of CPU time at the sample rate; 0 without time or sample rate.
    double GetTimesRealTime(double sampleRate) const;
    // One line: "stats: <blocks> blocks, <seconds> s of audio in <seconds> s of CPU time (<x>x real time);
    // largest block <ms> ms at sample <position> (<samples> samples, <share> % of its duration)".
    std::string Describe(double sampleRate) const;

    // The CPU time the calling thread has used so far, in nanoseconds (its thread clock).
    static int64_t ThreadNanoseconds();

private:
    int64_t m_Blocks = 0;
    int64_t m_Samples = 0;
    int64_t m_Nanoseconds = 0;
    int64_t m_WorstNanoseconds = 0;
    int64_t m_WorstPosition = 0;
    int32_t m_WorstSamples = 0;
};

} // namespace RTASHost
