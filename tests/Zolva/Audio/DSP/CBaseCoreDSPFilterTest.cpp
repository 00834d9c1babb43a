/*
 * Drives the DSP filter base class through CRecordingFilter, which logs the hook calls it receives
 * together with a value, so a test can check both the order of the hooks and the state they saw.
 * Most block tests initialize a filter, run Process or ProcessSilence on a Block and then read the
 * log, the output buffers and the silent sample counter. That counter and the tail length decide
 * whether a silent block is still processed or skipped with zeroed outputs. Tests that initialize
 * first often clear the log afterwards, because Initialize records hooks of its own.
 */
#include "Zolva/Audio/DSP/CBaseCoreDSPFilter.h"

#include "Zolva/Audio/DSP/Streams/CAudioStreams.h"
#include "Zolva/Audio/DSP/Properties/CFilterProperties.h"
#include "Zolva/Audio/DSP/Properties/CFilterPropertiesVariations.h"
#include "Zolva/Audio/DSP/RecordingFilter.h"
#include "Support/AllocationCounter.h"
#include "Support/FilterTestHelpers.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <vector>

using namespace Zolva::Audio::DSP;
using ZolvaTest::CRecordingFilter;

namespace {

typedef CRecordingFilter::ECall ECall;

// Drops the recorded values and keeps only the hook order, so a whole sequence can be compared
// with one vector.
std::vector<ECall> Calls(const CRecordingFilter& filter)
{
    std::vector<ECall> calls;
    for (const CRecordingFilter::Call& call : filter.m_Calls)
        calls.push_back(call.call);
    return calls;
}

// One block of `samples` samples over owned buffers: two inputs, two outputs.
struct Block
{
    // The process block holds raw pointers to the two stream members, so a Block has to stay where
    // it was built: a copy would still point at the streams of its source.
    explicit Block(int samples) : m_Inputs(2, samples), m_Outputs(2, samples)
    {
        m_Block.inputs = &m_Inputs;
        m_Block.outputs = &m_Outputs;
        m_Block.samplesCount = samples;
        for (int i = 0; i < 2; ++i)
            for (int k = 0; k < samples; ++k)
            {
                m_Inputs.GetStream(i).m_Buffer[k] = 0.0f;
                // The outputs start at 9, a value no test expects back. A block that was skipped
                // (0) or processed (0.5) can therefore be told from one that was never written.
                m_Outputs.GetStream(i).m_Buffer[k] = 9.0f;
            }
    }

    float Output(int channel, int k) const { return m_Outputs.GetItem(channel).GetData()[k]; }

    CAudioStreams m_Inputs;
    CAudioStreams m_Outputs;
    CProcessBlock m_Block;
};

// A count of -1 leaves that side at the channel count of the chosen configuration, while 0 is a
// real request for no channels. An index of -1 selects the maximum configuration.
CFilterInitParams Params(int index, int inputs, int outputs, bool resetToDefaults = false)
{
    return ZolvaTest::MakeInitParams(resetToDefaults, -1, index, inputs, outputs);
}

} // namespace

TEST(CBaseCoreDSPFilterTest, FreshFilterAnswersTheDefaults)
{
    CRecordingFilter filter;
    EXPECT_EQ(0, filter.GetTailLength());
    EXPECT_EQ(0, filter.GetLatency());
    EXPECT_FALSE(filter.HandlesBypass());
    EXPECT_EQ(nullptr, filter.GetInternalState());
    EXPECT_EQ(nullptr, filter.GetOutputDataSync());
    EXPECT_EQ(0, filter.ReservedLookup(3));
    EXPECT_EQ(-1, filter.ReservedIndexLookup(3, 4));
    EXPECT_EQ(0, filter.GetOutputParamsInfo().GetCount());
    EXPECT_EQ(0, filter.GetPrivateOutputParamsInfo().GetCount());
    EXPECT_EQ(0, filter.GetOutputCurvesInfo().GetCount());
    EXPECT_EQ(0, filter.GetOutputCustomPropertiesInfo().GetCount());
    EXPECT_EQ(0, filter.GetLegacyPresets().GetCount());
    EXPECT_STREQ("Max", filter.GetCurrentIOConfiguration().GetName());
    filter.SetBypass(true); // stored only
    EXPECT_FALSE(filter.HandlesBypass());
}

TEST(CBaseCoreDSPFilterTest, SharedEmptyContainersAreTheSameObjectsOnEveryCall)
{
    CRecordingFilter first;
    CRecordingFilter second;
    // Addresses are collected as untyped pointers because the containers have different types and
    // only their identity matters here.
    const void* firstResults[] = {&first.GetOutputParamsValues(),      &first.GetPrivateOutputParamsValues(),
                                  &first.GetOutputStringsValues(),     &first.GetOutputStringsDirty(),
                                  &first.GetOutputCurvesValues(),      &first.GetOutputCurvesDirty(),
                                  &first.GetOutputSurfacesValues(),    &first.GetOutputSurfacesDirty(),
                                  &first.GetOutputCustomPropertiesValues(), &first.GetOutputCustomPropertiesDirty(),
                                  &first.GetLegacyPresets()};
    const void* secondResults[] = {&second.GetOutputParamsValues(),      &second.GetPrivateOutputParamsValues(),
                                   &second.GetOutputStringsValues(),     &second.GetOutputStringsDirty(),
                                   &second.GetOutputCurvesValues(),      &second.GetOutputCurvesDirty(),
                                   &second.GetOutputSurfacesValues(),    &second.GetOutputSurfacesDirty(),
                                   &second.GetOutputCustomPropertiesValues(), &second.GetOutputCustomPropertiesDirty(),
                                   &second.GetLegacyPresets()};
    // The bound has to match the number of entries in both arrays, which must also list the
    // getters in the same order.
    for (int i = 0; i < 11; ++i)
    {
        EXPECT_NE(nullptr, firstResults[i]);
        EXPECT_EQ(firstResults[i], secondResults[i]) << i;
    }
    EXPECT_NE(firstResults[0], firstResults[1]); // one container per operation
    EXPECT_EQ(0, first.GetOutputParamsValues().GetCount());
    EXPECT_EQ(0, first.GetOutputCurvesDirty().GetCount());
    EXPECT_EQ(0, first.GetOutputCustomPropertiesValues().GetCount());
}

TEST(CBaseCoreDSPFilterTest, InitializePicksTheConfigurationAndCutsTheCounts)
{
    struct Case
    {
        int index, inputs, outputs;
        const char* configuration;
        int connectedInputs, connectedOutputs;
    };
    // An index without a list entry, such as 5, -1 or 2, falls back to "Max" with three channels
    // per side. A requested count can only lower the configuration's own: 8 inputs on "Stereo"
    // give 2, and 2 inputs with 1 output on "Max" give exactly 2 and 1. The last case shows that 0
    // is honoured and not read as unspecified.
    const Case cases[] = {{5, -1, -1, "Max", 3, 3},   {-1, 2, 1, "Max", 2, 1},  {1, 8, -1, "Stereo", 2, 2},
                          {0, -1, 5, "Mono", 1, 1},   {2, -1, -1, "Max", 3, 3}, {1, 0, 0, "Stereo", 0, 0}};
    for (const Case& c : cases)
    {
        CRecordingFilter filter;
        filter.Initialize(48000.0, Params(c.index, c.inputs, c.outputs));
        EXPECT_STREQ(c.configuration, filter.GetCurrentIOConfiguration().GetName()) << c.index;
        EXPECT_EQ(c.connectedInputs, filter.InputsCount()) << c.index;
        EXPECT_EQ(c.connectedOutputs, filter.OutputsCount()) << c.index;
        EXPECT_EQ(48000.0, filter.SampleRate());
    }
}

TEST(CBaseCoreDSPFilterTest, InitializeAppliesDefaultsBeforeOnResetOnlyWhenAsked)
{
    CRecordingFilter filter;
    // Set before Initialize to show that initializing does not put the tail back to its default of
    // 0.
    filter.SetTail(77);
    filter.Initialize(44100.0, Params(-1, -1, -1, true));
    EXPECT_EQ((std::vector<ECall>{CRecordingFilter::kOnInitialize, CRecordingFilter::kOnInputParamsChanged,
                                  CRecordingFilter::kOnReset}),
              Calls(filter));
    EXPECT_EQ(44100.0, filter.m_Calls[0].value); // the sample rate is stored before OnInitialize
    EXPECT_EQ(1.0, filter.m_Calls[1].value);     // the first parameter's default
    EXPECT_EQ(77, filter.GetTailLength());       // kept

    filter.m_Calls.clear();
    // The second run on the same filter differs only in the reset flag, so the missing parameter
    // hook can be put down to that flag alone.
    filter.Initialize(44100.0, Params(-1, -1, -1, false));
    EXPECT_EQ((std::vector<ECall>{CRecordingFilter::kOnInitialize, CRecordingFilter::kOnReset}), Calls(filter));
}

TEST(CBaseCoreDSPFilterTest, SetPropertiesForwardsOnlyParameterChanges)
{
    CRecordingFilter filter;
    CFilterProperties properties;
    properties.Initialize(TFilterInputsInfo<IFilter>(filter));
    // The curve flag stays set for the second call as well. That call must still report a single
    // parameter change, which shows that the dirty curve adds no hook even next to a dirty
    // parameter.
    properties.GetDirtyFlags(kCurvesKind).GetItem(0).SetDirty();
    filter.SetProperties(properties);
    EXPECT_TRUE(filter.m_Calls.empty());
    properties.GetDirtyFlags(kParamsKind).GetItem(1).SetDirty();
    filter.SetProperties(properties);
    EXPECT_EQ((std::vector<ECall>{CRecordingFilter::kOnInputParamsChanged}), Calls(filter));
}

TEST(CBaseCoreDSPFilterTest, DefaultTailSkipsTheFirstSilentBlock)
{
    CRecordingFilter filter;
    filter.Initialize(44100.0, Params(1, -1, -1));
    Block block(16);
    // An ordinary block comes first so that the silence starts from a counter of 0. With the
    // default tail of 0 nothing is left to ring out, and the very first silent block can be
    // skipped.
    filter.Process(block.m_Block);
    filter.m_Calls.clear();

    EXPECT_FALSE(filter.ProcessSilence(block.m_Block));
    EXPECT_EQ((std::vector<ECall>{CRecordingFilter::kSkipSamples}), Calls(filter)); // no OnAfterProcess
    EXPECT_EQ(16.0, filter.m_Calls[0].value);
    for (int channel = 0; channel < 2; ++channel)
    {
        EXPECT_TRUE(block.m_Outputs.GetItem(channel).IsSilent());
        EXPECT_EQ(0.0f, block.Output(channel, 15));
    }
    // Skipped samples count as silence too, so the counter moves on although DoProcess did not
    // run.
    EXPECT_EQ(16, filter.SilentSamples());
}

TEST(CBaseCoreDSPFilterTest, SilentBlocksAreProcessedUntilTheTailHasPassed)
{
    CRecordingFilter filter;
    filter.Initialize(44100.0, Params(1, -1, -1));
    // The tail is compared with the silence counted before the block, not after it. With blocks of
    // 512 the counter reads 0 and then 512, both below 1000, so two blocks are processed. The
    // third finds 1024 and is skipped, even though the second block already ran past the tail.
    filter.SetTail(1000);
    Block block(512);
    filter.Process(block.m_Block);
    EXPECT_TRUE(filter.ProcessSilence(block.m_Block));
    EXPECT_EQ(512, filter.SilentSamples());
    EXPECT_TRUE(filter.ProcessSilence(block.m_Block));
    EXPECT_EQ(1024, filter.SilentSamples());
    EXPECT_EQ(0.5f, block.Output(1, 511)); // processed
    EXPECT_EQ(2, filter.m_LastDoProcessInputs); // zero streams for the configuration's two inputs
    // During silence the hook gets substitute streams instead of the caller's inputs. The ordinary
    // Process call below passes the caller's own streams again.
    EXPECT_NE(&block.m_Inputs, filter.m_LastAfterProcessInputs);
    EXPECT_FALSE(filter.ProcessSilence(block.m_Block)); // skipped
    EXPECT_EQ(0.0f, block.Output(1, 511));

    // A block with signal restarts the tail, so the counter has to drop to 0, or the next silence
    // would be cut off at once.
    filter.Process(block.m_Block); // back to the first regime
    EXPECT_EQ(0, filter.SilentSamples());
    EXPECT_EQ(&block.m_Inputs, filter.m_LastAfterProcessInputs);
}

TEST(CBaseCoreDSPFilterTest, EndlessTailOrProcessingWantedProcessesEverySilentBlock)
{
    for (bool endless : {true, false})
    {
        CRecordingFilter filter;
        filter.Initialize(44100.0, Params(-1, -1, -1));
        // Either condition has to be enough by itself: a negative tail never runs out, and the
        // processing flag overrides the default tail of 0.
        if (endless)
            filter.SetTail(-1);
        else
            filter.m_NeedsProcessing = true;
        Block block(32);
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(filter.ProcessSilence(block.m_Block)) << endless << i;
        // Four blocks of 32 samples; the counter keeps running even when it cannot lead to a skip.
        EXPECT_EQ(128, filter.SilentSamples());
        EXPECT_EQ(3, filter.m_LastDoProcessInputs); // the maximum configuration's inputs
    }
}

TEST(CBaseCoreDSPFilterTest, NullOutputsDoNothing)
{
    CRecordingFilter filter;
    // With an endless tail a silent block would normally be processed, so the false result below
    // can only come from the missing outputs.
    filter.SetTail(-1);
    Block block(32);
    block.m_Block.outputs = nullptr;
    EXPECT_FALSE(filter.ProcessSilence(block.m_Block));
    EXPECT_EQ(0, filter.SilentSamples());
    EXPECT_TRUE(filter.m_Calls.empty());

    filter.Process(block.m_Block); // no DoProcess, OnAfterProcess still
    EXPECT_EQ((std::vector<ECall>{CRecordingFilter::kOnAfterProcess}), Calls(filter));
}

TEST(CBaseCoreDSPFilterTest, SkippedBlockAppliesStartThenEndValuesAroundSkipSamples)
{
    CRecordingFilter filter;
    filter.Initialize(44100.0, Params(1, -1, -1));
    CFilterPropertiesVariations variations;
    // The start values are the defaults, so parameter 0 begins at 1 and only the end side is
    // changed to 7.
    variations.InitializeWithDefaults(TFilterInputsInfo<IFilter>(filter), 2);
    CFilterProperties& end = variations.GetWritableEndProperties();
    end.GetParamsValues().SetValue(0, 7.0);
    end.GetDirtyFlags(kParamsKind).GetItem(0).SetDirty();
    // Runs after the end value and its dirty flag are set, since the changes are worked out from
    // them for a block of 64 samples.
    variations.ComputeChanges(64);

    Block block(64);
    block.m_Block.variations = &variations;
    filter.m_Calls.clear();
    EXPECT_FALSE(filter.ProcessSilence(block.m_Block));
    // An assertion that stops the test, because the lines after it index into the log and need its
    // three entries.
    ASSERT_EQ((std::vector<ECall>{CRecordingFilter::kOnInputParamsChanged, CRecordingFilter::kSkipSamples,
                                  CRecordingFilter::kOnInputParamsChanged}),
              Calls(filter));
    EXPECT_EQ(1.0, filter.m_Calls[0].value);
    EXPECT_EQ(7.0, filter.m_Calls[2].value);
}

TEST(CBaseCoreDSPFilterTest, SilenceCounterNeverWraps)
{
    // Only 10 below the largest value, so adding a block of 16 would overflow a signed integer,
    // which is undefined behaviour in C++.
    const std::int64_t nearlyFull = std::numeric_limits<std::int64_t>::max() - 10;
    CRecordingFilter filter;
    Block block(16);
    filter.SetSilentSamples(nearlyFull);
    EXPECT_FALSE(filter.ProcessSilence(block.m_Block)); // skip path: the counter keeps its value
    EXPECT_EQ(nearlyFull, filter.SilentSamples());
    // Here the sum is exactly nearlyFull and still fits, so the block is counted. The guard must
    // refuse only additions that would pass the limit.
    filter.SetSilentSamples(nearlyFull - 16);
    filter.ProcessSilence(block.m_Block);
    EXPECT_EQ(nearlyFull, filter.SilentSamples());
    filter.ResetSilenceCounter();
    EXPECT_EQ(0, filter.SilentSamples());
}

TEST(CBaseCoreDSPFilterTest, UpdateOutputParamsRunsBothHooksAndResetRunsOnReset)
{
    CRecordingFilter filter;
    filter.UpdateOutputParams();
    filter.Reset();
    EXPECT_EQ((std::vector<ECall>{CRecordingFilter::kOnUpdateOutputParams, CRecordingFilter::kOnRefreshOutputData,
                                  CRecordingFilter::kOnReset}),
              Calls(filter));
}

TEST(CBaseCoreDSPFilterTest, CloneAndDescriptorHelpersCopyTheDescriptors)
{
    CRecordingFilter filter;
    filter.Initialize(96000.0, Params(1, 1, -1));
    // The caller owns the clone, which the unique_ptr deletes at the end of the test.
    std::unique_ptr<IFilter> clone(filter.Clone());
    ASSERT_EQ(2, clone->GetInputParamsInfo().GetCount());
    EXPECT_STREQ("b", clone->GetInputParamsInfo().GetItem(1).GetName());
    // Different addresses show that the clone has descriptors of its own and does not depend on
    // the source filter staying alive.
    EXPECT_NE(&filter.GetInputParamsInfo().GetItem(1), &clone->GetInputParamsInfo().GetItem(1));
    EXPECT_EQ(1, clone->GetInputCurvesInfo().GetCount());
    EXPECT_STREQ("Stereo", clone->GetCurrentIOConfiguration().GetName());

    CRecordingFilter other;
    // Input descriptors serve as the source for output descriptors; the second one must arrive
    // with its default of 2.
    other.SetOutputParamsInfo(filter.GetInputParamsInfo());
    EXPECT_EQ(2, other.GetOutputParamsInfo().GetCount());
    EXPECT_EQ(2.0, other.GetOutputParamsInfo().GetItem(1).GetDefaultValue());
}

TEST(CBaseCoreDSPFilterTest, BlockPathAllocatesNothing)
{
    CRecordingFilter filter;
    filter.Initialize(44100.0, Params(-1, -1, -1));
    // A tail of 64 with blocks of 32 takes the loop through both paths: two blocks are processed
    // at counts 0 and 32, then two are skipped at 64 and 96, which ends at 128.
    filter.SetTail(64);
    Block block(32);
    int allocations = 0;
    {
        // The filter and the buffers are built before the counter exists, and the total is read
        // inside the scope. Allocations made by the setup or by the test macros are therefore left
        // out.
        ZolvaTest::CAllocationCounter counter;
        filter.Process(block.m_Block);
        for (int i = 0; i < 4; ++i) // processed within the tail, then skipped
            filter.ProcessSilence(block.m_Block);
        filter.UpdateOutputParams();
        filter.GetOutputParamsValues();
        filter.GetOutputCurvesDirty();
        allocations = counter.GetCount();
    }
    EXPECT_EQ(0, allocations);
    EXPECT_EQ(128, filter.SilentSamples());
}
