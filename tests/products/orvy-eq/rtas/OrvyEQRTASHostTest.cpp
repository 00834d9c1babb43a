// The three bundles as rtas-host runs them: audio through each edition with a band changed and the state saved,
// the Mono edition at flat settings as a convolution with its flat kernel, delayed by the latency it reports, and
// compensated flat output nulling against its input; the values the controls take and those they refuse.

#include "Support/HostProgram.h"
#include "Support/PngPixels.h"
#include "Support/Sanitizers.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <complex>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

using ZolvaTest::Quote;
using ZolvaTest::ReadPixels;

struct SEdition
{
    const char* name;
    int channels;
    const char* band; // a control of one band
    int editorHeight; // of the factory skin, 980 pixels wide (one row of controls per channel of settings)
};

const SEdition kEditions[] = {
    {"dual", 2, "1.2 kHz (1)", 588}, {"stereo", 2, "1.2 kHz", 470}, {"mono", 1, "1.2 kHz", 470}};

// The factory skin's size and the rectangle of its response graph, whose inside is drawn in one dark colour.
const int kEditorWidth = 980;
const int kGraphLeft = 64;
const int kGraphTop = 92;
const int kGraphWidth = 838;
const int kGraphHeight = 208;
const uint32_t kGraphFill = 0xFF0E1114u;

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
    // Loading the bundle again and again leaves the report to the plug-in: the platform's classes stay registered.
    EXPECT_EQ(std::string::npos, result.m_Output.find("could not be created")) << result.m_Output;
    // The render calls ran watched, and (in a sanitizer build) the leak check ran.
    EXPECT_NE(std::string::npos, result.m_Output.find("render calls: 0 allocations, 0 releases, 0 blocking locks"))
        << result.m_Output;
#if ZOLVA_TEST_ADDRESS_SANITIZER
    EXPECT_NE(std::string::npos, result.m_Output.find("create-destroy rounds, no leak;")) << result.m_Output;
#endif
}

// Each edition opens its editor with the factory skin: the picture has the skin's size and shows its response
// graph, not the host window's white.
TEST_P(OrvyEQRTASHost, TheEditorPictureShowsTheFactorySkin)
{
    const ZolvaTest::SHostResult result =
        RunHost(Bundle(GetParam().name) + " --editor-png " + Quote(Path("editor.png")));
    ASSERT_EQ(0, result.m_Exit) << result.m_Output;
    const std::string size =
        "saved the editor (" + std::to_string(kEditorWidth) + " x " + std::to_string(GetParam().editorHeight) + ")";
    EXPECT_NE(std::string::npos, result.m_Output.find(size)) << result.m_Output;
    EXPECT_EQ(std::string::npos, result.m_Output.find("runModalForWindow"))
        << "the factory skin loads without a parse report or an error box: " << result.m_Output;
    EXPECT_EQ(std::string::npos, result.m_Output.find("message box")) << result.m_Output;
    int width = 0;
    int height = 0;
    const std::vector<uint32_t> pixels = ReadPixels(Path("editor.png"), &width, &height);
    ASSERT_EQ(kEditorWidth, width);
    ASSERT_EQ(GetParam().editorHeight, height);
    const long graph = std::count(pixels.begin(), pixels.end(), kGraphFill);
    EXPECT_GT(graph, long(kGraphWidth) * kGraphHeight * 3 / 4) << "the graph's dark inside shows";
    EXPECT_EQ(0, std::count(pixels.begin(), pixels.end(), 0xFFFFFFFFu)) << "no host white shows through";
}

// Every edition ships the three model files of the plug-in model, and the list names them.
TEST_P(OrvyEQRTASHost, TheListNamesTheModelFilesTheInstancesLoad)
{
    const ZolvaTest::SHostResult result = RunHost(Bundle(GetParam().name) + " --list");
    ASSERT_EQ(0, result.m_Exit) << result.m_Output;
    EXPECT_NE(std::string::npos, result.m_Output.find("model files: model.model, shared.model, global.model\n"))
        << result.m_Output;
}

// The top of the response curve (the factory skin draws it orange) inside the graph of an editor picture: its row
// and column, or -1 when the graph shows no such pixel.
struct SCurveTop
{
    int x = -1;
    int y = -1;
};

SCurveTop ResponseCurveTop(const std::vector<uint32_t>& pixels, int width)
{
    SCurveTop top;
    for (int y = kGraphTop; y < kGraphTop + kGraphHeight; ++y)
        for (int x = kGraphLeft; x < kGraphLeft + kGraphWidth; ++x)
        {
            const uint32_t pixel = pixels[size_t(y) * size_t(width) + size_t(x)];
            const int r = int((pixel >> 16) & 0xFF);
            const int g = int((pixel >> 8) & 0xFF);
            const int b = int(pixel & 0xFF);
            // Orange, also where the line's anti-aliasing blends it with the dark background or a grey grid line.
            if (r >= 90 && r > g && r - b >= 50)
            {
                top.x = x;
                top.y = y;
                return top;
            }
        }
    return top;
}

// The picture after processing shows what was processed: raising the 1.2 kHz band lifts the response curve there,
// well above the flat curve of an untouched instance.
TEST(OrvyEQRTASHostMono, TheEditorPicturesResponseCurveRisesAtARaisedBand)
{
    TemporaryFolder folder;
    const std::string input = folder.Path() + "/in.wav";
    // Quiet noise: its spectrum stays below the picture's range and leaves the curve uncovered.
    std::vector<float> quiet = Noise(20000, 3);
    for (float& sample : quiet)
        sample *= 1e-4f;
    ASSERT_TRUE(ZolvaTest::WriteWave(input, quiet, 1, 44100));
    SCurveTop tops[2];
    const char* sets[2] = {"", " --set \"1.2 kHz=+12\""};
    for (int i = 0; i < 2; ++i)
    {
        const std::string picture = folder.Path() + "/editor" + std::to_string(i) + ".png";
        const ZolvaTest::SHostResult result =
            RunHost(Bundle("mono") + sets[i] + " --process " + Quote(input) + " " +
                    Quote(folder.Path() + "/out.wav") + " --editor-png " + Quote(picture));
        ASSERT_EQ(0, result.m_Exit) << result.m_Output;
        int width = 0;
        int height = 0;
        const std::vector<uint32_t> pixels = ReadPixels(picture, &width, &height);
        ASSERT_EQ(kEditorWidth, width);
        tops[i] = ResponseCurveTop(pixels, width);
        ASSERT_NE(-1, tops[i].y) << "no response curve in picture " << i;
    }
    EXPECT_LT(tops[1].y, tops[0].y - 20) << "the raised band lifts the curve";
    // 1.2 kHz lies a little past the middle of the logarithmic 20 Hz - 22 kHz axis.
    EXPECT_GT(tops[1].x, kGraphLeft + kGraphWidth * 45 / 100);
    EXPECT_LT(tops[1].x, kGraphLeft + kGraphWidth * 75 / 100);
}

// What the editor picture shows of the output's spectrum and level: the coloured pixels of the spectrum inside the
// graph (the rows around 0 dB, where the flat response curve runs, left out), and of the output meters at the
// right the topmost row of a lit segment and the number of lit pixels in the hot colours at the top of the scale.
struct SDisplay
{
    int spectrumPixels = 0;
    int meterTop = -1;
    int hotPixels = 0;
};

SDisplay DisplayOf(const std::vector<uint32_t>& pixels, int width, int height)
{
    const auto channels = [&](int x, int y, int& r, int& g, int& b) {
        const uint32_t pixel = pixels[size_t(y) * size_t(width) + size_t(x)];
        r = int((pixel >> 16) & 0xFF);
        g = int((pixel >> 8) & 0xFF);
        b = int(pixel & 0xFF);
    };
    SDisplay display;
    const int zeroRow = kGraphTop + kGraphHeight / 2;
    for (int y = kGraphTop; y < kGraphTop + kGraphHeight; ++y)
        for (int x = kGraphLeft; x < kGraphLeft + kGraphWidth; ++x)
        {
            int r, g, b;
            channels(x, y, r, g, b);
            if (std::abs(y - zeroRow) > 4 && std::max({r, g, b}) - std::min({r, g, b}) >= 25)
                ++display.spectrumPixels;
        }
    // The meters' column: below the controls' top, right of the switches.
    for (int y = 340; y < height; ++y)
        for (int x = 925; x < 970; ++x)
        {
            int r, g, b;
            channels(x, y, r, g, b);
            if (std::max({r, g, b}) < 150 || std::max({r, g, b}) - std::min({r, g, b}) < 40)
                continue; // unlit, or the white held peak
            if (display.meterTop < 0)
                display.meterTop = y;
            if (r >= 200 && g < 150)
                ++display.hotPixels;
        }
    return display;
}

// One NaN, one infinity and one huge sample (3.4e38) each as a burst of 100 samples early in a steady tone, in the
// Mono edition and in the left channel of the Dual one: a second after the last burst the editor shows the tone's
// spectrum and output level as a run without the bursts does (the held peaks above the meters, which hold 1.5 s
// and then fall slowly, left aside).
TEST(OrvyEQRTASHostEditor, AfterSamplesThatAreNoLevelTheSpectrumAndTheMetersShowTheSignal)
{
    TemporaryFolder folder;
    const int rate = 44100;
    const int frames = rate * 14 / 10;
    for (const int channels : {1, 2})
    {
        const char* edition = channels == 1 ? "mono" : "dual";
        SCOPED_TRACE(edition);
        SDisplay displays[2];
        for (const bool bursts : {false, true})
        {
            std::vector<float> wave(size_t(frames) * size_t(channels));
            for (int k = 0; k < frames; ++k)
                for (int c = 0; c < channels; ++c)
                    wave[size_t(k) * size_t(channels) + size_t(c)] =
                        static_cast<float>(0.5 * std::sin(2.0 * 3.14159265358979323846 * 1000.0 * k / rate));
            const float values[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                    3.4e38f};
            if (bursts)
                for (int i = 0; i < 3; ++i)
                    for (int k = 0; k < 100; ++k)
                        wave[size_t(rate / 20 * (i + 1) + k) * size_t(channels)] = values[i];
            const std::string input = folder.Path() + "/in.wav";
            const std::string picture = folder.Path() + "/editor.png";
            ASSERT_TRUE(ZolvaTest::WriteWave(input, wave, channels, rate));
            const ZolvaTest::SHostResult result = RunHost(Bundle(edition) + " --process " + Quote(input) + " " +
                                                          Quote(folder.Path() + "/out.wav") + " --editor-png " +
                                                          Quote(picture));
            ASSERT_EQ(0, result.m_Exit) << result.m_Output;
            int width = 0;
            int height = 0;
            const std::vector<uint32_t> pixels = ReadPixels(picture, &width, &height);
            ASSERT_EQ(kEditorWidth, width);
            displays[bursts] = DisplayOf(pixels, width, height);
        }
        const SDisplay& clean = displays[0];
        const SDisplay& hit = displays[1];
        std::printf("%s: spectrum %d pixels (clean %d), meter top row %d (clean %d), %d hot pixels (clean %d)\n",
                    edition, hit.spectrumPixels, clean.spectrumPixels, hit.meterTop, clean.meterTop, hit.hotPixels,
                    clean.hotPixels);
        ASSERT_GT(clean.spectrumPixels, 300);
        EXPECT_NEAR(clean.spectrumPixels, hit.spectrumPixels, clean.spectrumPixels / 20);
        ASSERT_GT(clean.meterTop, 0);
        // One segment of the meter at most.
        EXPECT_NEAR(clean.meterTop, hit.meterTop, 3);
        EXPECT_LE(hit.hotPixels, clean.hotPixels);
    }
}

// A NaN in a block makes it no silent block: the output for a burst of NaN after silence, and for NaN throughout
// whole blocks of every size, is the same at every block size.
TEST(OrvyEQRTASHostMono, NaNInputGivesTheSameOutputAtEveryBlockSize)
{
    TemporaryFolder folder;
    const int frames = 20000;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Silence, a burst of 1,000 samples, silence, then NaN to the end (more than two blocks of 4,096).
    std::vector<float> input(size_t(frames), 0.0f);
    std::fill(input.begin() + 5000, input.begin() + 6000, nan);
    std::fill(input.begin() + 10000, input.end(), nan);
    const std::string in = folder.Path() + "/in.wav";
    ASSERT_TRUE(ZolvaTest::WriteWave(in, input, 1, 44100));
    std::vector<std::vector<float>> outputs;
    for (const int block : {64, 512, 4096})
    {
        const std::string out = folder.Path() + "/out" + std::to_string(block) + ".wav";
        const ZolvaTest::SHostResult result = RunHost(Bundle("mono") + " --block " + std::to_string(block) +
                                                      " --process " + Quote(in) + " " + Quote(out));
        ASSERT_EQ(0, result.m_Exit) << result.m_Output;
        SF_INFO info;
        outputs.push_back(ZolvaTest::ReadWave(out, &info));
        ASSERT_EQ(size_t(frames), outputs.back().size());
    }
    // NaN where the burst passes the kernel's taps and from the NaN to the end, and only there.
    size_t nans = 0;
    for (const float sample : outputs[0])
        nans += std::isnan(sample) ? 1 : 0;
    EXPECT_EQ(size_t(1000 + 255 + 10000), nans);
    for (size_t i = 1; i < outputs.size(); ++i)
        for (size_t k = 0; k < size_t(frames); ++k)
        {
            uint32_t a, b;
            std::memcpy(&a, &outputs[0][k], sizeof a);
            std::memcpy(&b, &outputs[i][k], sizeof b);
            ASSERT_EQ(a, b) << "sample " << k << " at the block size " << (i == 1 ? 512 : 4096);
        }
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

// Bad values are refused before anything runs, with a message that names the control and says what it takes.
TEST(OrvyEQRTASHostSettings, BadValuesAreRefusedWithWhatTheControlTakes)
{
    struct SCase
    {
        const char* m_Edition;
        const char* m_Setting;
        int m_Exit;
        const char* m_Message;
    };
    const SCase cases[] = {
        {"stereo", "120 Hz=abc", 2,
         "--set \"120 Hz=abc\": 120 Hz (control 3) takes a number from -40.00 dB to 40.00 dB; \"abc\" is not a "
         "finite decimal number"},
        {"stereo", "120 Hz=nan", 2,
         "120 Hz (control 3) takes a number from -40.00 dB to 40.00 dB; \"nan\" is not a finite decimal number"},
        {"stereo", "120 Hz=inf", 2,
         "120 Hz (control 3) takes a number from -40.00 dB to 40.00 dB; \"inf\" is not a finite decimal number"},
        {"stereo", "120 Hz=6 Hz", 2,
         "120 Hz (control 3) takes a number from -40.00 dB to 40.00 dB; \"6 Hz\" is not a number, or one followed "
         "by dB"},
        {"stereo", "120 Hz=99", 2,
         "120 Hz (control 3) takes a number from -40.00 dB to 40.00 dB; \"99\" is out of range"},
        {"stereo", "120 Hz=-40.01", 2,
         "120 Hz (control 3) takes a number from -40.00 dB to 40.00 dB; \"-40.01\" is out of range"},
        {"stereo", "120 Hz=raw:x", 2,
         "120 Hz (control 3): raw:<n> takes a host value from 0 to 2147483647, not \"raw:x\""},
        {"stereo", "120 Hz", 2, "--set takes <control>=<value>, not \"120 Hz\""},
        {"stereo", "Loudness=1", 2, "no control Loudness (--controls lists them)"},
        {"stereo", "Mode=foo", 2,
         "Mode (control 12) takes one of Smooth, Sharp (case does not matter); \"foo\" is none of them"},
        {"mono", "Mix=101", 2, "Mix (control 13) takes a number from 0 % to 100 %; \"101\" is out of range"},
        {"dual", "Stereo Mode=M-S", 2,
         "Stereo Mode (control 2) takes one of L-R, Mid-Side (case does not matter); \"M-S\" is none of them"},
        {"dual", "Stereo Mode=MS", 2,
         "Stereo Mode (control 2) takes one of L-R, Mid-Side (case does not matter); \"MS\" is none of them"},
        {"dual", "Stereo Mode=Mid/Side", 2,
         "Stereo Mode (control 2) takes one of L-R, Mid-Side (case does not matter); \"Mid/Side\" is none of them"},
        {"dual", "120 Hz (1)=1e3", 2, "\"1e3\" is out of range"},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(std::string(test.m_Edition) + ": " + test.m_Setting);
        const ZolvaTest::SHostResult result = RunHost(Bundle(test.m_Edition) + " --set " + Quote(test.m_Setting));
        EXPECT_EQ(test.m_Exit, result.m_Exit) << result.m_Output;
        EXPECT_NE(std::string::npos, result.m_Output.find(test.m_Message)) << result.m_Output;
        EXPECT_EQ(std::string::npos, result.m_Output.find("set control")) << result.m_Output;
    }

    // What they do take: numbers with or without their unit, choices in any case; --controls lists them all.
    const ZolvaTest::SHostResult taken =
        RunHost(Bundle("dual") + " --set 'Stereo Mode=mid-side' --set '120 Hz (1)=6 dB' --set 'Mode (2)=SHARP' "
                                 "--set 'Mix (1)=50' --controls");
    ASSERT_EQ(0, taken.m_Exit) << taken.m_Output;
    for (const char* line : {"control 2: Stereo Mode = Mid-Side (2147483647), choices L-R, Mid-Side, default L-R\n",
                             "control 4: 120 Hz (1) = 6.00 dB (1234803097), range -40.00 dB to 40.00 dB, default "
                             "0.00 dB\n",
                             "control 26: Mode (2) = Sharp (2147483647), choices Smooth, Sharp, default Smooth\n",
                             "control 14: Mix (1) = 50 % (1073741824), range 0 % to 100 %, default 100 %\n"})
        EXPECT_NE(std::string::npos, taken.m_Output.find(line)) << line << taken.m_Output;
}

// A stereo file into the Mono edition: only its left channel is processed, and the host says so.
TEST(OrvyEQRTASHostMono, AStereoInputLosesItsRightChannelWithANote)
{
    TemporaryFolder folder;
    const std::vector<float> input = Noise(2000, 5);
    ASSERT_TRUE(ZolvaTest::WriteWave(folder / "in.wav", input, 2, 44100));
    const ZolvaTest::SHostResult result =
        RunHost(Bundle("mono") + " --process " + Quote(folder / "in.wav") + " " + Quote(folder / "out.wav"));
    ASSERT_EQ(0, result.m_Exit) << result.m_Output;
    EXPECT_NE(std::string::npos,
              result.m_Output.find("note: the input has 2 channels, the instance takes 1: the right channel is dropped"))
        << result.m_Output;
    SF_INFO info;
    EXPECT_EQ(1000u, ZolvaTest::ReadWave(folder / "out.wav", &info).size());
}

// The response of a flat setting, compensated, is a unit impulse at the impulse's own position, so the output
// nulls against the input: |H(f) - 1| up to half the rate, over a fine grid, in dB.
double CompensatedFlatNull(const char* edition, int rate, int* tail, int* latency)
{
    TemporaryFolder folder;
    const int leadIn = 4096; // the equaliser settles after its start
    const int frames = leadIn + 4096;
    std::vector<float> impulse(size_t(frames), 0.0f);
    impulse[size_t(leadIn)] = 1.0f;
    // A second impulse at the input's last sample: whatever rings on after it is the tail.
    impulse[size_t(frames) - 1] = 1.0f;
    if (!ZolvaTest::WriteWave(folder / "impulse.wav", impulse, 1, rate))
        return 0.0;
    const ZolvaTest::SHostResult result = RunHost(Bundle(edition) + " --compensate --block 300 --process " +
                                                  Quote(folder / "impulse.wav") + " " + Quote(folder / "out.wav"));
    EXPECT_EQ(0, result.m_Exit) << result.m_Output;
    *latency = Latency(result.m_Output);
    SF_INFO info;
    const std::vector<float> output = ZolvaTest::ReadWave(folder / "out.wav", &info);
    *tail = int(output.size()) - frames;
    if (output.size() < size_t(frames))
        return 0.0;
    double worst = 0.0;
    const double pi = 3.14159265358979323846;
    for (double frequency = 10.0; frequency <= 0.5 * rate; frequency += 10.0)
    {
        std::complex<double> response = 0.0;
        for (size_t k = size_t(leadIn) - 1024; k < size_t(leadIn) + 1024; ++k)
            response += double(output[k]) *
                        std::polar(1.0, -2.0 * pi * frequency * (double(k) - double(leadIn)) / double(rate));
        worst = std::max(worst, std::abs(response - 1.0));
    }
    return 20.0 * std::log10(std::max(worst, 1e-12));
}

TEST(OrvyEQRTASHostCompensate, AFlatSettingNullsAgainstTheInputUpToHalfTheRate)
{
    for (const int rate : {44100, 48000, 96000})
    {
        SCOPED_TRACE(rate);
        int tail = -1, latency = -1;
        const double null = CompensatedFlatNull("mono", rate, &tail, &latency);
        EXPECT_LT(null, -100.0) << "null " << null << " dB";
        // The flat kernel is the impulse delayed by the latency: nothing rings on after the input, so the output is
        // as long as the input.
        EXPECT_GT(latency, 0);
        EXPECT_EQ(0, tail);
        std::printf("flat null up to half the rate at %d Hz: %.1f dB (latency %d, tail %d)\n", rate, null, latency,
                    tail);
    }
}

// A preset saved from one run loads into the next; a file that is no preset is refused with a message.
TEST(OrvyEQRTASHostPresets, SavedPresetsLoadAndForeignFilesAreRefused)
{
    TemporaryFolder folder;
    const ZolvaTest::SHostResult saved =
        RunHost(Bundle("stereo") + " --set '1.2 kHz=-7.5' --save-preset " + Quote(folder / "cut.preset"));
    ASSERT_EQ(0, saved.m_Exit) << saved.m_Output;
    std::ifstream file(folder / "cut.preset");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(0u, text.find("<?xml")) << text;
    EXPECT_NE(std::string::npos, text.find("<Preset ")) << text;
    const ZolvaTest::SHostResult loaded =
        RunHost(Bundle("stereo") + " --load-preset " + Quote(folder / "cut.preset") + " --controls");
    ASSERT_EQ(0, loaded.m_Exit) << loaded.m_Output;
    EXPECT_NE(std::string::npos, loaded.m_Output.find("1.2 kHz = -7.50 dB")) << loaded.m_Output;

    std::ofstream(folder / "text.preset") << "not a preset";
    std::ofstream(folder / "other.preset") << "<Settings version=\"1\"/>";
    const struct
    {
        std::string m_File;
        const char* m_Message;
    } refused[] = {
        {folder / "text.preset", "its text is not an XML document"},
        {folder / "other.preset", "its root element is not \"Preset\""},
        {folder.Path(), "it is a folder"},
    };
    for (const auto& test : refused)
    {
        SCOPED_TRACE(test.m_File);
        const ZolvaTest::SHostResult result = RunHost(Bundle("stereo") + " --load-preset " + Quote(test.m_File));
        EXPECT_EQ(1, result.m_Exit) << result.m_Output;
        EXPECT_NE(std::string::npos, result.m_Output.find(test.m_Message)) << result.m_Output;
        // The driver says in words that the preset was not loaded, not with the plug-in library's error number.
        if (test.m_File != folder.Path())
        {
            EXPECT_NE(std::string::npos,
                      result.m_Output.find("rtas-host: the preset " + test.m_File + " was not loaded: the plug-in "
                                           "refused the state it holds"))
                << result.m_Output;
        }
        EXPECT_EQ(std::string::npos, result.m_Output.find("-7001")) << result.m_Output;
    }
}

// The test bundle's plug-in model has a persistent parameter "level" (default 3): its value travels in the state
// chunk under "model", and an edited chunk given back is saved again with the new value.
TEST(OrvyEQRTASHostModel, ThePluginModelsPersistentParameterTravelsInTheChunk)
{
    TemporaryFolder folder;
    const std::string bundle = Quote(ORVY_EQ_MODEL_TEST_BUNDLE);
    const ZolvaTest::SHostResult listed = RunHost(bundle + " --list");
    ASSERT_EQ(0, listed.m_Exit) << listed.m_Output;
    EXPECT_NE(std::string::npos, listed.m_Output.find("model files: model.model\n")) << listed.m_Output;

    const ZolvaTest::SHostResult saved = RunHost(bundle + " --save-chunk " + Quote(folder / "first.chunk"));
    ASSERT_EQ(0, saved.m_Exit) << saved.m_Output;
    const std::string stored = "<p0 name=\"level\" value=\"3\"/>";
    std::string chunk;
    {
        std::ifstream file(folder / "first.chunk", std::ios::binary);
        chunk.assign((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }
    const std::string::size_type model = chunk.find("<model>");
    ASSERT_NE(std::string::npos, model) << chunk.substr(56);
    const std::string::size_type level = chunk.find(stored, model);
    ASSERT_NE(std::string::npos, level) << chunk.substr(56);

    std::string edited = chunk;
    edited.replace(level, stored.size(), "<p0 name=\"level\" value=\"7\"/>");
    std::ofstream(folder / "edited.chunk", std::ios::binary) << edited;
    const ZolvaTest::SHostResult again = RunHost(bundle + " --load-chunk " + Quote(folder / "edited.chunk") +
                                                 " --save-chunk " + Quote(folder / "second.chunk"));
    ASSERT_EQ(0, again.m_Exit) << again.m_Output;
    std::ifstream file(folder / "second.chunk", std::ios::binary);
    const std::string second((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(std::string::npos, second.find("<p0 name=\"level\" value=\"7\"/>", second.find("<model>")))
        << second.substr(56);
}

TEST(OrvyEQRTASHostModel, TheQuickValidationBatteryPassesWithAModelOfItsOwn)
{
    const ZolvaTest::SHostResult result = RunHost(Quote(ORVY_EQ_MODEL_TEST_BUNDLE) + " --validate --quick");
    EXPECT_EQ(0, result.m_Exit) << result.m_Output;
    EXPECT_NE(std::string::npos, result.m_Output.find("validation: 0 check(s) failed")) << result.m_Output;
}

// The link test bundle's plug-in model links its parameter "g" (default 6) into the "330 Hz" band: a new instance
// starts with the band at 6 dB, as its host control shows (its default too) and its state holds; a state whose band
// was moved away from "g" reads back as it was saved; and the quick battery passes.
TEST(OrvyEQRTASHostModel, WhatTheModelSetsAsItLoadsIsWhatTheInstanceAndTheHostSee)
{
    TemporaryFolder folder;
    const std::string bundle = Quote(ORVY_EQ_LINK_TEST_BUNDLE);
    const ZolvaTest::SHostResult fresh = RunHost(bundle + " --controls --save-chunk " + Quote(folder / "fresh.chunk"));
    ASSERT_EQ(0, fresh.m_Exit) << fresh.m_Output;
    EXPECT_NE(std::string::npos,
              fresh.m_Output.find("330 Hz = 6.00 dB (1234803097), range -40.00 dB to 40.00 dB, default 6.00 dB"))
        << fresh.m_Output;
    const auto read = [&folder](const std::string& name) {
        std::ifstream file(folder / name, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    };
    const std::string chunk = read("fresh.chunk");
    EXPECT_NE(std::string::npos, chunk.find(" p3=\"6\"")) << chunk.substr(56);
    EXPECT_NE(std::string::npos, chunk.find("<p0 name=\"g\" value=\"6\"/>")) << chunk.substr(56);

    const ZolvaTest::SHostResult moved =
        RunHost(bundle + " --set '330 Hz=-3' --save-chunk " + Quote(folder / "moved.chunk"));
    ASSERT_EQ(0, moved.m_Exit) << moved.m_Output;
    const ZolvaTest::SHostResult restored = RunHost(bundle + " --load-chunk " + Quote(folder / "moved.chunk") +
                                                    " --controls --save-chunk " + Quote(folder / "again.chunk"));
    ASSERT_EQ(0, restored.m_Exit) << restored.m_Output;
    EXPECT_NE(std::string::npos, restored.m_Output.find("330 Hz = -3.00 dB")) << restored.m_Output;
    EXPECT_EQ(read("moved.chunk"), read("again.chunk"));

    const ZolvaTest::SHostResult validated = RunHost(bundle + " --validate --quick");
    EXPECT_EQ(0, validated.m_Exit) << validated.m_Output;
    EXPECT_NE(std::string::npos, validated.m_Output.find("validation: 0 check(s) failed")) << validated.m_Output;
}

// A value the control's text rounds is reported as it was set: "Mix" shows whole percents.
TEST(OrvyEQRTASHostControls, ASettingIsReportedAsItWasSet)
{
    const ZolvaTest::SHostResult result = RunHost(Bundle("mono") + " --set Mix=0.5 --set '1.2 kHz=-9'");
    ASSERT_EQ(0, result.m_Exit) << result.m_Output;
    EXPECT_NE(std::string::npos, result.m_Output.find("(Mix) to 0.5 % (shown as 0 %) (")) << result.m_Output;
    EXPECT_NE(std::string::npos, result.m_Output.find("(1.2 kHz) to -9.00 dB (")) << result.m_Output;
}

} // namespace
