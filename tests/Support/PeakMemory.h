#pragma once

// The peak of resident memory that one piece of work takes, for tests that bound what hostile input may cost.
//
// A CPeakMemory made before the work resets the process's high-water mark of resident memory (Linux: "5" written
// to /proc/self/clear_refs) and notes the resident size at that moment; GetPeakMiB then answers how far the
// high-water mark rose above it. Where the mark cannot be reset (an older kernel, a restricted /proc), it answers
// the rise of the process's lifetime peak instead, which is 0 for work that stays below an earlier peak: such a
// measurement can pass a bound it should fail, never fail one it should pass. IsExact tells which one was taken.
// Not thread-safe: one meter at a time in a process, and nothing else should reset the mark meanwhile.

#include <sys/resource.h>

#include <cstdio>
#include <cstring>

namespace ZolvaTest {

class CPeakMemory
{
public:
    CPeakMemory() : m_Exact(ResetHighWaterMark()), m_BaseKiB(m_Exact ? ReadStatusKiB("VmRSS:") : LifetimePeakKiB()) {}

    // MiB of resident memory at the peak since construction, above the resident size at construction.
    long GetPeakMiB() const
    {
        const long peak = m_Exact ? ReadStatusKiB("VmHWM:") : LifetimePeakKiB();
        return peak > m_BaseKiB ? (peak - m_BaseKiB) / 1024 : 0;
    }

    bool IsExact() const { return m_Exact; }

private:
    static bool ResetHighWaterMark()
    {
        std::FILE* file = std::fopen("/proc/self/clear_refs", "w");
        if (!file)
            return false;
        const bool written = std::fputs("5", file) >= 0;
        return std::fclose(file) == 0 && written && ReadStatusKiB("VmHWM:") > 0;
    }

    // A "Name: <n> kB" line of /proc/self/status, or -1.
    static long ReadStatusKiB(const char* name)
    {
        std::FILE* file = std::fopen("/proc/self/status", "r");
        if (!file)
            return -1;
        char line[256];
        long value = -1;
        while (std::fgets(line, sizeof line, file))
            if (std::strncmp(line, name, std::strlen(name)) == 0 &&
                std::sscanf(line + std::strlen(name), "%ld", &value) == 1)
                break;
        std::fclose(file);
        return value;
    }

    static long LifetimePeakKiB()
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss;
    }

    bool m_Exact;
    long m_BaseKiB;
};

} // namespace ZolvaTest
