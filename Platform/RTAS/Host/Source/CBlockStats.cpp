/*
 * Totals the blocks rendered, their samples and the CPU time they took, and remembers the slowest
 * block. CInstance::RenderBlock reads ThreadNanoseconds before and after a render and hands the
 * difference to Add. Describe words the totals as one line of text.
 */
#include "RTASHost/CBlockStats.h"

#include <time.h>

#include <cstdio>

namespace RTASHost {

void CBlockStats::Add(int64_t position, int32_t samples, int64_t nanoseconds)
{
    if (nanoseconds < 0)
        nanoseconds = 0;
    // The first block is taken even at 0 ns, so that the position always belongs to a real block;
    // on a tie the earlier block stays.
    if (m_Blocks == 0 || nanoseconds > m_WorstNanoseconds)
    {
        m_WorstNanoseconds = nanoseconds;
        m_WorstPosition = position;
        m_WorstSamples = samples;
    }
    ++m_Blocks;
    m_Samples += samples > 0 ? samples : 0;
    m_Nanoseconds += nanoseconds;
}

void CBlockStats::Clear()
{
    *this = CBlockStats();
}

double CBlockStats::GetTimesRealTime(double sampleRate) const
{
    // The negated comparison also turns away a NaN rate. 48000 samples at 48000 Hz in 10 ms of CPU
    // time give 1.0 / 0.01 = 100.
    if (m_Nanoseconds <= 0 || !(sampleRate > 0.0))
        return 0.0;
    return (static_cast<double>(m_Samples) / sampleRate) / (static_cast<double>(m_Nanoseconds) * 1e-9);
}

std::string CBlockStats::Describe(double sampleRate) const
{
    const double audio = sampleRate > 0.0 ? static_cast<double>(m_Samples) / sampleRate : 0.0;
    const double worstDuration = sampleRate > 0.0 ? static_cast<double>(m_WorstSamples) / sampleRate : 0.0;
    // A block of 480 samples at 48000 Hz lasts 10 ms, so 1 ms of CPU time is 10 % of it.
    const double share =
        worstDuration > 0.0 ? 100.0 * static_cast<double>(m_WorstNanoseconds) * 1e-9 / worstDuration : 0.0;
    char line[320];
    std::snprintf(line, sizeof line,
                  "stats: %lld blocks, %.3f s of audio in %.6f s of CPU time (%.1fx real time); largest block %.3f ms "
                  "at sample %lld (%d samples, %.2f %% of its duration)",
                  static_cast<long long>(m_Blocks), audio, static_cast<double>(m_Nanoseconds) * 1e-9,
                  GetTimesRealTime(sampleRate), static_cast<double>(m_WorstNanoseconds) * 1e-6,
                  static_cast<long long>(m_WorstPosition), static_cast<int>(m_WorstSamples), share);
    return line;
}

int64_t CBlockStats::ThreadNanoseconds()
{
    // This clock runs only while the calling thread does, so both readings of a pair must come
    // from the same thread.
    timespec now{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) != 0)
        return 0;
    return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

} // namespace RTASHost
