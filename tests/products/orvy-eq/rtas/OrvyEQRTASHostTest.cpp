// The three bundles as rtas-host runs them: audio through each edition with a band changed and the state saved,
// and the Mono edition at flat settings as a convolution with its flat kernel, delayed by the latency it reports.

#include "Support/HostProgram.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

using ZolvaTest::Quote;

struct SEdition
{
    const char* name;
    int channels;
    const char* band; // a control of one band
};

const SEdition kEditions[] = {{"dual", 2, "1.2 kHz (1)"}, {"stereo", 2, "1.2 kHz"}, {"mono", 1, "1.2 kHz"}};

std::string Bundle(const char* edition)
{
    return Quote(std::string(ORVY_EQ_BUNDLES_DIR) + "/orvy-eq-" + edition + ".dpm");
}

// In a sanitizer build rtas-host checks for leaks only where its battery asks (at exit the unloaded bundles'
// shared objects would look lost); the suppressions of the test environment reach it.
ZolvaTest::SHostResult RunHost(const std::string& arguments)
{
    return ZolvaTest::RunHostProgram(RTAS_HOST_PROGRAM, arguments);
}

int Latency(const std::string& output)
{
    const std::string::size_type at = output.find("latency: ");
    return at == std::string::npos ? -1 : std::stoi(output.substr(at + 9));
}

std::vector<float> Noise(size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> uniform(-0.5f, 0.5f);
    std::vector<float> samples(count);
    for (float& sample : samples)
        sample = uniform(random);
    return samples;
}

class OrvyEQRTASHost : public ::testing::TestWithParam<SEdition>
{
protected:
    std::string Path(const std::string& name) const { return m_Folder.Path() + "/" + name; }
    TemporaryFolder m_Folder;
};

TEST_P(OrvyEQRTASHost, ProcessesAWaveWithABandChangedAndSavesItsState)
{
    const SEdition& edition = GetParam();
    const int rate = 48000;
    const int frames = 20000;
    ASSERT_TRUE(ZolvaTest::WriteWave(Path("in.wav"), Noise(size_t(frames) * size_t(edition.channels), 7),
                                     edition.channels, rate));
    const ZolvaTest::SHostResult result =
        RunHost(Bundle(edition.name) + " --block 333 --set " + Quote(std::string(edition.band) + "=-12") +
                " --process " + Quote(Path("in.wav")) + " " + Quote(Path("out.wav")) + " --save-chunk " +
                Quote(Path("state.chunk")));
    ASSERT_EQ(0, result.m_Exit) << result.m_Output;
    EXPECT_NE(std::string::npos, result.m_Output.find("-12.00 dB")) << result.m_Output;
    EXPECT_GT(Latency(result.m_Output), 0) << result.m_Output;
    SF_INFO info;
    const std::vector<float> out = ZolvaTest::ReadWave(Path("out.wav"), &info);
    ASSERT_EQ(edition.channels, info.channels);
    ASSERT_EQ(frames, info.frames);
    ASSERT_EQ(rate, info.samplerate);
    double energy = 0.0;
    for (float sample : out)
    {
        ASSERT_TRUE(std::isfinite(sample));
        energy += double(sample) * sample;
    }
    EXPECT_GT(energy, 1.0);

    std::ifstream chunk(Path("state.chunk"), std::ios::binary);
    const std::string record((std::istreambuf_iterator<char>(chunk)), std::istreambuf_iterator<char>());
    ASSERT_GT(record.size(), 57u);
    EXPECT_NE(std::string::npos, record.find("<Preset")) << record.substr(56);
    EXPECT_EQ('\0', record.back());

    // The saved state restores into a new instance: the band comes back.
    const ZolvaTest::SHostResult restored =
        RunHost(Bundle(edition.name) + " --load-chunk " + Quote(Path("state.chunk")) + " --controls");
    ASSERT_EQ(0, restored.m_Exit) << restored.m_Output;
    EXPECT_NE(std::string::npos, restored.m_Output.find(std::string(edition.band) + " = -12.00 dB"))
        << restored.m_Output;
}

TEST_P(OrvyEQRTASHost, TheQuickValidationBatteryPasses)
{
    const ZolvaTest::SHostResult result = RunHost(Bundle(GetParam().name) + " --validate --quick");
    EXPECT_EQ(0, result.m_Exit) << result.m_Output;
    EXPECT_NE(std::string::npos, result.m_Output.find("validation: 0 check(s) failed")) << result.m_Output;
    // The render calls ran watched, and (in a sanitizer build) the leak check ran.
    EXPECT_NE(std::string::npos, result.m_Output.find("render calls: 0 allocations, 0 releases, 0 blocking locks"))
        << result.m_Output;
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_NE(std::string::npos, result.m_Output.find("create-destroy rounds, no leak;")) << result.m_Output;
#endif
}

// The editions have no editor yet: asked for a picture of it, the host says so, fails and writes no file.
TEST_P(OrvyEQRTASHost, SavesNoEditorPictureWithoutAnEditor)
{
    const ZolvaTest::SHostResult result =
        RunHost(Bundle(GetParam().name) + " --editor-png " + Quote(Path("editor.png")));
    EXPECT_EQ(1, result.m_Exit) << result.m_Output;
    EXPECT_NE(std::string::npos, result.m_Output.find("the plug-in has no editor view")) << result.m_Output;
    EXPECT_FALSE(std::ifstream(Path("editor.png")).good());
}

INSTANTIATE_TEST_SUITE_P(Editions, OrvyEQRTASHost, ::testing::ValuesIn(kEditions),
                         [](const ::testing::TestParamInfo<SEdition>& info) { return std::string(info.param.name); });

TEST(OrvyEQRTASHostMono, FlatSettingsConvolveWithTheFlatKernelDelayedByTheLatency)
{
    TemporaryFolder folder;
    const std::string impulsePath = folder.Path() + "/impulse.wav";
    const std::string noisePath = folder.Path() + "/noise.wav";
    const int rate = 44100;
    // Both signals start after a lead-in of silence, through which the equaliser settles after its start.
    const int leadIn = 4096;
    const int frames = leadIn + 6000;
    std::vector<float> impulse(frames, 0.0f);
    impulse[leadIn] = 1.0f;
    std::vector<float> noise = Noise(frames, 11);
    std::fill(noise.begin(), noise.begin() + leadIn, 0.0f);
    ASSERT_TRUE(ZolvaTest::WriteWave(impulsePath, impulse, 1, rate));
    ASSERT_TRUE(ZolvaTest::WriteWave(noisePath, noise, 1, rate));

    const ZolvaTest::SHostResult first =
        RunHost(Bundle("mono") + " --block 256 --process " + Quote(impulsePath) + " " + Quote(folder.Path() + "/k.wav"));
    ASSERT_EQ(0, first.m_Exit) << first.m_Output;
    const int latency = Latency(first.m_Output);
    ASSERT_GT(latency, 0);
    SF_INFO info;
    const std::vector<float> response = ZolvaTest::ReadWave(folder.Path() + "/k.wav", &info);
    ASSERT_EQ(size_t(frames), response.size());
    const std::vector<float> kernel(response.begin() + leadIn, response.end());
    // The flat kernel peaks at the latency, is symmetric about it and ends within twice the latency.
    size_t peak = 0;
    for (size_t k = 0; k < kernel.size(); ++k)
        if (std::fabs(kernel[k]) > std::fabs(kernel[peak]))
            peak = k;
    EXPECT_EQ(size_t(latency), peak);
    for (size_t d = 1; d <= size_t(latency); ++d)
        ASSERT_NEAR(kernel[latency - d], kernel[latency + d], 1e-7) << d;
    for (size_t k = size_t(2 * latency) + 2; k < kernel.size(); ++k)
        ASSERT_EQ(0.0f, kernel[k]) << k;

    const ZolvaTest::SHostResult second =
        RunHost(Bundle("mono") + " --block 100 --process " + Quote(noisePath) + " " + Quote(folder.Path() + "/y.wav"));
    ASSERT_EQ(0, second.m_Exit) << second.m_Output;
    const std::vector<float> output = ZolvaTest::ReadWave(folder.Path() + "/y.wav", &info);
    ASSERT_EQ(size_t(frames), output.size());
    double worst = 0.0;
    for (size_t n = leadIn; n < output.size(); ++n)
    {
        double expected = 0.0;
        for (size_t k = 0; k <= size_t(2 * latency) + 1 && k <= n; ++k)
            expected += double(kernel[k]) * noise[n - k];
        worst = std::max(worst, std::fabs(expected - output[n]));
    }
    EXPECT_LT(worst, 1e-5);
}

} // namespace
