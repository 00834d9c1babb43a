/*
 * Feeds blocks of known samples to a peak meter and compares its levels, clip flag, tail length
 * and counters with values worked out by hand or taken from a second meter. The usual path is to
 * initialise at a sample rate, process blocks, call UpdateOutputParams and then read the output
 * values; parameters applied before a sample rate is known have no effect. Outputs are in dB while
 * samples and envelope state are linear, so the -60 dB minimum is a magnitude of 0.001. The
 * allocation test builds its buffers before it starts counting.
 */
#include "Zolva/Audio/DSP/Filters/CPeakMeter.h"

#include "Support/AllocationCounter.h"
#include "Support/AnalysisSignals.h"
#include "Support/FilterTestHelpers.h"
#include "Zolva/Audio/DSP/Streams/CEmptyStreams.h"
#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

using namespace Zolva::Audio::DSP;
using Zolva::Audio::DSP::Filters::CPeakMeter;
using ZolvaTest::ApplyParams;
using ZolvaTest::ConstantBlock;

namespace {

// Positions of the input parameters, in the order the descriptor test lists them. ApplyParams and
// the variations address values by position, so a parameter inserted in the middle shifts the
// later ones.
enum
{
    kAttack,
    kHold,
    kRelease,
    kMeterHold,
    kHoldResetSpeed,
    kClipReset,
    kMaxPeakReset
};

// Offsets of the outputs within one channel. Channels follow each other in groups of four, so the
// clip flag of channel 1 is at 4 * 1 + 3 = 7.
enum
{
    kPeak,
    kPeakHold,
    kPeakMax,
    kClipped
};

// The equaliser's configuration of the meter.
CPeakMeter::Config EqualiserConfig(int channels)
{
    // Levels run from -60 to 0 dB, the peak maximum may read up to 10 dB, and the outputs go to
    // the public list.
    return CPeakMeter::Config{channels, -60.0, 0.0, 10.0, false};
}

// A meter ready to process at 44100 Hz with default parameters. Google Test builds a new fixture
// for each test, so no test sees memories latched by another.
struct MeterFixture : ::testing::Test
{
    // TEST_F constructs the fixture without arguments, so its tests get one channel.
    explicit MeterFixture(int channels = 1) : meter(EqualiserConfig(channels))
    {
        ZolvaTest::InitializeWithDefaults(meter, 44100.0);
    }

    // Runs the samples through channel 0 (every other channel reads 0), one block.
    void Feed(std::vector<float> samples)
    {
        // Sized from the meter's own input count, because a block with too few inputs is ignored
        // as a whole.
        const int channels = meter.GetProcessInfo().GetInputs().GetCount();
        ConstantBlock block(channels, static_cast<int>(samples.size()));
        for (size_t k = 0; k < samples.size(); ++k)
            block.Samples(0)[k] = samples[k];
        meter.Process(block.m_Block);
    }

    // Meters `count` equal samples as a single block; the one-element list leaves any further
    // channel at 0.
    void FeedConstant(float value, int count)
    {
        ConstantBlock block(meter.GetProcessInfo().GetInputs().GetCount(), count, {value});
        meter.Process(block.m_Block);
    }

    // The update comes before the read, so that the values reflect the blocks metered since the
    // last read. A plain offset addresses channel 0.
    double Output(int index)
    {
        meter.UpdateOutputParams();
        return meter.GetOutputParamsValues().GetValue(index);
    }

    CPeakMeter meter;
};

} // namespace

TEST(CPeakMeterTest, Descriptors_InputsOutputsAndFilterInfo)
{
    using namespace Zolva::DataModel::Objects;
    const CPeakMeter meter(EqualiserConfig(1));
    ZolvaTest::ExpectParamInfos(
        meter.GetInputParamsInfo(),
        {{"Attack", ParamTypeReal, 0, 1000, 0, "ms", "", 0, "0"},
         {"Hold", ParamTypeReal, 0, 500, 0, "ms", "", 0, "0"},
         {"Release", ParamTypeReal, 0, 3000, 400, "ms", "", 400, "400"},
         {"Meter Hold", ParamTypeReal, 0, 3000, 1500, "ms", "", 1499.7, "1500"},
         {"Hold Reset Speed", ParamTypeReal, 0, 60, 15, "dB/s", "", 15, "15"},
         {"Clip Reset", ParamTypeTrigger, 0, 1, 0, "", "Resets the Clip Memory when value changes", 0, nullptr},
         {"Max Peak Reset", ParamTypeTrigger, 0, 1, 0, "", "Resets the Max Value Memory when value changes", 0,
          nullptr}});

    // Stops on a wrong count, since the loop below indexes four items.
    ASSERT_EQ(4, meter.GetOutputParamsInfo().GetCount());
    EXPECT_EQ(0, meter.GetPrivateOutputParamsInfo().GetCount());
    const char* names[] = {"Peak", "Peak Hold", "Peak Max", "Clipped"};
    const double maxima[] = {0.0, 0.0, 10.0, 1.0};
    for (int i = 0; i < 4; ++i)
    {
        const IConstParamInfo& info = meter.GetOutputParamsInfo().GetItem(i);
        EXPECT_STREQ(names[i], info.GetName());
        EXPECT_EQ(maxima[i], info.GetMax());
        EXPECT_EQ(i == kClipped ? 0.0 : -60.0, info.GetMin());
        EXPECT_EQ(i == kClipped ? 0.0 : -60.0, info.GetDefaultValue());
        EXPECT_EQ(i == kClipped ? ParamTypeBoolean : ParamTypeReal, info.GetType());
        EXPECT_STREQ(i == kClipped ? "" : "dB", info.GetUnit());
    }
    // -3.25 lies exactly halfway between two one-decimal texts and is expected to become -3.2, not
    // -3.3. A level above 0 carries a plus sign.
    EXPECT_EQ("-3.2", ZolvaTest::TextOf(meter.GetOutputParamsInfo().GetItem(kPeak), -3.25));
    EXPECT_EQ("+1.5", ZolvaTest::TextOf(meter.GetOutputParamsInfo().GetItem(kPeakMax), 1.5));
    EXPECT_EQ("Clip", ZolvaTest::TextOf(meter.GetOutputParamsInfo().GetItem(kClipped), 1.0));

    ZolvaTest::ExpectFilterIdentity(meter, "Peak Meter", "1.0", "Peak Level Meter", 1, 0);
}

TEST(CPeakMeterTest, Descriptors_TwoChannelsAreNumberedAndPrivateOutputsGoToThePrivateList)
{
    CPeakMeter::Config config = EqualiserConfig(2);
    // The flag moves the outputs as a group: two channels times four outputs appear in the private
    // list and none in the public one, for descriptors and values alike.
    config.privateOutputs = true;
    CPeakMeter meter(config);
    EXPECT_EQ(0, meter.GetOutputParamsInfo().GetCount());
    ASSERT_EQ(8, meter.GetPrivateOutputParamsInfo().GetCount());
    const char* names[] = {"Peak(1)", "Peak Hold(1)", "Peak Max(1)", "Clipped(1)",
                           "Peak(2)", "Peak Hold(2)", "Peak Max(2)", "Clipped(2)"};
    for (int i = 0; i < 8; ++i)
        EXPECT_STREQ(names[i], meter.GetPrivateOutputParamsInfo().GetItem(i).GetName());

    ZolvaTest::InitializeWithDefaults(meter, 44100.0);
    meter.UpdateOutputParams();
    EXPECT_EQ(8, meter.GetPrivateOutputParamsValues().GetCount());
    EXPECT_EQ(0, meter.GetOutputParamsValues().GetCount());

    // Zero channels is a valid configuration with empty lists.
    const CPeakMeter none(EqualiserConfig(0));
    EXPECT_EQ(0, none.GetOutputParamsInfo().GetCount());
    EXPECT_EQ(0, none.GetOutputParamsValues().GetCount());
}

// The logarithm of 0 is minus infinity, so an exact -60 shows that the levels stop at the
// configured minimum.
TEST_F(MeterFixture, ZeroLevelReadsTheMinimum)
{
    FeedConstant(0.0f, 64);
    EXPECT_EQ(-60.0, Output(kPeak));
    EXPECT_EQ(-60.0, Output(kPeakHold));
    EXPECT_EQ(-60.0, Output(kPeakMax));
    EXPECT_EQ(0.0, Output(kClipped));
}

TEST_F(MeterFixture, PeakMaxShowsOversUpToItsCeilingWhilePeakStopsAtTheMaximum)
{
    // 2.0 is 20 * log10(2) = 6.02 dB, above the 0 dB end of Peak and Peak Hold but below the 10 dB
    // ceiling of Peak Max.
    Feed({2.0f});
    EXPECT_EQ(0.0, Output(kPeak));
    EXPECT_EQ(0.0, Output(kPeakHold));
    EXPECT_NEAR(6.0206, Output(kPeakMax), 1e-4);
    // 10.0 would be 20 dB and is cut to 10; the quieter sample after it must not pull the maximum
    // down.
    Feed({10.0f});
    EXPECT_EQ(10.0, Output(kPeakMax));
    Feed({0.5f});
    EXPECT_EQ(10.0, Output(kPeakMax));
}

TEST_F(MeterFixture, ClipLatchesAboveOneAndSurvivesReset)
{
    // Full scale of either sign is no clip, but the next float above 1, negated, is. That pins the
    // comparison as strict and made on the magnitude.
    Feed({1.0f, -1.0f});
    EXPECT_EQ(0.0, Output(kClipped));
    Feed({-std::nextafter(1.0f, 2.0f)});
    EXPECT_EQ(1.0, Output(kClipped));
    meter.Reset();
    EXPECT_EQ(1.0, Output(kClipped));
    EXPECT_EQ(-60.0, Output(kPeak));
}

TEST_F(MeterFixture, TriggersClearTheirMemoryOnEveryCrossingOfOneHalf)
{
    struct Case
    {
        int trigger;
        int output;
        double cleared;
    };
    for (const Case& c : {Case{kClipReset, kClipped, 0.0}, Case{kMaxPeakReset, kPeakMax, -60.0}})
    {
        SCOPED_TRACE(c.trigger);
        // 4.0 is about 12 dB, so it both latches the clip flag and drives Peak Max to its ceiling,
        // whichever memory the case looks at.
        Feed({4.0f});
        // The trigger was at its default 0, so this is an upward crossing.
        ApplyParams(meter, {{c.trigger, 1.0}});
        EXPECT_EQ(c.cleared, Output(c.output));
        meter.Reset();
        Feed({4.0f});
        ApplyParams(meter, {{c.trigger, 1.0}});
        EXPECT_NE(c.cleared, Output(c.output)) << "1 again clears nothing";
        // The way down counts as a crossing too, and it leaves the trigger at 0 for the next case.
        ApplyParams(meter, {{c.trigger, 0.0}});
        EXPECT_EQ(c.cleared, Output(c.output));
        meter.Reset();
    }
}

TEST_F(MeterFixture, AttackZeroJumpsAndReleaseFallsTwentyDecibelsPerReleaseTime)
{
    Feed({0.5f});
    EXPECT_NEAR(-6.0206, Output(kPeak), 1e-4);
    // 400 ms at 44100 Hz: a tenth of the distance after 17640 samples.
    FeedConstant(0.0f, 17640);
    // A tenth of the magnitude is 20 dB less: -6.02 - 20 = -26.02.
    EXPECT_NEAR(-26.0206, Output(kPeak), 1e-6);
    // The held value stays for 1500 ms, then falls 15 dB per second.
    EXPECT_NEAR(20.0 * std::log10(0.5), Output(kPeakHold), 1e-12);
    // With the 17640 samples already fed this makes 66150 samples of hold and 44100, one second,
    // of fall: -6.02 - 15 = -21.02.
    FeedConstant(0.0f, 66150 - 17640 + 44100);
    EXPECT_NEAR(-21.0206, Output(kPeakHold), 1e-3);
}

TEST_F(MeterFixture, HoldKeepsTheEnvelopeBeforeItFalls)
{
    // 10 ms at 44100 Hz is 441 samples. The first 441 quieter samples are covered by the hold and
    // the next one is the first to fall, so a counter off by one shows up here.
    ApplyParams(meter, {{kHold, 10.0}, {kRelease, 0.0}});
    Feed({0.5f});
    FeedConstant(0.25f, 441);
    EXPECT_NEAR(20.0 * std::log10(0.5), Output(kPeak), 1e-12);
    FeedConstant(0.25f, 1);
    EXPECT_NEAR(-12.0412, Output(kPeak), 1e-4) << "release 0 jumps to the current magnitude";
}

TEST(CPeakMeterTest, TailLength)
{
    CPeakMeter meter(EqualiserConfig(1));
    EXPECT_EQ(0, meter.GetTailLength());
    ApplyParams(meter, {{kRelease, 1000.0}});
    EXPECT_EQ(0, meter.GetTailLength()) << "no sample rate: parameters are ignored";

    ZolvaTest::InitializeWithDefaults(meter, 44100.0);
    // Release 400 ms, Meter Hold 1500 ms, 15 dB/s over 60 dB: the held value's fall is the longer.
    const int envelope = static_cast<int>(17640 * (std::fabs(0.0 - -60.0 + 10.0) * 0.05));
    // Samples the held value takes to fall 20 dB: 44100 * 20 / 15 = 58800. Three such steps cover
    // 60 dB, and with 66150 samples of Meter Hold the total is 242550, against 17640 * 3.5 = 61740
    // for the envelope's 70 dB.
    const int holdFallPeriod = static_cast<int>(1.0 / (15.0 / (44100.0 * 20.0)));
    const int held = static_cast<int>(holdFallPeriod * (60.0 * 0.05)) + 66150;
    ASSERT_GT(held, envelope);
    EXPECT_EQ(held, meter.GetTailLength());

    // Release and fall speed 0: only the hold times count; the hold rounds, the meter hold truncates.
    ApplyParams(meter, {{kRelease, 0.0}, {kHoldResetSpeed, 0.0}, {kHold, 0.02}, {kMeterHold, 0.02}});
    // 0.02 ms is 0.882 samples, which becomes 1 for Hold and 0 for Meter Hold. The next case takes
    // Hold away and leaves the 0.
    EXPECT_EQ(1, meter.GetTailLength());
    ApplyParams(meter, {{kRelease, 0.0}, {kHoldResetSpeed, 0.0}, {kHold, 0.0}, {kMeterHold, 0.02}});
    EXPECT_EQ(0, meter.GetTailLength());

    // 3000 ms per 20 dB over 70 dB would be 463050 samples, so the limit applies.
    ApplyParams(meter, {{kRelease, 3000.0}, {kHoldResetSpeed, 0.0}});
    EXPECT_EQ(441000, meter.GetTailLength()) << "never more than ten seconds";

    // At the largest rate a host can give, each term reaches the int range on its own; the sum still holds.
    CPeakMeter fast(EqualiserConfig(1));
    // 3000 ms at this rate is about 6.4e9 samples, three times the largest int, and ten seconds is
    // beyond it too. The result has to stop at the largest int instead of wrapping.
    ZolvaTest::InitializeWithDefaults(fast, 2147483647.0);
    ApplyParams(fast, {{kRelease, 3000.0}, {kHold, 3000.0}, {kMeterHold, 3000.0}});
    EXPECT_EQ(std::numeric_limits<int>::max(), fast.GetTailLength());
}

TEST_F(MeterFixture, SilentInputAtOrBelowTheThresholdLeavesTheStateBitForBit)
{
    // The samples lie below 0.001 and keep falling, so the first one is still held by both
    // counters when the state is copied; a hold of 1 ms is 44 samples.
    ApplyParams(meter, {{kHold, 1.0}});
    Feed({0.0005f, 0.0004f, 0.0003f});
    const CPeakMeter::ChannelState state = meter.GetChannelState(0);
    const CPeakMeter::HoldState hold = meter.GetHoldState(0);
    ASSERT_GT(state.holdCounter, 0);
    ASSERT_GT(hold.holdCounter, 0);
    ASSERT_GT(state.envelope, 0.0);

    ConstantBlock outputs(1, 256);
    CEmptyStreams silence(1, 256);
    // Only this copy of the block gets the silent streams. outputs.m_Block keeps its own
    // zero-filled inputs, which are not flagged silent, for the second half.
    CProcessBlock block = outputs.m_Block;
    block.inputs = &silence;
    meter.Process(block);
    EXPECT_EQ(0, std::memcmp(&state, &meter.GetChannelState(0), sizeof state));
    EXPECT_EQ(0, std::memcmp(&hold, &meter.GetHoldState(0), sizeof hold));

    // The same zeros from a stream not flagged silent are metered.
    meter.Process(outputs.m_Block);
    EXPECT_NE(state.holdCounter, meter.GetChannelState(0).holdCounter);
}

TEST_F(MeterFixture, LoudStateDecaysOnTheSilencePathAndDenormalsFlushToZero)
{
    Feed({1.0f});
    // The envelope now drops 20 dB every 4.41 samples and the held value 60 dB per second. The 200
    // blocks last about 18.6 seconds, enough to take both below the threshold.
    ApplyParams(meter, {{kRelease, 0.1}, {kMeterHold, 0.0}, {kHoldResetSpeed, 60.0}});
    ConstantBlock outputs(1, 4096);
    for (int i = 0; i < 200; ++i)
        meter.ProcessSilence(outputs.m_Block);
    EXPECT_EQ(0.0, meter.GetChannelState(0).envelope);
    EXPECT_LT(meter.GetHoldState(0).heldValue, 0.001);
    // A nonzero double below DBL_MIN is a denormal, which is slow to compute with on many
    // processors.
    EXPECT_TRUE(meter.GetHoldState(0).heldValue == 0.0 || meter.GetHoldState(0).heldValue >= DBL_MIN);
}

TEST(CPeakMeterTest, BlockWithTooFewInputsIsIgnoredWithItsChanges)
{
    CPeakMeter meter(EqualiserConfig(2));
    ZolvaTest::InitializeWithDefaults(meter, 44100.0);
    // Both channels clip. 3.0 gives channel 1 a maximum of 9.54 dB, just under the ceiling, so it
    // can be told from a capped value.
    ConstantBlock loud(2, 4, {2.0f, 3.0f});
    meter.Process(loud.m_Block);

    // The trigger is 1 at both ends, so the crossing falls at the start values and the end values
    // add no second one that would clear a new latch.
    ZolvaTest::Variations variations(meter, {{kClipReset, 1.0}}, {{kClipReset, 1.0}});
    ConstantBlock one(1, 4, {0.5f});
    one.m_Block.variations = &variations.m_Variations;
    meter.Process(one.m_Block);
    meter.UpdateOutputParams();
    EXPECT_EQ(1.0, meter.GetOutputParamsValues().GetValue(4 * 0 + kClipped));
    EXPECT_EQ(1.0, meter.GetOutputParamsValues().GetValue(4 * 1 + kClipped));
    EXPECT_NEAR(9.5424, meter.GetOutputParamsValues().GetValue(4 * 1 + kPeakMax), 1e-4);

    // With both inputs the start values apply before the block is metered: the clip memory is cleared first,
    // then latched again by channel 1 only.
    ConstantBlock two(2, 4, {0.5f, 1.5f});
    two.m_Block.variations = &variations.m_Variations;
    // This clears the memory only because the ignored block did not record the trigger's 1;
    // otherwise 1 again would be no crossing.
    meter.Process(two.m_Block);
    meter.UpdateOutputParams();
    EXPECT_EQ(0.0, meter.GetOutputParamsValues().GetValue(4 * 0 + kClipped));
    EXPECT_EQ(1.0, meter.GetOutputParamsValues().GetValue(4 * 1 + kClipped));
}

TEST(CPeakMeterTest, StrideZeroStreamRepeatsItsValue)
{
    CPeakMeter meter(EqualiserConfig(1));
    ZolvaTest::InitializeWithDefaults(meter, 44100.0);
    float value = 0.5f;
    CAudioStreams inputs(1);
    // A stride of 0 reads the same float 64 times; stepping through the buffer would run past it.
    inputs.GetStream(0).SetBuffer(&value, 64, 0, 0);
    ConstantBlock outputs(1, 64);
    CProcessBlock block = outputs.m_Block;
    block.inputs = &inputs;
    meter.Process(block);
    // Hold is 0 ms by default, so its counter stays at 0. The meter hold starts on the first
    // sample and counts the 63 equal ones after it, as an equal magnitude does not restart it.
    EXPECT_EQ(0, meter.GetChannelState(0).holdCounter);
    EXPECT_EQ(63, meter.GetHoldState(0).holdCounter);
}

TEST_F(MeterFixture, CloneCopiesStateAndMemories)
{
    // Leaves a latched clip, a maximum of 9.54 dB and an envelope in release, so a clone that lost
    // a memory would read differently.
    Feed({3.0f, 0.25f});
    std::unique_ptr<IFilter> clone(meter.Clone());
    clone->UpdateOutputParams();
    meter.UpdateOutputParams();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(meter.GetOutputParamsValues().GetValue(i), clone->GetOutputParamsValues().GetValue(i)) << i;
    EXPECT_EQ(meter.GetTailLength(), clone->GetTailLength());
    EXPECT_STREQ("Peak Max", clone->GetOutputParamsInfo().GetItem(kPeakMax).GetName());
}

TEST(CPeakMeterTest, ProcessingAndOutputUpdatesAllocateNothing)
{
    CPeakMeter meter(EqualiserConfig(2));
    ZolvaTest::InitializeWithDefaults(meter, 44100.0);
    ConstantBlock block(2, 512, {0.5f, -2.0f});
    ZolvaTest::Variations variations(meter, {{kRelease, 100.0}}, {{kRelease, 200.0}});
    // Created after the block and the variations, whose own buffers come from the heap, so that
    // the meter's calls alone are counted.
    ZolvaTest::CAllocationCounter counter;
    meter.Process(block.m_Block);
    block.m_Block.variations = &variations.m_Variations;
    meter.Process(block.m_Block);
    meter.ProcessSilence(block.m_Block);
    meter.UpdateOutputParams();
    meter.Reset();
    EXPECT_EQ(0, counter.GetCount());

    // The grouped envelope through the hold time, then the held value's fall towards a slowly rising level until
    // they meet, with the default settings.
    ZolvaTest::InitializeWithDefaults(meter, 44100.0);
    block.m_Block.variations = nullptr;
    ZolvaTest::CAllocationCounter falling;
    for (int b = 0; b < 300; ++b)
    {
        for (int k = 0; k < 512; ++k)
        {
            // The level is 1 in block 0, then climbs from 0.012 to 0.608 in block 299. The held
            // value waits 1.5 seconds, falls 15 dB per second and meets the level after roughly
            // 2.1 of the 3.5 seconds.
            const float level = b == 0 ? 1.0f : 0.01f + 0.002f * static_cast<float>(b);
            block.Samples(0)[k] = (k & 1) ? level : -level;
            block.Samples(1)[k] = 0.5f * level;
        }
        meter.Process(block.m_Block);
    }
    meter.UpdateOutputParams();
    EXPECT_EQ(0, falling.GetCount());
    EXPECT_LT(meter.GetHoldState(0).heldValue, 0.7) << "the held value fell";
}


// The envelope computed eight samples at a time (the default settings) against metering every sample in order:
// Peak, Peak Hold and Peak Max within 0.001 dB after every block and Clipped the same, over a table of signals,
// sample rates and block sizes, both channels (the second one reads the signal halved and inverted). With an
// attack or hold time both meters run in order and agree bit for bit.
TEST(CPeakMeterTest, GroupedEnvelopeStaysWithinAThousandthOfADecibelOfMeteringInOrder)
{
    struct Setting
    {
        const char* name;
        ZolvaTest::ParamValues values;
        bool exact;
    };
    const Setting settings[] = {{"defaults", {}, false},
                                {"fast release, short meter hold", {{kRelease, 20.0}, {kMeterHold, 50.0}}, false},
                                {"release 0", {{kRelease, 0.0}}, false},
                                {"attack and hold", {{kAttack, 5.0}, {kHold, 20.0}}, true}};
    struct Rate
    {
        double sampleRate;
        int block;
    };
    // 37 and 333 leave a remainder of 5 when divided by eight, so blocks also end inside a group.
    const Rate rates[] = {{44100.0, 512}, {48000.0, 37}, {96000.0, 1024}, {192000.0, 333}};
    for (const ZolvaTest::AnalysisSignal& signal : ZolvaTest::kAnalysisSignals)
        for (const Setting& setting : settings)
            for (const Rate& rate : rates)
            {
                SCOPED_TRACE(testing::Message() << signal.name << ", " << setting.name << ", " << rate.sampleRate
                                                << " Hz, blocks of " << rate.block);
                CPeakMeter grouped(EqualiserConfig(2)), inOrder(EqualiserConfig(2));
                // Set before initialising, so the comparison relies on the mode surviving
                // Initialize and the parameter changes.
                inOrder.SetInOrder(true);
                for (CPeakMeter* meter : {&grouped, &inOrder})
                {
                    ZolvaTest::InitializeWithDefaults(*meter, rate.sampleRate);
                    ApplyParams(*meter, setting.values);
                }
                const long total = static_cast<long>(rate.sampleRate * 2.0);
                ConstantBlock block(2, rate.block);
                // Blocks are always filled whole, so the last one may run past the two seconds:
                // 88200 samples in blocks of 512 take 173 blocks.
                for (long start = 0; start < total; start += rate.block)
                {
                    for (int k = 0; k < rate.block; ++k)
                    {
                        const float x = signal.sample(start + k, rate.sampleRate);
                        block.Samples(0)[k] = x;
                        block.Samples(1)[k] = -0.5f * x;
                    }
                    grouped.Process(block.m_Block);
                    inOrder.Process(block.m_Block);
                    grouped.UpdateOutputParams();
                    inOrder.UpdateOutputParams();
                    const auto& actual = grouped.GetOutputParamsValues();
                    const auto& expected = inOrder.GetOutputParamsValues();
                    for (int i = 0; i < expected.GetCount(); ++i)
                    {
                        // The clip flag is either 0 or 1 and gets no tolerance in any setting; i %
                        // 4 finds it for both channels, at outputs 3 and 7.
                        if (setting.exact || i % 4 == kClipped)
                            ASSERT_EQ(expected.GetValue(i), actual.GetValue(i)) << "output " << i << " at " << start;
                        else
                            ASSERT_NEAR(expected.GetValue(i), actual.GetValue(i), 0.001)
                                << "output " << i << " at sample " << start;
                    }
                }
            }
}

TEST(CPeakMeterTest, CopiesKeepTheirSourcesWayOfMetering)
{
    CPeakMeter meter(EqualiserConfig(1));
    EXPECT_FALSE(meter.IsInOrder());
    meter.SetInOrder(true);
    std::unique_ptr<IFilter> clone(meter.Clone());
    // The cast to a reference throws if the clone has another type, which fails the test.
    EXPECT_TRUE(dynamic_cast<CPeakMeter&>(*clone).IsInOrder());
}

// No sample holds the meter, metered in order or grouped: a burst of NaN is metered as silence, one of infinities
// or of magnitudes far above full scale as the "Peak Max" ceiling (and clips). Within 3/4 of the release time after
// the burst "Peak" has left full scale, and two and a half release times after it is within 0.5 dB of a run
// without the burst.
TEST(CPeakMeterTest, NoSampleHoldsTheMeterPastItsReleaseTime)
{
    struct Burst
    {
        const char* name;
        float value;
        bool clips;
    };
    const float inf = std::numeric_limits<float>::infinity();
    const Burst bursts[] = {{"NaN", std::numeric_limits<float>::quiet_NaN(), false},
                            {"+inf", inf, true},
                            {"-inf", -inf, true},
                            {"3.4e38", 3.4e38f, true},
                            {"1e10", 1e10f, true}};
    // Each block is 10 ms at 44100 Hz, so the block numbers below count hundredths of a second and
    // the run lasts 1.2 seconds.
    const int block = 441;
    const int blocks = 120;
    for (const bool inOrder : {false, true})
        for (const Burst& burst : bursts)
        {
            SCOPED_TRACE(testing::Message() << burst.name << (inOrder ? ", in order" : ", grouped"));
            CPeakMeter clean(EqualiserConfig(2)), hit(EqualiserConfig(2));
            for (CPeakMeter* meter : {&clean, &hit})
            {
                meter->SetInOrder(inOrder);
                ZolvaTest::InitializeWithDefaults(*meter, 44100.0);
            }
            ConstantBlock samples(2, block);
            for (int b = 0; b < blocks; ++b)
            {
                for (int k = 0; k < block; ++k)
                {
                    samples.Samples(0)[k] = 0.25f * std::sin(0.05f * float(b * block + k));
                    samples.Samples(1)[k] = samples.Samples(0)[k];
                }
                // Both meters share one buffer, so the clean one must process it before the burst
                // is written in. Refilling at the next pass removes the burst again.
                clean.Process(samples.m_Block);
                // Channel 0 of the other meter gets a burst of 100 samples in block 10.
                if (b == 10)
                    for (int k = 200; k < 300; ++k)
                        samples.Samples(0)[k] = burst.value;
                hit.Process(samples.m_Block);
                hit.UpdateOutputParams();
                clean.UpdateOutputParams();
                const auto& values = hit.GetOutputParamsValues();
                for (int i = 0; i < values.GetCount(); ++i)
                    ASSERT_TRUE(std::isfinite(values.GetValue(i))) << "output " << i << " after block " << b;
                if (b == 10 && burst.clips)
                {
                    EXPECT_EQ(10.0, values.GetValue(kPeakMax));
                }
                if (b == 10)
                {
                    EXPECT_EQ(burst.clips ? 1.0 : 0.0, values.GetValue(kClipped));
                }
                // 300 ms and 1 s after the burst; channel 1 never saw it.
                if (b >= 11 + 30)
                {
                    // From the 10 dB ceiling, a release of 20 dB per 400 ms needs 200 ms to get
                    // below 0 dB. An envelope that had kept 1e10, which is 200 dB, would still be
                    // far above it.
                    ASSERT_LT(values.GetValue(kPeak), 0.0) << b;
                }
                if (b >= 11 + 100)
                {
                    ASSERT_NEAR(clean.GetOutputParamsValues().GetValue(kPeak), values.GetValue(kPeak), 0.5) << b;
                }
                // Exact and checked after every block: both meters read the same sine on channel
                // 1, so a burst on channel 0 must leave no trace there.
                ASSERT_EQ(clean.GetOutputParamsValues().GetValue(4 + kPeak), values.GetValue(4 + kPeak));
            }
        }
}
