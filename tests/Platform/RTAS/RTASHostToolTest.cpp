#include "RTAS/RTASTypes.h"
#include "Support/HostProgram.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using ZolvaTest::Quote;
using ZolvaTest::ReadWave;
using ZolvaTest::WriteWave;
typedef ZolvaTest::SHostResult SResult;

SResult RunHost(const std::string& arguments)
{
    return ZolvaTest::RunHostProgram(RTAS_HOST_PROGRAM, arguments);
}

class RTASHostTool : public ::testing::Test
{
protected:
    std::string Path(const std::string& name) const { return m_Folder.Path() + "/" + name; }

    TemporaryFolder m_Folder;
    const std::string m_Bundle = Quote(RTAS_TEST_GAIN_BUNDLE);
};

TEST_F(RTASHostTool, List_PrintsTheMakerAndTheEffectTypes)
{
    const SResult result = RunHost(m_Bundle + " --list");
    EXPECT_EQ(0, result.m_Exit) << result.m_Output;
    EXPECT_NE(std::string::npos, result.m_Output.find("manufacturer: Test Maker 'tstm'"));
    EXPECT_NE(std::string::npos, result.m_Output.find("names: Stand-in Gain|Gain|Gn (version 3)"));
    EXPECT_NE(std::string::npos,
              result.m_Output.find("type 1: '0010' plug-in 'tGai' category 1, 2 in / 2 out (stems 1, 1), gestalts 8, value 6"));
    EXPECT_NE(std::string::npos, result.m_Output.find("type 2: '0020'"));
    EXPECT_EQ(std::string::npos, result.m_Output.find("instance"));
}

TEST_F(RTASHostTool, Process_RunsAWaveThroughTheInstance)
{
    const int frames = 3000;
    std::vector<float> input(size_t(frames) * 2);
    for (int n = 0; n < frames; ++n)
    {
        input[size_t(2 * n)] = float(0.5 * std::sin(0.01 * n));
        input[size_t(2 * n + 1)] = float(0.25 * std::cos(0.02 * n));
    }
    ASSERT_TRUE(WriteWave(Path("in.wav"), input, 2, 48000));
    const SResult result = RunHost(m_Bundle + " --type 2x2 --block 137 --set Gain=0.5 --controls --midi 10:b0,07,7f"
                                   " --process " + Quote(Path("in.wav")) + " " + Quote(Path("out.wav")) +
                                   " --save-chunk " + Quote(Path("state.chunk")));
    ASSERT_EQ(0, result.m_Exit) << result.m_Output;
    EXPECT_NE(std::string::npos, result.m_Output.find("instance of type 1 ('0010'): 2 in / 2 out at 48000 Hz, blocks of 137"));
    EXPECT_NE(std::string::npos, result.m_Output.find("set control 2 (Gain) to 0.500"));
    EXPECT_NE(std::string::npos, result.m_Output.find("control 1: Bypass = off"));
    EXPECT_NE(std::string::npos, result.m_Output.find("MIDI out at 10: b0 07 7f"));
    EXPECT_NE(std::string::npos, result.m_Output.find("latency: 2 samples"));
    EXPECT_NE(std::string::npos, result.m_Output.find("saved chunk 'gnst'"));

    SF_INFO info;
    const std::vector<float> output = ReadWave(Path("out.wav"), &info);
    ASSERT_EQ(frames, info.frames);
    ASSERT_EQ(2, info.channels);
    EXPECT_EQ(48000, info.samplerate);
    // The controller in the first block sets the gain to 2 before that block's audio (the gain takes MIDI per
    // block); the output is delayed by the latency of 2 samples.
    for (int n = 0; n < frames; ++n)
        for (int c = 0; c < 2; ++c)
        {
            const float gain = 2.0f;
            const float expected = n < 2 ? 0.0f : gain * input[size_t(2 * (n - 2) + c)];
            ASSERT_FLOAT_EQ(expected, output[size_t(2 * n + c)]) << "sample " << n << " channel " << c;
        }

    // The saved chunk restores the gain of 2 in a new run; bypass passes the input delayed.
    std::ifstream chunk(Path("state.chunk"), std::ios::binary);
    const std::string record((std::istreambuf_iterator<char>(chunk)), std::istreambuf_iterator<char>());
    ASSERT_GT(record.size(), 56u);
    EXPECT_STREQ("gain=2", record.data() + 56);
    const SResult restored = RunHost(m_Bundle + " --type 1 --load-chunk " + Quote(Path("state.chunk")) + " --controls");
    EXPECT_EQ(0, restored.m_Exit) << restored.m_Output;
    EXPECT_NE(std::string::npos, restored.m_Output.find("control 2: Gain = 2.000"));
    const SResult bypassed = RunHost(m_Bundle + " --type 1 --bypass on --process " + Quote(Path("in.wav")) + " " +
                                     Quote(Path("bypassed.wav")));
    ASSERT_EQ(0, bypassed.m_Exit) << bypassed.m_Output;
    const std::vector<float> through = ReadWave(Path("bypassed.wav"), &info);
    ASSERT_EQ(size_t(frames) * 2, through.size());
    EXPECT_FLOAT_EQ(input[2 * 100 + 1], through[2 * 102 + 1]);
}

TEST_F(RTASHostTool, Stats_ReportTheBlockCallsCostAndTheLargestBlock)
{
    const int frames = 3000;
    ASSERT_TRUE(WriteWave(Path("in.wav"), std::vector<float>(size_t(frames) * 2, 0.25f), 2, 48000));
    const std::string process = " --process " + Quote(Path("in.wav")) + " " + Quote(Path("out.wav"));
    const SResult result = RunHost(m_Bundle + " --type 1 --block 137 --stats" + process);
    ASSERT_EQ(0, result.m_Exit) << result.m_Output;
    // 21 blocks of 137 samples and one of 123.
    const std::string::size_type line = result.m_Output.find("stats: 22 blocks, 0.062 s of audio in ");
    ASSERT_NE(std::string::npos, line) << result.m_Output;
    const std::string stats = result.m_Output.substr(line, result.m_Output.find('\n', line) - line);
    EXPECT_NE(std::string::npos, stats.find("x real time); largest block ")) << stats;
    long long position = -1;
    int samples = 0;
    ASSERT_EQ(2, std::sscanf(stats.c_str() + stats.find(" at sample "), " at sample %lld (%d samples", &position,
                             &samples))
        << stats;
    EXPECT_EQ(0, position % 137) << stats;
    EXPECT_EQ(position == 21 * 137 ? 123 : 137, samples) << stats;

    const SResult quiet = RunHost(m_Bundle + " --type 1 --block 137" + process);
    ASSERT_EQ(0, quiet.m_Exit) << quiet.m_Output;
    EXPECT_EQ(std::string::npos, quiet.m_Output.find("stats:")) << "only asked for";
}

TEST_F(RTASHostTool, Failures_AreReportedWithTheirExitCodes)
{
    struct SCase
    {
        std::string m_Arguments;
        int m_Exit;
        const char* m_Message;
    };
    const SCase cases[] = {
        {"", 2, "no bundle given"},
        {m_Bundle + " --block 0", 2, "bad block size"},
        {m_Bundle + " --bypass maybe", 2, "--bypass takes on or off"},
        {m_Bundle + " --frobnicate", 2, "unknown or incomplete option --frobnicate"},
        {m_Bundle + " --midi 10:zz", 2, "bad MIDI event"},
        {"/nonexistent/Missing.dpm --list", 1, "no bundle folder"},
        {Quote(RTAS_TEST_NO_GROUP_BUNDLE) + " --list", 1, "NewMachOPlugIn failed (-7003)"},
        {m_Bundle + " --type 6x6", 1, "no effect type 6x6"},
        {m_Bundle + " --set Volume=1", 1, "no control Volume"},
        {m_Bundle + " --load-chunk /nonexistent/state.chunk", 1, "cannot read"},
        {m_Bundle + " --process /nonexistent/in.wav out.wav", 1, "cannot read /nonexistent/in.wav"},
        {"/nonexistent/Missing.dpm --validate", 1, "no bundle folder"},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.m_Arguments);
        const SResult result = RunHost(test.m_Arguments);
        EXPECT_EQ(test.m_Exit, result.m_Exit) << result.m_Output;
        EXPECT_NE(std::string::npos, result.m_Output.find(test.m_Message)) << result.m_Output;
    }
}

} // namespace
