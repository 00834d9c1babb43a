/*
 * Drives a spectrum analyser filter with constant blocks and checks its descriptors, transform
 * sizes, tail length and curves. Process takes in samples, UpdateOutputParams recomputes the
 * analysers' curves, and UpdateOutputCurves publishes them to the output values and marks them
 * dirty, so a test has to make the calls in that order to see a result. Curves come in pairs per
 * channel, instant at 2 * c and max at 2 * c + 1. Equality of two analyses is checked element by
 * element without tolerance, which works because equal input gives equal curves.
 */
#include "Zolva/Audio/DSP/Filters/CSpectrumAnalyzer.h"

#include "Support/AllocationCounter.h"
#include "Support/FilterTestHelpers.h"
#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace Zolva::Audio::DSP;
using Zolva::Audio::DSP::Filters::CSpectrumAnalyzer;
using ZolvaTest::ApplyParams;
using ZolvaTest::ConstantBlock;

namespace {

// Positions of the input parameters, in the order the descriptor test lists them; ApplyParams and
// the variations address values by these numbers.
enum
{
    kPrecision,
    kSpeed,
    kAttack,
    kRelease,
    kPeakReset,
    kAbsThreshold,
    kRelThreshold
};

// The equaliser's configuration of the analyser.
CSpectrumAnalyzer::Config EqualiserConfig(int channels, bool mix = false)
{
    // The instant curves span 20 to 22000 Hz and the gain axis starts at -120 dB. With `mix` set,
    // the channels share a single analyser.
    return CSpectrumAnalyzer::Config{channels, 20.0, 22000.0, -120.0, mix};
}

// Feeds `blocks` blocks of 1024 samples of the constant values (one per channel).
void Feed(CSpectrumAnalyzer& analyzer, int channels, std::vector<float> values, int blocks)
{
    // One buffer serves all the blocks, so a feed of 8 blocks is 8192 samples, four times the
    // default transform size of 2048.
    ConstantBlock block(channels, 1024, values);
    for (int i = 0; i < blocks; ++i)
        analyzer.Process(block.m_Block);
}

// An ASSERT leaves only this helper, not the test that called it. The counts are compared first,
// so that the loop indexes elements both tables have.
void ExpectSameTables(const CSpectrumAnalyzer::CTable& e, const CSpectrumAnalyzer::CTable& a)
{
    ASSERT_EQ(e.GetCount(), a.GetCount());
    ASSERT_EQ(e.GetElementsCount(), a.GetElementsCount());
    for (int i = 0; i < e.GetElementsCount(); ++i)
        ASSERT_EQ(e.GetElement(i), a.GetElement(i)) << i;
    EXPECT_EQ(e.GetMin(), a.GetMin());
    EXPECT_EQ(e.GetMax(), a.GetMax());
    EXPECT_EQ(e.GetScale(), a.GetScale());
}

// Covers the instant curve alone; a test that needs the max curve compares its table directly.
void ExpectSameCurves(const CSpectrumAnalyzer::CAnalyzer& expected, const CSpectrumAnalyzer::CAnalyzer& actual)
{
    ExpectSameTables(expected.GetInstantCurve().GetTable(), actual.GetInstantCurve().GetTable());
}

} // namespace

TEST(CSpectrumAnalyzerTest, Descriptors_InputsAndFilterInfo)
{
    using namespace Zolva::DataModel::Objects;
    const CSpectrumAnalyzer analyzer(EqualiserConfig(1));
    ZolvaTest::ExpectParamInfos(
        analyzer.GetInputParamsInfo(),
        {{"Precision", ParamTypeInteger, 1, 10, 7, "", "Precision of the audio to frequencies transform.", 0, nullptr},
         {"Speed", ParamTypeReal, 0, 200, 100, "%", "", 0, nullptr},
         {"Attack", ParamTypeReal, 0, 5000, 0, "ms", "", 0, nullptr},
         {"Release", ParamTypeReal, 0, 5000, 300, "ms", "", 0, nullptr},
         {"Peak Reset", ParamTypeReal, 0, 60, 0, "dB/s", "", 0, nullptr},
         {"Abs Threshold", ParamTypeReal, -120, 0, -120, "dB", "", 0, nullptr},
         {"Rel Threshold", ParamTypeReal, 0, 100, 0, "%", "", 0, nullptr}});
    ZolvaTest::ExpectFilterIdentity(analyzer, "Spectrum Analyzer", "1.0", "Spectrum Analyzer", 1, 0);
}

TEST(CSpectrumAnalyzerTest, Descriptors_CurvesPerChannelWithAFixedMaxSpectrumAxis)
{
    const CSpectrumAnalyzer one(EqualiserConfig(1));
    ASSERT_EQ(2, one.GetOutputCurvesInfo().GetCount());
    EXPECT_STREQ("Instant Spectrum", one.GetOutputCurvesInfo().GetItem(0).GetName());
    EXPECT_STREQ("Max Spectrum", one.GetOutputCurvesInfo().GetItem(1).GetName());

    const CSpectrumAnalyzer two(EqualiserConfig(2));
    const char* names[] = {"Instant Spectrum(1)", "Max Spectrum(1)", "Instant Spectrum(2)", "Max Spectrum(2)"};
    ASSERT_EQ(4, two.GetOutputCurvesInfo().GetCount());
    EXPECT_EQ(4, two.GetOutputCurvesValues().GetCount());
    // Reading the dirty flags takes a non-const filter, hence the cast.
    EXPECT_EQ(4, const_cast<CSpectrumAnalyzer&>(two).GetOutputCurvesDirty().GetCount());
    for (int i = 0; i < 4; ++i)
    {
        const Zolva::DataModel::Objects::IConstCurveInfo& curve = two.GetOutputCurvesInfo().GetItem(i);
        EXPECT_STREQ(names[i], curve.GetName());
        EXPECT_STREQ("Frequency", curve.GetXInfo().GetName());
        EXPECT_STREQ("Hz", curve.GetXInfo().GetUnit());
        // Odd indexes are the max curves. Their axis starts at 10 Hz even though the configuration
        // says 20, while the upper end is the same for both.
        EXPECT_EQ(i % 2 ? 10.0 : 20.0, curve.GetXInfo().GetMin()) << i;
        EXPECT_EQ(i % 2 ? 10.0 : 20.0, curve.GetXInfo().GetDefaultValue()) << i;
        EXPECT_EQ(22000.0, curve.GetXInfo().GetMax());
        EXPECT_STREQ("Gain", curve.GetYInfo().GetName());
        EXPECT_STREQ("dB", curve.GetYInfo().GetUnit());
        EXPECT_EQ(-120.0, curve.GetYInfo().GetMin());
        EXPECT_EQ(0.0, curve.GetYInfo().GetMax());
        EXPECT_EQ(-120.0, curve.GetYInfo().GetDefaultValue());
        EXPECT_FALSE(const_cast<CSpectrumAnalyzer&>(two).GetOutputCurvesDirty().GetItem(i).IsDirty());
    }
}

TEST(CSpectrumAnalyzerTest, FFTSizeAndFrameCountFollowPrecisionSpeedAndSampleRate)
{
    struct Case
    {
        double sampleRate;
        double precision;
        double speed;
        int n;
        int frames;
    };
    // At 44100 Hz the sizes fit a doubling per precision step: 32 at 1, 2048 at 7, 16384 at 10.
    // They also follow the rate in powers of two: 96000 Hz doubles 2048 to 4096, while 48000 Hz is
    // too close to 44100 to change it.
    const Case cases[] = {{44100, 7, 100, 2048, 1},  {48000, 7, 100, 2048, 1},   {44100, 10, 100, 16384, 4},
                          {44100, 7, 0, 2048, 1},    {44100, 1, 100, 32, 1},     {96000, 7, 100, 4096, 1},
                          {192000, 10, 200, 65536, 7}, {8000, 1, 100, 4, 1},
                          // A sample rate that is not a positive finite number counts as none: the parameters
                          // are ignored.
                          {std::nan(""), 7, 100, 0, 0}, {-44100, 7, 100, 0, 0},
                          {std::numeric_limits<double>::infinity(), 7, 100, 0, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.sampleRate << " Hz, precision " << c.precision);
        CSpectrumAnalyzer analyzer(EqualiserConfig(2));
        ZolvaTest::InitializeWithDefaults(analyzer, c.sampleRate);
        // The sample rate has to be set first; after a rate that was refused, this call leaves
        // size and frame count at 0.
        ApplyParams(analyzer, {{kPrecision, c.precision}, {kSpeed, c.speed}});
        for (int i = 0; i < 2; ++i)
        {
            EXPECT_EQ(c.n, analyzer.GetAnalyzer(i).GetSize());
            EXPECT_EQ(c.frames, analyzer.GetAnalyzer(i).GetFramesCount());
        }
    }
}

TEST(CSpectrumAnalyzerTest, TailLength)
{
    CSpectrumAnalyzer analyzer(EqualiserConfig(1));
    EXPECT_EQ(0, analyzer.GetTailLength());
    ApplyParams(analyzer, {{kPrecision, 10.0}});
    EXPECT_EQ(0, analyzer.GetAnalyzer(0).GetSize()) << "no sample rate: parameters are ignored";

    ZolvaTest::InitializeWithDefaults(analyzer, 44100.0);
    const double release = 300 * 0.001 * 44100.0;
    // A release time covers 20 dB, so 200 dB takes ten of them: 10 * 13230 = 132300 samples. Two
    // transform lengths of 2048 come on top, 136396 in all.
    EXPECT_EQ(static_cast<int>(0.05 * 200 * release) + 2 * 2048, analyzer.GetTailLength());
    // 6 dB/s: the max curve's fall through 200 dB is the longer.
    ApplyParams(analyzer, {{kPeakReset, 6.0}});
    // 6 dB per second needs about 33 seconds for 200 dB, or 1470000 samples. The longer of the two
    // falls decides; they are not added.
    EXPECT_EQ(static_cast<int>(200 / (6.0 / 44100.0)) + 2 * 2048, analyzer.GetTailLength());

    EXPECT_EQ(0, CSpectrumAnalyzer(EqualiserConfig(0)).GetTailLength());
}

TEST(CSpectrumAnalyzerTest, MixingFeedsTheAverageOfTheChannelsToOneAnalyser)
{
    CSpectrumAnalyzer mixed(EqualiserConfig(2, true));
    // Two channels but one analyser, so with mixing the analyser index is always 0.
    ASSERT_EQ(1, mixed.GetAnalyzersCount());
    CSpectrumAnalyzer reference(EqualiserConfig(1));
    CSpectrumAnalyzer other(EqualiserConfig(1));
    for (CSpectrumAnalyzer* analyzer : {&mixed, &reference, &other})
        ZolvaTest::InitializeWithDefaults(*analyzer, 44100.0);

    // The average of 1 and 3 is 2, the level the reference gets on its single channel.
    Feed(mixed, 2, {1.0f, 3.0f}, 8);
    Feed(reference, 1, {2.0f}, 8);
    Feed(other, 1, {1.0f}, 8);
    for (CSpectrumAnalyzer* analyzer : {&mixed, &reference, &other})
        analyzer->UpdateOutputParams();
    ExpectSameCurves(reference.GetAnalyzer(0), mixed.GetAnalyzer(0));
    // A level of 1 has to give a different curve, or the equality above would also hold for an
    // analyser that ignores its input.
    EXPECT_NE(reference.GetAnalyzer(0).GetInstantCurve().GetTable().GetSample(0),
              other.GetAnalyzer(0).GetInstantCurve().GetTable().GetSample(0));

    // Every channel's curves show the one analysis and are marked together.
    mixed.UpdateOutputCurves();
    const auto& values = mixed.GetOutputCurvesValues();
    // The addresses are compared, not the contents: both channels' entries refer to the same curve
    // object.
    EXPECT_EQ(&values.GetValue(0), &values.GetValue(2));
    EXPECT_EQ(&values.GetValue(1), &values.GetValue(3));
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(mixed.GetOutputCurvesDirty().GetItem(i).IsDirty()) << i;
    EXPECT_EQ(reference.GetAnalyzer(0).GetInstantCurve().GetValue(0.0), values.GetValue(2).GetValue(0.0));

    // A block with a single input mixes what is there.
    CSpectrumAnalyzer single(EqualiserConfig(2, true));
    ZolvaTest::InitializeWithDefaults(single, 44100.0);
    // The sum is still divided by the two configured channels: 4 / 2 = 2, the reference's level
    // again. Dividing by the one input present would give 4.
    Feed(single, 1, {4.0f}, 8);
    single.UpdateOutputParams();
    ExpectSameCurves(reference.GetAnalyzer(0), single.GetAnalyzer(0));
}

TEST(CSpectrumAnalyzerTest, BlockWithFewerInputsThanAnalysersChangesNothing)
{
    CSpectrumAnalyzer analyzer(EqualiserConfig(2));
    ZolvaTest::InitializeWithDefaults(analyzer, 44100.0);
    // Cloned before the short block, as a record of the state that block must not alter.
    std::unique_ptr<IFilter> untouched(analyzer.Clone());

    ZolvaTest::Variations variations(analyzer, {{kPrecision, 10.0}}, {{kPrecision, 9.0}});
    ConstantBlock block(1, 4096, {0.5f});
    block.m_Block.variations = &variations.m_Variations;
    analyzer.Process(block.m_Block);
    // Had the start or end values been applied, the size would be 16384 or 8192 instead of the
    // default 2048.
    EXPECT_EQ(2048, analyzer.GetAnalyzer(0).GetSize());

    analyzer.UpdateOutputParams();
    untouched->UpdateOutputParams();
    const CSpectrumAnalyzer& expected = dynamic_cast<const CSpectrumAnalyzer&>(*untouched);
    for (int i = 0; i < 2; ++i)
        ExpectSameCurves(expected.GetAnalyzer(i), analyzer.GetAnalyzer(i));

    // With both inputs the start values set the analysis up for the block and the end values after it.
    ConstantBlock both(2, 64, {0.5f, 0.5f});
    both.m_Block.variations = &variations.m_Variations;
    analyzer.Process(both.m_Block);
    // The end precision of 9 gives 8192, so the size left behind comes from the end values and not
    // from the start value of 10.
    EXPECT_EQ(8192, analyzer.GetAnalyzer(1).GetSize());
}

TEST(CSpectrumAnalyzerTest, CurvesArePublishedOnlyByUpdateOutputCurves)
{
    CSpectrumAnalyzer analyzer(EqualiserConfig(2));
    ZolvaTest::InitializeWithDefaults(analyzer, 44100.0);
    const auto& values = analyzer.GetOutputCurvesValues();
    // Index 2 is channel 1's instant curve. The reference is kept across the publication below, so
    // publishing has to update this object and not replace it.
    const auto& instant = dynamic_cast<const CSpectrumAnalyzer::CCurve&>(values.GetValue(2));
    EXPECT_EQ(0, instant.GetTable().GetCount());

    // Channel 0 stays silent and channel 1 gets a signal, so one publication shows both the floor
    // and a level above it.
    Feed(analyzer, 2, {0.0f, 0.25f}, 8);
    analyzer.UpdateOutputParams();
    EXPECT_EQ(0, instant.GetTable().GetCount()) << "recomputed, not yet published";
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(analyzer.GetOutputCurvesDirty().GetItem(i).IsDirty());

    analyzer.UpdateOutputCurves();
    ASSERT_EQ(analyzer.GetAnalyzer(1).GetInstantCurve().GetTable().GetCount(), instant.GetTable().GetCount());
    // One less than half the transform size: 2048 / 2 - 1.
    EXPECT_EQ(1023, instant.GetTable().GetCount());
    ExpectSameCurves(analyzer.GetAnalyzer(1), analyzer.GetAnalyzer(1));
    EXPECT_EQ(analyzer.GetAnalyzer(1).GetInstantCurve().GetValue(0.0), instant.GetValue(0.0));
    EXPECT_GT(instant.GetValue(0.0), -200.0);
    // The floor of the values is -200 dB, lower than the -120 dB at which the curve's axis begins.
    EXPECT_EQ(-200.0, values.GetValue(0).GetValue(0.0)) << "silent channel shows the floor";
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(analyzer.GetOutputCurvesDirty().GetItem(i).IsDirty()) << i;

    // Nothing new: nothing published, the reader's clearing stands.
    for (int i = 0; i < 4; ++i)
        analyzer.GetOutputCurvesDirty().GetItem(i).ClearDirty();
    // No block was processed since the last update, so there is nothing to recompute. Setting the
    // flags again would make a reader redraw unchanged curves.
    analyzer.UpdateOutputParams();
    analyzer.UpdateOutputCurves();
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(analyzer.GetOutputCurvesDirty().GetItem(i).IsDirty()) << i;
}

TEST(CSpectrumAnalyzerTest, CloneCopiesTheAnalysisAndPointsAtItsOwnFunctions)
{
    CSpectrumAnalyzer analyzer(EqualiserConfig(1));
    ZolvaTest::InitializeWithDefaults(analyzer, 44100.0);
    Feed(analyzer, 1, {0.5f}, 8);
    analyzer.UpdateOutputParams();
    analyzer.UpdateOutputCurves();

    std::unique_ptr<IFilter> copy(analyzer.Clone());
    CSpectrumAnalyzer& clone = dynamic_cast<CSpectrumAnalyzer&>(*copy);
    for (int i = 0; i < 2; ++i)
    {
        // The clone's entries must refer to its own curves. Entries copied from the source would
        // point into an object that may be destroyed first.
        EXPECT_NE(&analyzer.GetOutputCurvesValues().GetValue(i), &clone.GetOutputCurvesValues().GetValue(i));
        EXPECT_EQ(analyzer.GetOutputCurvesValues().GetValue(i).GetValue(0.0),
                  clone.GetOutputCurvesValues().GetValue(i).GetValue(0.0));
        // A reader of the clone has seen nothing yet, so the curves it starts with are marked as
        // new.
        EXPECT_TRUE(clone.GetOutputCurvesDirty().GetItem(i).IsDirty());
    }
    EXPECT_STREQ("Max Spectrum", clone.GetOutputCurvesInfo().GetItem(1).GetName());
    EXPECT_EQ(analyzer.GetTailLength(), clone.GetTailLength());

    // Both go on alike: the phase is drawn from the same fixed seed.
    Feed(analyzer, 1, {0.25f}, 4);
    Feed(clone, 1, {0.25f}, 4);
    analyzer.UpdateOutputParams();
    clone.UpdateOutputParams();
    // Equal only if the clone also took over the samples already collected and the decay state,
    // since both filters continue from the middle of an analysis.
    ExpectSameCurves(analyzer.GetAnalyzer(0), clone.GetAnalyzer(0));
}

TEST(CSpectrumAnalyzerTest, ProcessingAndOutputUpdatesAllocateNothing)
{
    CSpectrumAnalyzer analyzer(EqualiserConfig(2));
    ZolvaTest::InitializeWithDefaults(analyzer, 44100.0);
    ConstantBlock block(2, 1024, {0.5f, -0.25f});
    analyzer.Process(block.m_Block);
    analyzer.UpdateOutputParams();
    analyzer.UpdateOutputCurves();

    // Release and Speed change while Precision keeps its default, so the transform size stays 2048
    // throughout the counted calls.
    ZolvaTest::Variations variations(analyzer, {{kRelease, 100.0}}, {{kSpeed, 150.0}});
    ZolvaTest::CAllocationCounter counter;
    for (int i = 0; i < 8; ++i)
        analyzer.Process(block.m_Block);
    block.m_Block.variations = &variations.m_Variations;
    analyzer.Process(block.m_Block);
    analyzer.ProcessSilence(block.m_Block);
    analyzer.UpdateOutputParams();
    analyzer.UpdateOutputCurves();
    analyzer.Reset();
    EXPECT_EQ(0, counter.GetCount());
}

// No warm-up: the blocks and the publication right after initialisation, after a clone and after each new
// precision (larger, smaller, then larger than ever) allocate nothing; only the parameter change itself sizes the
// analysers. Each publication shows exactly the analysers' curves.
TEST(CSpectrumAnalyzerTest, FirstPublicationAfterInitializeOrANewPrecisionAllocatesNothing)
{
    for (bool mix : {false, true})
    {
        SCOPED_TRACE(mix ? "mixed" : "per channel");
        CSpectrumAnalyzer analyzer(EqualiserConfig(2, mix));
        ZolvaTest::InitializeWithDefaults(analyzer, 44100.0);
        std::unique_ptr<IFilter> copy(analyzer.Clone());
        CSpectrumAnalyzer& clone = dynamic_cast<CSpectrumAnalyzer&>(*copy);
        ConstantBlock block(2, 512, {0.5f, -0.25f});

        // 0.0 stands for no parameter change and tests the state right after initialising or
        // cloning. The others go from 2048 to 8192, down to 512 and up to 16384, so memory kept
        // from an earlier size cannot hide an allocation at the last one.
        for (double precision : {0.0, 9.0, 5.0, 10.0})
            for (CSpectrumAnalyzer* filter : {&analyzer, &clone})
            {
                SCOPED_TRACE(testing::Message() << "precision " << precision << (filter == &clone ? ", clone" : ""));
                if (precision > 0.0)
                    ApplyParams(*filter, {{kPrecision, precision}});
                // The count is taken out of the inner scope before any check runs, because the
                // test macros may allocate themselves. The -1 cannot pass for a real count.
                int allocations = -1;
                {
                    ZolvaTest::CAllocationCounter counter;
                    for (int i = 0; i < 3; ++i)
                        filter->Process(block.m_Block);
                    filter->UpdateOutputParams();
                    filter->UpdateOutputCurves();
                    allocations = counter.GetCount();
                }
                EXPECT_EQ(0, allocations);
                // Without a publication a count of 0 would prove nothing. Three blocks are 1536
                // samples, less than most of these transform sizes, and the curves still have to
                // come out.
                ASSERT_TRUE(filter->GetOutputCurvesDirty().GetItem(0).IsDirty()) << "published while counting";
                for (int c = 0; c < 2; ++c)
                {
                    // When mixing, both channels' curves are compared with the only analyser,
                    // number 0.
                    const CSpectrumAnalyzer::CAnalyzer& source = filter->GetAnalyzer(mix ? 0 : c);
                    const auto& values = filter->GetOutputCurvesValues();
                    ExpectSameTables(source.GetInstantCurve().GetTable(),
                                     dynamic_cast<const CSpectrumAnalyzer::CCurve&>(values.GetValue(2 * c)).GetTable());
                    ExpectSameTables(source.GetMaxCurve().GetTable(),
                                     dynamic_cast<const CSpectrumAnalyzer::CCurve&>(values.GetValue(2 * c + 1)).GetTable());
                }
                // Cleared so that a dirty flag in the next round can only come from that round's
                // publication.
                for (int i = 0; i < 4; ++i)
                    filter->GetOutputCurvesDirty().GetItem(i).ClearDirty();
            }
    }
}
