#pragma once

#include <stdint.h>
#include <time.h>

namespace Zolva {
namespace System {

// A stopwatch on the platform's monotonic high-resolution tick counter (never the time of day, so changes of the
// clock do not disturb it). One tick lasts numerator / denominator nanoseconds. Not synchronised: one thread
// uses a watch at a time (or the users guard it with their lock). Never blocks or allocates.
class CPreciseCPUWatch
{
public:
    CPreciseCPUWatch() : m_Start(0), m_Stop(0), m_Running(false), m_Numerator(1), m_Denominator(1)
    {
        ReadTimeBase(m_Numerator, m_Denominator);
    }
    virtual ~CPreciseCPUWatch() {}

    // Starts timing from now.
    void Start()
    {
        m_Running = true;
        m_Start = GetCurrentTicks();
    }
    // Stops timing; the elapsed time then stays at the time from Start to now.
    void Stop()
    {
        m_Stop = GetCurrentTicks();
        m_Running = false;
    }
    // Stops with an elapsed time of 0 until the next Start.
    void Rearm()
    {
        m_Start = m_Stop = GetCurrentTicks();
        m_Running = false;
    }
    bool IsRunning() const { return m_Running; }

    // Ticks from Start to now while running, else from Start to Stop.
    uint64_t GetElapsedTicks() const { return (m_Running ? GetCurrentTicks() : m_Stop) - m_Start; }
    double GetElapsedMilliseconds() const { return TicksToMilliseconds(GetElapsedTicks()); }

    double TicksToMilliseconds(uint64_t ticks) const
    {
        return static_cast<double>(ticks) * m_Numerator / (static_cast<double>(m_Denominator) * 1000000.0);
    }
    // Truncated toward zero; negative durations (and NaN) give 0 ticks, durations beyond the counter's range the
    // largest count.
    uint64_t MillisecondsToTicks(double milliseconds) const
    {
        const double ticks = milliseconds * 1000000.0 * m_Denominator / m_Numerator;
        if (!(ticks > 0.0))
            return 0;
        if (ticks >= 18446744073709551615.0)
            return UINT64_MAX;
        return static_cast<uint64_t>(ticks);
    }

    // The current value of the tick counter. Any thread.
    static uint64_t GetCurrentTicks()
    {
        timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        return static_cast<uint64_t>(now.tv_sec) * 1000000000u + static_cast<uint64_t>(now.tv_nsec);
    }
    // The current value of the counter in nanoseconds. Any thread.
    static uint64_t GetCurrentNanoseconds()
    {
        uint32_t numerator = 1;
        uint32_t denominator = 1;
        ReadTimeBase(numerator, denominator);
        return GetCurrentTicks() * numerator / denominator;
    }

private:
    // The counter counts nanoseconds: one tick is 1 / 1 ns.
    static void ReadTimeBase(uint32_t& numerator, uint32_t& denominator)
    {
        numerator = 1;
        denominator = 1;
    }

    uint64_t m_Start;
    uint64_t m_Stop;
    bool m_Running;
    uint32_t m_Numerator;
    uint32_t m_Denominator;
};

} // namespace System
} // namespace Zolva
