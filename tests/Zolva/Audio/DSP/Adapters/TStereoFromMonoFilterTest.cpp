/*
 * Runs two mono test filters side by side behind a stereo adapter and checks how their
 * descriptors, answers and blocks are joined and split. In joined lists the right filter's entries
 * follow the left filter's, so its entry i sits at the left count plus i. The plain adapter shows
 * the left filter's input descriptors as they are, while the full one doubles parameters and
 * strings and gives the two filters separate halves of the values. Further tests cover two parts
 * that work on their own: the mux over two output clocks and the list that repeats a range of
 * descriptors.
 */
#include "Zolva/Audio/DSP/Adapters/TFullStereoFromMonoFilter.h"
#include "Zolva/Audio/DSP/Adapters/TStereoFromMonoFilter.h"

#include "Zolva/Audio/DSP/Streams/CAudioStreams.h"
#include "Zolva/Audio/DSP/Properties/CFilterProperties.h"
#include "Zolva/Audio/DSP/Properties/CFilterPropertiesVariations.h"
#include "Zolva/Audio/DSP/Adapters/AdapterTestStreams.h"
#include "Zolva/Audio/DSP/Adapters/ChannelTestFilter.h"
#include "Support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Zolva::Audio::DSP;
using ZolvaTest::CChannelTestFilter;
using ZolvaTest::ParamName;
using ZolvaTest::SAdapterStreams;

namespace {

typedef TStereoFromMonoFilter<CChannelTestFilter> CPlainPair;
// Input parameters 0 to 12 belong to the left filter and 13 to 25 to the right one, so the tests
// below reach the right filter's Gain and Mix at 13 and 14.
typedef TFullStereoFromMonoFilter<CChannelTestFilter> CFullPair;

} // namespace

TEST(TStereoFromMonoFilterTest, FullAdapterDoublesInputDescriptorsAndPlainOneSharesThem)
{
    CFullPair full;
    const ParamsInfoList& params = full.GetInputParamsInfo();
    // Twice the 13 parameters of one filter. The count is asserted because the lookups below go up
    // to index 25, which is 13 + 12.
    ASSERT_EQ(26, params.GetCount());
    EXPECT_EQ("Gain (L)", ParamName(params, 0));
    EXPECT_EQ("Mix (L)", ParamName(params, 1));
    EXPECT_EQ("Gain (R)", ParamName(params, 13));
    EXPECT_EQ("Mix (R)", ParamName(params, 14));
    EXPECT_EQ("P12 (R)", ParamName(params, 25));
    // Both copies of Gain are compared with the left filter's item 0: doubling may change the
    // name, but type, range, default, unit and comment must carry over.
    for (int index : {0, 13})
    {
        const Zolva::DataModel::Objects::IConstParamInfo& info = params.GetItem(index);
        const Zolva::DataModel::Objects::IConstParamInfo& source = full.GetLeftFilter().GetInputParamsInfo().GetItem(0);
        EXPECT_EQ(source.GetType(), info.GetType());
        EXPECT_EQ(source.GetMin(), info.GetMin());
        EXPECT_EQ(source.GetMax(), info.GetMax());
        EXPECT_EQ(source.GetDefaultValue(), info.GetDefaultValue());
        EXPECT_STREQ(source.GetUnit(), info.GetUnit());
        EXPECT_STREQ(source.GetComment(), info.GetComment());
    }
    EXPECT_EQ(2, full.GetInputStringsInfo().GetCount());
    EXPECT_STREQ("Label (R)", full.GetInputStringsInfo().GetItem(1).GetName());
    // Custom properties are not doubled. Equal addresses show that the adapter answers the left
    // filter's own list and not a copy of it.
    EXPECT_EQ(&full.GetLeftFilter().GetInputCustomPropertiesInfo(), &full.GetInputCustomPropertiesInfo());

    CPlainPair plain;
    // The same address means no list is built here, which is also why the name below has no
    // channel suffix.
    EXPECT_EQ(&plain.GetLeftFilter().GetInputParamsInfo(), &plain.GetInputParamsInfo());
    EXPECT_EQ("Gain", ParamName(plain.GetInputParamsInfo(), 0));
    EXPECT_EQ(1, plain.GetLeftFilter().m_Config.channels);
    EXPECT_EQ(1, plain.GetRightFilter().m_Config.resolution);
}

// Outputs are joined even by the plain adapter, since the two filters measure different signals
// although they share their input descriptors.
TEST(TStereoFromMonoFilterTest, OutputListsAreLeftThenRight)
{
    CPlainPair pair;
    ASSERT_EQ(2, pair.GetOutputParamsInfo().GetCount());
    EXPECT_EQ("Level (L)", ParamName(pair.GetOutputParamsInfo(), 0));
    EXPECT_EQ("Level (R)", ParamName(pair.GetOutputParamsInfo(), 1));
    EXPECT_EQ("Peak (R)", ParamName(pair.GetPrivateOutputParamsInfo(), 1));
    // The test filters have no output curves, and the joined infos, values and dirty flags must
    // then all be empty lists.
    EXPECT_EQ(0, pair.GetOutputCurvesInfo().GetCount());
    EXPECT_EQ(0, pair.GetOutputCurvesValues().GetCount());
    EXPECT_EQ(0, pair.GetOutputCurvesDirty().GetCount());

    // The values are written straight into the filters, and the joined lists must show them
    // without an update call. Index 0 reads the left filter and index 1 the right one, for the
    // public and the private outputs alike.
    pair.GetLeftFilter().m_Levels.SetValue(0, 0.25);
    pair.GetRightFilter().m_Levels.SetValue(0, 0.5);
    pair.GetRightFilter().m_Peaks.SetValue(0, 0.75);
    ASSERT_EQ(2, pair.GetOutputParamsValues().GetCount());
    EXPECT_EQ(0.25, pair.GetOutputParamsValues().GetValue(0));
    EXPECT_EQ(0.5, pair.GetOutputParamsValues().GetValue(1));
    EXPECT_EQ(0.75, pair.GetPrivateOutputParamsValues().GetValue(1));

    // UpdateOutputCurves binds the value views to the lists the filters answer now.
    pair.GetRightFilter().m_OtherLevels.SetValue(0, 0.125);
    // Before this call index 1 still reads 0.5 from m_Levels; afterwards it reads 0.125 from
    // m_OtherLevels. A view that kept its first binding would go on showing the old list.
    pair.UpdateOutputCurves();
    EXPECT_EQ(0.125, pair.GetOutputParamsValues().GetValue(1));
}

// The longer tail and the larger latency win, as the two filters run side by side and not one
// after the other. A tail of -1 outranks any length.
TEST(TStereoFromMonoFilterTest, TailsAndLatenciesCombine)
{
    struct Case
    {
        int left;
        int right;
        int tail;
        // How many times the right filter's tail may be asked for, 0 or 1.
        int rightAsked;
    };
    // With (-1, 250) a plain maximum would give 250, but the answer is -1, and the left filter's
    // -1 settles it without asking the right filter. With (100, -1) the right one has to be asked.
    const Case tails[] = {{100, 250, 250, 1}, {-1, 250, -1, 0}, {100, -1, -1, 1}, {0, 0, 0, 1}};
    for (const Case& c : tails)
    {
        CPlainPair pair;
        pair.GetLeftFilter().SetTail(c.left);
        pair.GetRightFilter().SetTail(c.right);
        EXPECT_EQ(c.tail, pair.GetTailLength()) << c.left << ", " << c.right;
        EXPECT_EQ(c.rightAsked, pair.GetRightFilter().m_TailCalls);
    }
    // Equal values give 512 and not 1024, which rules out a sum; the other two rows put the larger
    // value on either side.
    const int latencies[][3] = {{512, 512, 512}, {0, 64, 64}, {64, 0, 64}};
    for (const auto& c : latencies)
    {
        CPlainPair pair;
        pair.GetLeftFilter().SetLatency(c[0]);
        pair.GetRightFilter().SetLatency(c[1]);
        EXPECT_EQ(c[2], pair.GetLatency());
    }
}

// The pair handles bypass when both filters do. The left one is asked first, and its refusal ends
// the question.
TEST(TStereoFromMonoFilterTest, BypassHandlingAndSilenceCombine)
{
    CPlainPair pair;
    pair.GetRightFilter().m_HandlesBypass = true;
    EXPECT_FALSE(pair.HandlesBypass());
    // The right filter would have said yes, so a count of 0 shows that the left filter's no
    // decided the answer.
    EXPECT_EQ(0, pair.GetRightFilter().m_HandlesBypassCalls) << "the right filter is not asked";
    pair.GetLeftFilter().m_HandlesBypass = true;
    EXPECT_TRUE(pair.HandlesBypass());
    // The pair has no internal state of its own to offer, and the two reserved lookups answer
    // their fixed values 0 and -1.
    EXPECT_EQ(nullptr, pair.GetInternalState());
    EXPECT_EQ(0, pair.ReservedLookup(5));
    EXPECT_EQ(-1, pair.ReservedIndexLookup(5, 1));

    SAdapterStreams streams(2, 2, 8, SAdapterStreams::Inputs::Numbered);
    // The left filter's answer stays the same throughout, so the change from true to false below
    // comes from the right filter alone.
    pair.GetRightFilter().m_SilenceAnswer = true;
    EXPECT_TRUE(pair.ProcessSilence(streams.m_Block));
    // Both filters must be run exactly once for the silent block, since each has its own output to
    // deal with.
    EXPECT_EQ(1, pair.GetLeftFilter().m_SilenceCalls);
    EXPECT_EQ(1, pair.GetRightFilter().m_SilenceCalls);
    EXPECT_EQ(1, pair.GetLeftFilter().m_LastSilenceOutputs) << "each filter gets its one output";
    pair.GetRightFilter().m_SilenceAnswer = false;
    EXPECT_FALSE(pair.ProcessSilence(streams.m_Block));
}

TEST(TStereoFromMonoFilterTest, ProcessingDescriptionHasTwiceTheChannelFiltersChannels)
{
    CPlainPair pair;
    const IProcessInfo& info = pair.GetProcessInfo();
    ASSERT_EQ(2, info.GetInputs().GetCount());
    ASSERT_EQ(2, info.GetOutputs().GetCount());
    // Without any configurations there is no valid default index, hence -1.
    EXPECT_EQ(0, info.GetIOConfigurations().GetCount());
    EXPECT_EQ(-1, info.GetDefaultIOConfigurationIndex());
    EXPECT_STREQ("Main", info.GetName());
    // Stream names are the channel filter's own, with no (L) or (R) added, so both inputs carry
    // the same name and can be told apart by index only.
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_STREQ("Channel In", info.GetInputs().GetItem(i).GetName());
        EXPECT_STREQ("the input", info.GetInputs().GetItem(i).GetComment());
        EXPECT_STREQ("Channel Out", info.GetOutputs().GetItem(i).GetName());
    }
    // Two calls must answer the same object, so a reference such as info stays usable after
    // another call.
    EXPECT_EQ(&pair.GetProcessInfo(), static_cast<const IProcessInfo*>(&pair.GetProcessInfo()));
    EXPECT_EQ(2, pair.GetCurrentIOConfiguration().GetInputs().GetCount());
}

TEST(TStereoFromMonoFilterTest, EachChannelFilterProcessesItsOwnStream)
{
    CFullPair pair;
    CFilterInitParams params;
    // Asks for default values at initialization, so the left filter runs with gain 1 below. The
    // right gain is set after this step to make the two channels differ.
    params.resetToDefaults = true;
    pair.Initialize(44100.0, params);
    SAdapterStreams streams(2, 2, 8, SAdapterStreams::Inputs::Numbered);
    pair.GetRightFilter().m_Gain = 3.0;
    {
        // Counting begins after the filters and streams have been set up, so that just the Process
        // call has to be free of allocations.
        ZolvaTest::CAllocationCounter counter;
        pair.Process(streams.m_Block);
        EXPECT_EQ(0, counter.GetCount());
    }
    EXPECT_EQ(1.0f, streams.Out(0, 0));
    // Stream 1 carries the value 2, and the right gain of 3 makes it 6. With the streams swapped
    // or the gain applied to the wrong side, one of the two checks would fail.
    EXPECT_EQ(6.0f, streams.Out(1, 7)) << "stream 1 through the right filter";

    // A block with one stream of each side: the right filter gets empty lists.
    SAdapterStreams mono(1, 1, 8, SAdapterStreams::Inputs::Numbered);
    pair.Process(mono.m_Block);
    EXPECT_EQ(0, pair.GetRightFilter().m_LastInputs);
    EXPECT_EQ(0, pair.GetRightFilter().m_LastOutputs);
    EXPECT_EQ(1.0f, mono.Out(0, 0));
}

TEST(TStereoFromMonoFilterTest, FullAdapterHandsEachFilterItsHalfOfTheInputs)
{
    CFullPair pair;
    pair.Initialize(44100.0, CFilterInitParams());
    CFilterProperties properties;
    properties.InitializeWithDefaults(TFilterInputsInfo<CFullPair>(pair));
    // Index 13 of the doubled list is the right filter's parameter 0, its gain.
    properties.GetParamsValues().SetValue(13, 5.0);
    pair.SetProperties(properties);
    EXPECT_EQ(1.0, pair.GetLeftFilter().m_Params[0]) << "the left filter keeps its default";
    EXPECT_EQ(5.0, pair.GetRightFilter().m_Params[0]);
    // The last parameter of the right half, index 25 in the doubled list, shows that the split
    // reaches the end of the list with no shift.
    EXPECT_EQ(0.0, pair.GetRightFilter().m_Params[12]);

    // Within a block: only the right filter's gain changes, so the left filter sees no change vector.
    CFilterPropertiesVariations variations;
    variations.InitializeWithDefaults(TFilterInputsInfo<CFullPair>(pair), 2);
    // The defaults are committed before the edit, so the change computed below starts from the
    // default gain 1.
    variations.CommitChanges();
    variations.GetWritableEndProperties().GetParamsValues().SetValue(13, 2.0);
    // The flag uses the same doubled index as the value. It has to be set before ComputeChanges
    // works out the changes for the 8 samples.
    variations.GetWritableEndProperties().GetDirtyFlags(kParamsKind).GetItem(13).SetDirty();
    variations.ComputeChanges(8);
    SAdapterStreams streams(2, 2, 8, SAdapterStreams::Inputs::Numbered);
    streams.m_Block.variations = &variations;
    {
        ZolvaTest::CAllocationCounter counter;
        pair.Process(streams.m_Block);
        EXPECT_EQ(0, counter.GetCount());
    }
    EXPECT_EQ(0, pair.GetLeftFilter().m_LastParamChanges);
    EXPECT_EQ(1, pair.GetRightFilter().m_LastParamChanges);
    // The gain moves from 1 to 2 over 8 samples, which is 0.125 a sample. The start is the
    // variations' own default 1, not the 5 given earlier through SetProperties.
    EXPECT_DOUBLE_EQ((2.0 - 1.0) / 8, pair.GetRightFilter().m_LastGainChange);
    // The input 2 times the end gain 2 gives 4 already at sample 0, while the left stream keeps
    // its 1.
    EXPECT_EQ(4.0f, streams.Out(1, 0)) << "the right filter took its end gain 2";
    EXPECT_EQ(1.0f, streams.Out(0, 0));

    // A block without variations must reach the filters as such. Handing on the halves split for
    // the previous block would replay an old change.
    streams.m_Block.variations = nullptr;
    pair.Process(streams.m_Block);
    EXPECT_EQ(nullptr, pair.GetLeftFilter().m_LastVariations);
}

TEST(TStereoFromMonoFilterTest, CloneIsIndependentWithTheSameDescriptorsAndValues)
{
    CFullPair pair;
    CFilterProperties properties;
    properties.InitializeWithDefaults(TFilterInputsInfo<CFullPair>(pair));
    // Index 14 is 13 + 1, the right filter's Mix.
    properties.GetParamsValues().SetValue(14, 7.0);
    pair.SetProperties(properties);

    // The caller owns the clone and deletes it at the end of the test.
    IFilter* clone = pair.Clone();
    // Casting to a reference throws std::bad_cast if the clone is of another type, so the checks
    // below work on a full stereo adapter.
    CFullPair& copy = dynamic_cast<CFullPair&>(*clone);
    ASSERT_EQ(26, copy.GetInputParamsInfo().GetCount());
    for (int i = 0; i < 26; ++i)
        EXPECT_EQ(ParamName(pair.GetInputParamsInfo(), i), ParamName(copy.GetInputParamsInfo(), i));
    EXPECT_EQ("Level (R)", ParamName(copy.GetOutputParamsInfo(), 1));
    EXPECT_EQ(7.0, copy.GetRightFilter().m_Params[1]);

    properties.GetParamsValues().SetValue(14, 1.0);
    pair.SetProperties(properties);
    EXPECT_EQ(7.0, copy.GetRightFilter().m_Params[1]) << "the clone keeps its own filters";
    // A clone whose views had been copied as they were would still read the original's filters.
    // Writing to one side and reading both shows that they were bound anew.
    copy.GetRightFilter().m_Levels.SetValue(0, 0.5);
    EXPECT_EQ(0.5, copy.GetOutputParamsValues().GetValue(1)) << "the clone's views read the clone's filters";
    EXPECT_EQ(0.0, pair.GetOutputParamsValues().GetValue(1));
    // The clock appears in the clone's right filter, and the original must go on answering null.
    copy.GetRightFilter().m_HasSync = true;
    EXPECT_NE(nullptr, copy.GetOutputDataSync());
    EXPECT_EQ(nullptr, pair.GetOutputDataSync());
    delete clone;
}

// The mux forwards to the first filter that has a clock at the time of the call, so a clock may
// appear after the mux was built. With none it answers null, not ready and rate 0.
TEST(COutputDataSyncMuxTest, FollowsWhicheverFilterHasAClock)
{
    CChannelTestFilter first;
    CChannelTestFilter second;
    COutputDataSyncMux mux(&first, &second);
    EXPECT_EQ(nullptr, mux.GetActiveSync());
    EXPECT_FALSE(mux.IsReady());
    EXPECT_EQ(0.0, mux.GetRefreshRate());

    second.m_HasSync = true;
    second.m_Sync.SetSampleRate(1000.0);
    second.m_Sync.SetRefreshRate(10.0);
    // The mux answers itself and not the filter's clock, so a caller keeps the same object when
    // the clock behind it changes.
    EXPECT_EQ(&mux, mux.GetActiveSync());
    EXPECT_EQ(10.0, mux.GetRefreshRate());
    mux.Reset();
    EXPECT_FALSE(mux.IsReady());
    // At 1000 samples a second and 10 refreshes a second, one refresh is due after 1000 / 10 = 100
    // samples.
    second.m_Sync.AddSamples(100);
    EXPECT_TRUE(mux.IsReady());
    mux.SetRefreshRate(20.0);
    EXPECT_EQ(20.0, second.m_Sync.GetRefreshRate());
    EXPECT_EQ(0.0, first.m_Sync.GetRefreshRate()) << "a filter without a clock is left alone";

    first.m_HasSync = true;
    first.m_Sync.SetRefreshRate(50.0);
    // Both filters have a clock now, with rates 50 and 20, and the first filter's is the one that
    // counts.
    EXPECT_EQ(50.0, mux.GetRefreshRate());
}

// Items before the range pass through once, then comes the whole range marked (L), the whole range
// again marked (R), and last the items after it.
TEST(TMonoToStereoInfoTest, DoublesOnlyTheGivenRange)
{
    using Zolva::DataModel::Objects::CParamInfo;
    using Zolva::DataModel::Objects::IConstParamInfo;
    Zolva::CoreUtilities::TDynamicCollection<CParamInfo, IConstParamInfo, ParamsInfoList> source(3);
    const char* names[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i)
        source.GetVector()[i] = CParamInfo(2, 0.0, 1.0, 0.5, names[i]);
    struct Case
    {
        int first;
        int last;
        std::vector<std::string> names;
    };
    // A last index of -1 means up to the end of the source. The range 1..1 of three items gives 3
    // + 1 = 4 entries, and 1..-1 repeats two of them and gives 5.
    const Case cases[] = {{0, -1, {"A (L)", "B (L)", "C (L)", "A (R)", "B (R)", "C (R)"}},
                          {1, 1, {"A", "B (L)", "B (R)", "C"}},
                          {1, -1, {"A", "B (L)", "C (L)", "B (R)", "C (R)"}}};
    for (const Case& c : cases)
    {
        const TMonoToStereoInfo<CParamInfo, IConstParamInfo> doubled(source, c.first, c.last);
        EXPECT_EQ(c.first, doubled.GetFirst());
        // The getter answers the index as it was given, so -1 stays -1 and is not turned into 2.
        EXPECT_EQ(c.last, doubled.GetLast());
        std::vector<std::string> got;
        for (int i = 0; i < doubled.GetCount(); ++i)
            got.push_back(doubled.GetItem(i).GetName());
        EXPECT_EQ(c.names, got) << c.first << ".." << c.last;
    }
}
