#pragma once

// What the tests of the hosted processors' bypass share: a run of blocks whose samples are numbered along the run
// (a bypassed block then shows by how many samples its output lags the input), and the checks that a latency the
// hosted plug-in changes while it runs is followed by the bypass delay without allocating.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Support/AllocationCounter.h"
#include "Zolva/Audio/PluginHost/Processing/BypassDelay.h"
#include "Zolva/Audio/DSP/CProcessBlock.h"
#include "Zolva/Audio/DSP/Streams/CAudioStreams.h"
#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"

namespace ZolvaTest {

// A hosted processor under test, over a plug-in whose latency (in samples) the test sets.
class IBypassedPlugin
{
public:
    virtual ~IBypassedPlugin() = default;
    // Creates the plug-in with this latency and sets its processor up for stereo blocks of `frames` samples.
    virtual void Start(int latency, int frames) = 0;
    // The plug-in's latency from now on, as the plug-in itself changes it while it runs.
    virtual void SetLatency(int latency) = 0;
    // The processor set up again as in Start, the plug-in kept.
    virtual void InitAgain() = 0;
    virtual void SetBypass(bool bypassed) = 0;
    virtual void Process(const Zolva::Audio::DSP::CProcessBlock& block) = 0;
    virtual int GetLatency() = 0;
    // The plug-in and its processor gone.
    virtual void Stop() = 0;
};

// A stereo run of blocks of `frames` samples: sample n of the run on channel c is never 0 and distinct over 100000
// samples.
class CBypassDelayRun
{
public:
    CBypassDelayRun(IBypassedPlugin& plugin, int frames)
        : m_Plugin(plugin), m_Inputs(2, frames), m_Outputs(2, frames), m_Start(0)
    {
        m_Block.inputs = &m_Inputs;
        m_Block.outputs = &m_Outputs;
        m_Block.samplesCount = frames;
    }

    static float Sample(int channel, int n) { return float((channel + 1) * 100000 + n + 1); }

    // Processes the next block of the run.
    void ProcessBlock()
    {
        for (int c = 0; c < 2; ++c)
            for (int k = 0; k < m_Block.samplesCount; ++k)
                m_Inputs.GetStream(c).m_Buffer[k] = Sample(c, m_Start + k);
        m_Plugin.Process(m_Block);
        m_Start += m_Block.samplesCount;
    }
    // The last block's outputs (every `step`th sample) are its run's inputs `delay` samples back.
    void ExpectDelayedBy(int delay, int step = 1)
    {
        const int first = m_Start - m_Block.samplesCount;
        for (int c = 0; c < 2; ++c)
            for (int k = 0; k < m_Block.samplesCount; k += step)
                EXPECT_EQ(Sample(c, first + k - delay), m_Outputs.GetStream(c).m_Buffer[k])
                    << "channel " << c << ", sample " << k;
    }

private:
    IBypassedPlugin& m_Plugin;
    Zolva::Audio::DSP::CAudioStreams m_Inputs;
    Zolva::Audio::DSP::CAudioStreams m_Outputs;
    Zolva::Audio::DSP::CProcessBlock m_Block;
    int m_Start;
};

// A latency change of the plug-in between blocks of 8 samples.
struct SBypassLatencyChange
{
    const char* m_Name;
    int m_LatencyAtInit;
    int m_BlocksBefore;
    int m_NewLatency;
    // The block in which the new latency is read is already bypassed; otherwise the block after it is.
    bool m_BypassedWhenChanged;
};

inline const SBypassLatencyChange kBypassLatencyChanges[] = {
    {"0 to 1, bypassed as it changes", 0, 2, 1, true},
    {"0 to 1, bypassed a block later", 0, 2, 1, false},
    {"0 to 5, bypassed as it changes", 0, 1, 5, true},
    {"0 to 12, longer than a block", 0, 3, 12, true},
    {"2 to 6, a longer latency", 2, 2, 6, true},
    {"3 to 1, a shorter latency", 3, 2, 1, true},
    {"3 to 0, no latency", 3, 2, 0, true},
};

// After each change the bypassed output is the input delayed by the new latency, from the history kept while the
// plug-in ran, and the blocks from the change on allocate nothing.
inline void ExpectBypassFollowsLatencyChangesWithoutAllocating(IBypassedPlugin& plugin)
{
    const int frames = 8;
    for (const SBypassLatencyChange& c : kBypassLatencyChanges)
    {
        SCOPED_TRACE(c.m_Name);
        plugin.Start(c.m_LatencyAtInit, frames);
        CBypassDelayRun run(plugin, frames);
        for (int b = 0; b < c.m_BlocksBefore; ++b)
            run.ProcessBlock();

        plugin.SetLatency(c.m_NewLatency);
        int allocations = -1;
        {
            CAllocationCounter counter;
            if (!c.m_BypassedWhenChanged)
                run.ProcessBlock();
            plugin.SetBypass(true);
            run.ProcessBlock();
            allocations = counter.GetCount();
        }
        EXPECT_EQ(0, allocations);
        EXPECT_EQ(c.m_NewLatency, plugin.GetLatency());
        run.ExpectDelayedBy(c.m_NewLatency);
        plugin.Stop();
    }
}

// The bypass history holds 8192 samples at least: a latency that grows beyond it while the plug-in runs is held to
// it without allocating, and the next set-up sizes the history for the latency.
inline void ExpectLatencyBeyondTheBypassHistoryHeldUntilTheNextInit(IBypassedPlugin& plugin)
{
    const int frames = 512;
    plugin.Start(0, frames);
    CBypassDelayRun run(plugin, frames);
    for (int b = 0; b < 18; ++b)
        run.ProcessBlock();
    plugin.SetLatency(9000);
    plugin.SetBypass(true);
    int allocations = -1;
    {
        CAllocationCounter counter;
        run.ProcessBlock();
        allocations = counter.GetCount();
    }
    EXPECT_EQ(0, allocations);
    run.ExpectDelayedBy(8192, 31);

    plugin.InitAgain();
    plugin.SetBypass(false);
    for (int b = 0; b < 18; ++b)
        run.ProcessBlock();
    plugin.SetBypass(true);
    run.ProcessBlock();
    run.ExpectDelayedBy(9000, 31);
    plugin.Stop();
}

// A plug-in announcing a latency far beyond what is compensated (16,777,215 samples) is held to the bound at the
// rate (DSP::GetMaxBypassLatency): its processor reports the bound, its bypassed output is the input delayed by the
// bound, its blocks allocate nothing, and setting it up said so once in `log` (installed by the caller as the log
// the processor reports to).
inline void ExpectHugeLatencyHeldToTheBound(IBypassedPlugin& plugin, double sampleRate,
                                            const Zolva::CoreUtilities::CMemMessageLog& log)
{
    const int bound = Zolva::Audio::DSP::GetMaxBypassLatency(sampleRate);
    const int frames = 4096;
    plugin.Start(16777215, frames);
    EXPECT_EQ(bound, plugin.GetLatency());
    ASSERT_EQ(1, log.GetMessageCount());
    const char* text = log.GetRecord(0).m_Text.GetString();
    EXPECT_NE(nullptr, std::strstr(text, "16777215 samples")) << text;
    EXPECT_NE(nullptr, std::strstr(text, (" " + std::to_string(bound) + " samples").c_str())) << text;

    CBypassDelayRun run(plugin, frames);
    int allocations = -1;
    {
        CAllocationCounter counter;
        for (int b = 0; b <= bound / frames + 1; ++b)
            run.ProcessBlock();
        plugin.SetBypass(true);
        run.ProcessBlock();
        allocations = counter.GetCount();
    }
    EXPECT_EQ(0, allocations);
    run.ExpectDelayedBy(bound, 97);
    plugin.Stop();
}

} // namespace ZolvaTest
