// The Mono edition's equaliser inside the instance internals, driven block by block as the host adapter does.

#include "COrvyEQ.h"
#include "OrvyEQInstance.h"

#include "Support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Zolva::Audio;
using namespace Zolva::Audio::Plugin;

namespace {

typedef DSP::Filters::CSpectrumAnalyzer::CCurve CSpectrumCurve;

// The published spectrum of the only channel (null when curve 1 is not one).
const CSpectrumCurve* Spectrum(CAudioPluginInternalsBase& instance)
{
    return dynamic_cast<const CSpectrumCurve*>(&instance.GetFilter()->GetOutputCurvesValues().GetValue(1));
}

// The highest level of the spectrum's points.
double Loudest(const CSpectrumCurve& spectrum)
{
    double loudest = -1e9;
    for (int i = 0; i < spectrum.GetTable().GetCount(); ++i)
        loudest = std::max(loudest, spectrum.GetTable().GetSample(i));
    return loudest;
}

} // namespace

// No warm-up: from the first block after InitAudio on, with the analysis on, the blocks, the output refresh and
// the first publication of the analysed spectrum to its capture factory allocate nothing; so do those after the
// instance is initialised again at another sample rate.
TEST(MonoOrvyEQInstance, FirstBlocksAndPublicationAfterInitAudioAllocateNothing)
{
    ZolvaTest::COrvyEQInstance edition("Mono", new PluginsFilters::COrvyEQ(PluginsFilters::COrvyEQ::Config{1, 1}));
    CAudioPluginInternalsBase& instance = *edition;
    ASSERT_EQ(1.0, edition.Inputs().GetItem(1 + PluginsFilters::COrvyEQ::kAnalysis).GetValue()) << "analysis on";
    ZolvaTest::CBlockDriver driver;
    for (int k = 0; k < 4096; ++k)
        driver.inputs.GetStream(0).GetWritableData()[k] = 0.25f * static_cast<float>(std::sin(0.03 * k));

    for (double sampleRate : {44100.0, 96000.0})
    {
        SCOPED_TRACE(sampleRate);
        const int blockSize = 512;
        DSP::CFilterInitParams init;
        init.maxBlockSize = blockSize;
        instance.InitAudio(sampleRate, init);
        const CSpectrumCurve* spectrum = Spectrum(instance);
        ASSERT_NE(nullptr, spectrum);
        // InitAudio publishes the silent spectrum; the signal shows only in what the blocks publish.
        EXPECT_EQ(-200.0, Loudest(*spectrum));
        const int publications = driver.publications;

        int allocations = -1;
        {
            ZolvaTest::CAllocationCounter counter;
            for (int i = 0; i < 16; ++i)
                driver.Run(instance, blockSize);
            allocations = counter.GetCount();
        }
        EXPECT_EQ(0, allocations);
        EXPECT_GT(driver.publications, publications);
        EXPECT_GT(Loudest(*spectrum), -100.0) << "the spectrum was published while counting";
        EXPECT_EQ(instance.GetOutputCurves().GetFactory(1).GetValuePointer(), spectrum);
    }
}
