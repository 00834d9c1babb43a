/*
 * Checks the stable, allocation-free sort of MIDI events by time against the standard stable sort.
 * Each generated event carries its input position in its data bytes, so a comparison also catches
 * events of equal time that changed places, which the times alone would hide. The same inputs go
 * through the public function and through the block merge sort with tiny caches, and the
 * bufferless merge is tried on its own. Separate tests cover input with nothing to sort, times
 * that are not numbers, and allocations.
 */
#include "Zolva/Audio/MIDI/SortMIDIEvents.h"

#include "Zolva/Audio/MIDI/BlockMergeSort.h"
#include "Support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

using Zolva::Audio::MIDI::BlockMergeSort;
using Zolva::Audio::MIDI::CMIDIEvent;
using Zolva::Audio::MIDI::MergeRunsWithoutBuffer;
using Zolva::Audio::MIDI::MIDIEventPrecedes;
using Zolva::Audio::MIDI::SortMIDIEvents;

namespace {

// How the times of a test array are drawn.
enum class EDistribution
{
    Random,      // many distinct values
    FewDistinct, // 5 distinct values
    AllEqual,
    Sorted,
    Reversed,
    Fractional, // halves, many repeats
    SortedRuns, // ascending runs of 37
};

const char* Name(EDistribution distribution)
{
    switch (distribution)
    {
    case EDistribution::Random: return "Random";
    case EDistribution::FewDistinct: return "FewDistinct";
    case EDistribution::AllEqual: return "AllEqual";
    case EDistribution::Sorted: return "Sorted";
    case EDistribution::Reversed: return "Reversed";
    case EDistribution::Fractional: return "Fractional";
    case EDistribution::SortedRuns: return "SortedRuns";
    }
    return "?";
}

// Events whose time follows the distribution and whose bytes 1-3 carry the input position (the tag that proves
// stability).
std::vector<CMIDIEvent> MakeEvents(int count, EDistribution distribution, unsigned seed)
{
    // The standard fixes this generator's output for a given seed, so a failing combination of
    // distribution, count and seed can be reproduced.
    std::mt19937 random(seed);
    std::vector<CMIDIEvent> events(count);
    for (int i = 0; i < count; ++i)
    {
        double time = 0.0;
        switch (distribution)
        {
        case EDistribution::Random: time = static_cast<double>(random() % 100000); break;
        case EDistribution::FewDistinct: time = static_cast<double>(random() % 5); break;
        case EDistribution::AllEqual: time = 0.0; break;
        case EDistribution::Sorted: time = i; break;
        // Falls from count to 1, so there are no ties and each pair is out of order.
        case EDistribution::Reversed: time = count - i; break;
        case EDistribution::Fractional: time = static_cast<double>(random() % 64) * 0.5; break;
        // The added 0 to 2 disturbs the climb within each run of 37: position 5 may get 5 + 2 = 7
        // and position 6 only 6 + 0 = 6. It also creates ties between neighbours.
        case EDistribution::SortedRuns: time = static_cast<double>((i % 37) + (random() % 3)); break;
        }
        events[i].SetTime(time);
        unsigned char* data = events[i].GetData();
        data[0] = 0xB0;
        // The position is split into three bytes, lowest first: 300 is stored as 0x2C, 0x01, 0x00.
        // That leaves room for 24 bits, far more than the largest count used here.
        data[1] = static_cast<unsigned char>(i & 0xFF);
        data[2] = static_cast<unsigned char>((i >> 8) & 0xFF);
        data[3] = static_cast<unsigned char>((i >> 16) & 0xFF);
    }
    return events;
}

// Puts the input position back together: 0x2C | (0x01 << 8) is 300.
int Tag(const CMIDIEvent& event)
{
    const unsigned char* data = event.GetData();
    return data[1] | (data[2] << 8) | (data[3] << 16);
}

// The reference: the standard stable sort with the same order.
std::vector<CMIDIEvent> Reference(std::vector<CMIDIEvent> events)
{
    // Works on its own copy of the events, so the caller still has the unsorted input to give to
    // the sort under test.
    std::stable_sort(events.begin(), events.end(), MIDIEventPrecedes);
    return events;
}

// Empty when equal, else where and how the first mismatch differs.
std::string FirstMismatch(const std::vector<CMIDIEvent>& actual, const std::vector<CMIDIEvent>& expected)
{
    for (size_t i = 0; i < expected.size(); ++i)
    {
        // Tags are compared as well as times, so two swapped events with the same time are
        // reported.
        if (Tag(actual[i]) != Tag(expected[i]) || !(actual[i].GetTime() == expected[i].GetTime()))
            return "index " + std::to_string(i) + ": tag " + std::to_string(Tag(actual[i])) + " time " +
                   std::to_string(actual[i].GetTime()) + ", expected tag " + std::to_string(Tag(expected[i])) +
                   " time " + std::to_string(expected[i].GetTime());
    }
    return "";
}

const EDistribution AllDistributions[] = {EDistribution::Random,     EDistribution::FewDistinct,
                                          EDistribution::AllEqual,   EDistribution::Sorted,
                                          EDistribution::Reversed,   EDistribution::Fractional,
                                          EDistribution::SortedRuns};

TEST(SortMIDIEvents, EqualsTheStandardStableSort)
{
    // Mostly very small counts and the neighbours of powers of two, where splitting into runs
    // leaves uneven or one-element remainders.
    const int counts[] = {2, 3, 4, 5, 6, 7, 8, 9, 15, 16, 17, 31, 63, 64, 65, 127, 255, 256, 257, 511, 1023, 1024, 1500, 2000, 3000};
    for (EDistribution distribution : AllDistributions)
    {
        for (int count : counts)
        {
            for (unsigned seed = 1; seed <= 3; ++seed)
            {
                std::vector<CMIDIEvent> events = MakeEvents(count, distribution, seed);
                const std::vector<CMIDIEvent> expected = Reference(events);
                SortMIDIEvents(events.data(), count);
                ASSERT_EQ("", FirstMismatch(events, expected))
                    << Name(distribution) << ", count " << count << ", seed " << seed;
            }
        }
    }
}

// Small caches force the in-place phase (internal buffers, the second buffer, merging without a buffer) at small
// counts; the result must not depend on the cache size.
template <int K>
void CheckCacheSize()
{
    for (EDistribution distribution : AllDistributions)
    {
        // Tries each count from 8 to 80, then steps by 37 (117, 154 and so on up to 672) to keep
        // the run short.
        for (int count = 8; count <= 700; count += (count < 80 ? 1 : 37))
        {
            std::vector<CMIDIEvent> events = MakeEvents(count, distribution, static_cast<unsigned>(count));
            const std::vector<CMIDIEvent> expected = Reference(events);
            BlockMergeSort<K>(events.data(), events.data() + count, MIDIEventPrecedes);
            ASSERT_EQ("", FirstMismatch(events, expected))
                << "cache " << K << ", " << Name(distribution) << ", count " << count;
        }
    }
}

TEST(SortMIDIEvents, ResultDoesNotDependOnTheCacheSize)
{
    CheckCacheSize<1>();
    CheckCacheSize<2>();
    CheckCacheSize<4>();
    CheckCacheSize<7>();
    CheckCacheSize<16>();
    CheckCacheSize<64>();
}

TEST(SortMIDIEvents, NothingToSort)
{
    SortMIDIEvents(nullptr, 5);
    std::vector<CMIDIEvent> events = MakeEvents(3, EDistribution::Reversed, 1);
    SortMIDIEvents(events.data(), 0);
    SortMIDIEvents(events.data(), -4);
    SortMIDIEvents(events.data(), 1);
    // The times are 3, 2, 1, so any sorting at all would have moved the event with tag 0 away from
    // the front.
    EXPECT_EQ(0, Tag(events[0]));
    EXPECT_EQ(1, Tag(events[1]));
    EXPECT_EQ(3.0, events[0].GetTime());
}

TEST(SortMIDIEvents, NotANumberSortsLastInInputOrder)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (int count : {5, 20, 300})
    {
        std::vector<CMIDIEvent> events = MakeEvents(count, EDistribution::Random, 7);
        for (int i = 0; i < count; i += 3)
            events[i].SetTime(nan);
        SortMIDIEvents(events.data(), count);
        // Starts at count, meaning that no NaN has been met yet.
        int firstNan = count;
        for (int i = 0; i < count; ++i)
        {
            if (std::isnan(events[i].GetTime()))
            {
                firstNan = std::min(firstNan, i);
                // At the first NaN, i equals firstNan and the test stops there, so events[i - 1]
                // is not read when i is 0. For later ones the tags must rise, as they are input
                // positions.
                if (i > firstNan && std::isnan(events[i - 1].GetTime()))
                {
                    EXPECT_LT(Tag(events[i - 1]), Tag(events[i]));
                }
            }
            else
            {
                EXPECT_LT(i, firstNan) << "a number after a NaN at " << i;
                if (i > 0)
                {
                    EXPECT_LE(events[i - 1].GetTime(), events[i].GetTime());
                }
            }
        }
        // Every third event from index 0 was made NaN, which is count / 3 rounded up. For 5 events
        // those are indexes 0 and 3, so the numbers fill the first 5 - 2 = 3 places.
        EXPECT_EQ(count - (count + 2) / 3, firstNan);
    }
    CMIDIEvent number;
    CMIDIEvent notNumber;
    notNumber.SetTime(nan);
    EXPECT_TRUE(MIDIEventPrecedes(number, notNumber));
    EXPECT_FALSE(MIDIEventPrecedes(notNumber, number));
    // An event must not precede itself, or the order would not be a strict weak one, as
    // std::stable_sort requires. A bare < on the times would break that too, by making NaN
    // equivalent to every number.
    EXPECT_FALSE(MIDIEventPrecedes(notNumber, notNumber));
}

TEST(SortMIDIEvents, AllocatesNothing)
{
    for (int count : {7, 100, 3000})
    {
        std::vector<CMIDIEvent> events = MakeEvents(count, EDistribution::FewDistinct, 3);
        // Starts at -1, so a count that was never stored cannot pass for zero.
        int allocations = -1;
        {
            ZolvaTest::CAllocationCounter counter;
            SortMIDIEvents(events.data(), count);
            // Stored before the scope ends; the check comes after it, so the message it may build
            // is not counted.
            allocations = counter.GetCount();
        }
        EXPECT_EQ(0, allocations) << count;
    }
}

TEST(MergeRunsWithoutBuffer, MergesTwoSortedRunsStably)
{
    // Splits 0 and 40 leave one of the two runs empty.
    for (int split : {0, 1, 5, 17, 40})
    {
        std::vector<CMIDIEvent> events = MakeEvents(40, EDistribution::FewDistinct, static_cast<unsigned>(split));
        // Both runs must be sorted before the merge. Sorting them stably keeps ties in input
        // order, so the expected result is also the stable order of the original events.
        std::stable_sort(events.begin(), events.begin() + split, MIDIEventPrecedes);
        std::stable_sort(events.begin() + split, events.end(), MIDIEventPrecedes);
        const std::vector<CMIDIEvent> expected = Reference(events);
        auto precedes = MIDIEventPrecedes;
        // The runs are given as index ranges with exclusive ends, 0 to split and split to 40, and
        // lie next to each other.
        MergeRunsWithoutBuffer(events.data(), 0, split, split, 40, precedes);
        EXPECT_EQ("", FirstMismatch(events, expected)) << "split " << split;
    }
}

} // namespace
