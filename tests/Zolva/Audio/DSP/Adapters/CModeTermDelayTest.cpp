#include "Zolva/Audio/DSP/Adapters/CModeTermDelay.h"

#include "Support/AllocationCounter.h"
#include "Support/TestSeed.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using Zolva::Audio::DSP::CModeTermDelay;

namespace {

// What the delay must answer, kept as the whole history: the term of sample n - latency, or the start term before
// the first sample.
struct SReferenceDelay
{
    SReferenceDelay(int latency, float start) : m_Latency(latency), m_Start(start) {}

    float Push(float term)
    {
        m_History.push_back(term);
        return Delayed(static_cast<int>(m_History.size()) - 1);
    }
    float Delayed(int n) const { return n - m_Latency >= 0 ? m_History[n - m_Latency] : m_Start; }
    // Whether the terms the next `m_Latency` samples read back are all `term`.
    bool IsSteadyAt(float term) const
    {
        const int next = static_cast<int>(m_History.size());
        for (int k = 0; k < m_Latency; ++k)
            if (Delayed(next + k) != term)
                return false;
        return true;
    }

    int m_Latency;
    float m_Start;
    std::vector<float> m_History;
};

} // namespace

// Random runs of steady stretches (recorded in one call, of any length up to several times the ring) and gliding
// stretches (recorded sample by sample) against the whole history, at latencies that fill a ring exactly, leave
// it one short and that are 0.
TEST(CModeTermDelayTest, AnswersTheTermOfTheLatencyEarlierWhateverTheStretches)
{
    const unsigned seed = ZolvaTest::TestSeed(20261218u);
    std::mt19937 random(seed);
    for (int latency : {0, 1, 3, 127, 128, 512})
    {
        SCOPED_TRACE(latency);
        CModeTermDelay delay;
        ASSERT_TRUE(delay.Initialize(latency, -1.0f));
        EXPECT_EQ(latency, delay.GetLatency());
        const int stretches = 60;
        const int longest = 3 * latency + 4;
        SReferenceDelay reference(latency, -1.0f);
        reference.m_History.reserve(static_cast<size_t>(stretches * longest));
        const float terms[] = {-1.0f, 0.0f, -0.5f};
        ZolvaTest::CAllocationCounter counter;
        for (int stretch = 0; stretch < stretches; ++stretch)
        {
            const float term = terms[random() % 3];
            const int count = static_cast<int>(random() % (longest + 1));
            ASSERT_EQ(reference.IsSteadyAt(term), delay.IsSteadyAt(term)) << stretch;
            if (random() % 2 && delay.IsSteadyAt(term))
            {
                delay.PushSteady(term, count);
                for (int k = 0; k < count; ++k)
                    reference.Push(term);
                continue;
            }
            for (int k = 0; k < count; ++k)
            {
                const float glide = term + 0.001f * static_cast<float>(k % 7);
                ASSERT_EQ(reference.Push(glide), delay.Push(glide)) << stretch << ", " << k;
            }
        }
        EXPECT_EQ(0, counter.GetCount());
    }
}

// Restart forgets the history; a line that could not be allocated, a released one and one never initialised
// delay by nothing.
TEST(CModeTermDelayTest, RestartAndAMissingLine)
{
    CModeTermDelay delay;
    ASSERT_TRUE(delay.Initialize(4, -1.0f));
    for (int k = 0; k < 3; ++k)
        delay.Push(0.0f);
    delay.Restart(0.5f);
    EXPECT_TRUE(delay.IsSteadyAt(0.5f));
    EXPECT_EQ(0.5f, delay.Push(0.0f));

    CModeTermDelay never;
    EXPECT_EQ(0.25f, never.Push(0.25f));
    EXPECT_TRUE(never.IsSteadyAt(0.75f));
    delay.Release();
    EXPECT_EQ(0, delay.GetLatency());
    EXPECT_EQ(0.25f, delay.Push(0.25f));

    CModeTermDelay failed;
    {
        ZolvaTest::CNoThrowAllocationFailure failure;
        EXPECT_FALSE(failed.Initialize(128, -1.0f));
    }
    EXPECT_EQ(0, failed.GetLatency());
    EXPECT_EQ(0.0f, failed.Push(0.0f));
}
