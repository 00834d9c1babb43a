#include "RTAS/RTASTypes.h"
#include "Support/FolderEntries.h"
#include "Support/HostProgram.h"
#include "Support/Sanitizers.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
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

std::string ReadText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

void WriteText(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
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
    const std::string in = Quote(Path("in.wav"));
    ASSERT_TRUE(WriteWave(Path("in.wav"), std::vector<float>(200, 0.25f), 2, 48000));
    ASSERT_EQ(0, mkdir(Path("folder").c_str(), 0755));
    ASSERT_EQ(0, mkfifo(Path("fifo").c_str(), 0644));
    const SCase cases[] = {
        {"", 2, "no bundle given"},
        {m_Bundle + " --block 0", 2, "bad block size 0: --block takes a block size in samples"},
        {m_Bundle + " --block", 2, "--block takes a block size in samples"},
        {m_Bundle + " --block 1048577", 2, "bad block size 1048577: --block takes a block size in samples from 1 to "
                                           "1048576"},
        {m_Bundle + " --bypass maybe", 2, "--bypass takes on or off"},
        {m_Bundle + " --frobnicate", 2, "unknown option --frobnicate"},
        {m_Bundle + " --midi 10:zz", 2, "bad MIDI event"},
        // Rates: a value is required, and a rate that is not the input's is refused unless forced.
        {m_Bundle + " --rate", 2, "--rate takes a sample rate in Hz, e.g. --rate 48000"},
        {m_Bundle + " --rate --controls", 2, "--rate takes a sample rate in Hz"},
        {m_Bundle + " --rate fast", 2, "bad sample rate fast: --rate takes a sample rate in Hz"},
        {m_Bundle + " --rate -44100", 2, "bad sample rate -44100"},
        {m_Bundle + " --rate 44100 --process " + in + " " + Quote(Path("out.wav")), 2,
         "is at 48000 Hz, not the 44100 Hz of --rate: rtas-host does not resample, and the output would play at "
         "the wrong speed (--force-rate processes it as 44100 Hz anyway)"},
        {m_Bundle + " --force-rate --process " + in + " " + Quote(Path("out.wav")), 2, "--force-rate needs --rate and --process"},
        {m_Bundle + " --compensate", 2, "--compensate needs --process"},
        {m_Bundle + " --process " + in, 2, "--process takes <in.wav> <out.wav>"},
        // Settings: every bad one is a usage error that names the control and says what it takes.
        {m_Bundle + " --set", 2, "--set takes <control>=<value>"},
        {m_Bundle + " --set Gain", 2, "--set takes <control>=<value>, not \"Gain\""},
        {m_Bundle + " --set Volume=1", 2, "--set \"Volume=1\": no control Volume (--controls lists them)"},
        {m_Bundle + " --set '#9=1'", 2, "no control #9"},
        {m_Bundle + " --set Gain=abc", 2,
         "--set \"Gain=abc\": Gain (control 2) takes a number from 0.000 to 2.000; \"abc\" is not a finite decimal "
         "number"},
        {m_Bundle + " --set Gain=", 2, "\"\" is not a finite decimal number"},
        {m_Bundle + " --set Gain=nan", 2, "\"nan\" is not a finite decimal number"},
        {m_Bundle + " --set Gain=inf", 2, "\"inf\" is not a finite decimal number"},
        {m_Bundle + " --set Gain=-inf", 2, "\"-inf\" is not a finite decimal number"},
        {m_Bundle + " --set Gain=1e999", 2, "\"1e999\" is not a finite decimal number"},
        {m_Bundle + " --set Gain=0x1", 2, "\"0x1\" is not a number alone"},
        {m_Bundle + " --set Gain=1.5abc", 2, "\"1.5abc\" is not a number alone"},
        {m_Bundle + " --set Gain=2.5", 2, "Gain (control 2) takes a number from 0.000 to 2.000; \"2.5\" is out of range"},
        {m_Bundle + " --set Gain=-0.1", 2, "\"-0.1\" is out of range"},
        {m_Bundle + " --set Gain=raw:x", 2,
         "--set \"Gain=raw:x\": Gain (control 2): raw:<n> takes a host value from 0 to 2147483647, not \"raw:x\""},
        {m_Bundle + " --set Gain=raw:-1", 2, "not \"raw:-1\""},
        {m_Bundle + " --set Gain=raw:2147483648", 2, "not \"raw:2147483648\""},
        {m_Bundle + " --set Gain=raw:", 2, "not \"raw:\""},
        {m_Bundle + " --set Bypass=maybe", 2,
         "Bypass (control 1) takes one of off, on (case does not matter); \"maybe\" is none of them"},
        {m_Bundle + " --set Bypass=1", 2, "\"1\" is none of them"},
        // Automation: a time of the input and a setting read as strictly as --set.
        {m_Bundle + " --automate 0.5", 2, "--automate takes <seconds> <control>=<value>"},
        {m_Bundle + " --automate soon Gain=1", 2, "--automate takes a time in seconds (0 or more), not \"soon\""},
        {m_Bundle + " --automate -1 Gain=1", 2, "not \"-1\""},
        {m_Bundle + " --automate 1 Gain=3", 2, "--automate \"Gain=3\": Gain (control 2) takes a number from"},
        {m_Bundle + " --automate 1 Level=1", 2, "no control Level"},
        {m_Bundle + " --automate 1e999 Gain=1", 2, "not \"1e999\""},
        // Files: found before anything is processed, and read only when regular and not too large.
        {"/nonexistent/Missing.dpm --list", 1, "no bundle folder"},
        {Quote(RTAS_TEST_NO_GROUP_BUNDLE) + " --list", 1, "NewMachOPlugIn failed (-7003)"},
        {m_Bundle + " --type 6x6", 1, "no effect type 6x6"},
        {m_Bundle + " --load-chunk /nonexistent/state.chunk", 1, "cannot read /nonexistent/state.chunk: No such file"},
        {m_Bundle + " --load-chunk " + Quote(Path("folder")), 1, "folder: it is a folder"},
        {m_Bundle + " --load-chunk /dev/zero", 1, "cannot read /dev/zero: it is not a regular file"},
        {m_Bundle + " --load-chunk " + Quote(Path("fifo")), 1, "fifo: it is not a regular file"},
        {m_Bundle + " --load-preset " + Quote(Path("folder")), 1, "folder: it is a folder"},
        {m_Bundle + " --load-preset /dev/zero", 1, "cannot read /dev/zero: it is not a regular file"},
        {m_Bundle + " --process /nonexistent/in.wav out.wav", 1,
         "cannot read /nonexistent/in.wav: No such file or directory\n"},
        {m_Bundle + " --process " + in + " /nonexistent/out.wav", 1,
         "cannot write /nonexistent/out.wav: No such file or directory"},
        {m_Bundle + " --process " + in + " " + Quote(Path("folder")), 1, "folder: it is a folder"},
        {m_Bundle + " --process " + in + " /dev/null", 1, "cannot write /dev/null: it is not a regular file"},
        {m_Bundle + " --process " + in + " " + Quote(Path("out.wav")) + " --editor-png " + Quote(Path("folder")), 1,
         "folder: it is a folder"},
        {m_Bundle + " --save-chunk " + Quote(Path("folder")), 1, "folder: it is a folder"},
        {m_Bundle + " --save-chunk /nonexistent/state.chunk", 1, "cannot write /nonexistent/state.chunk"},
        {m_Bundle + " --save-preset /nonexistent/gain.preset", 1, "cannot write /nonexistent/gain.preset"},
        {"/nonexistent/Missing.dpm --validate", 1, "no bundle folder"},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.m_Arguments);
        const SResult result = RunHost(test.m_Arguments);
        EXPECT_EQ(test.m_Exit, result.m_Exit) << result.m_Output;
        EXPECT_NE(std::string::npos, result.m_Output.find(test.m_Message)) << result.m_Output;
        // Every message of the driver has the one prefix.
        EXPECT_EQ(std::string::npos, result.m_Output.find("rtas host")) << result.m_Output;
        // A refusal writes nothing: no output file, and no temporary file left in the folder.
        EXPECT_FALSE(std::ifstream(Path("out.wav")).good());
        EXPECT_EQ((std::vector<std::string>{"fifo", "folder", "in.wav"}), FolderEntries(m_Folder.Path()));
        EXPECT_EQ(std::vector<std::string>(), FolderEntries(Path("folder")));
    }
}

TEST_F(RTASHostTool, Set_TakesNumbersWithTheirUnitAndChoicesInAnyCase)
{
    struct SCase
    {
        const char* m_Setting;
        const char* m_Shown;
    };
    const SCase cases[] = {
        {"Gain=0.5", "set control 2 (Gain) to 0.500"},
        {"Gain= 1.25 ", "set control 2 (Gain) to 1.250"},
        {"Gain=+2", "set control 2 (Gain) to 2.000"},
        {"Gain=0", "set control 2 (Gain) to 0.000"},
        {"Gain=5e-1", "set control 2 (Gain) to 0.500"},
        {"gain=raw:0", "set control 2 (Gain) to 0.000 (0)"},
        {"#2=1", "set control 2 (Gain) to 1.000"},
        {"Bypass=ON", "set control 1 (Bypass) to on"},
        {"Bypass=Off", "set control 1 (Bypass) to off"},
        // A number the control's text rounds is reported as it was set, with the text beside it.
        {"Gain=1.2344", "set control 2 (Gain) to 1.2344 (shown as 1.234) ("},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.m_Setting);
        const SResult result = RunHost(m_Bundle + " --set " + Quote(test.m_Setting));
        EXPECT_EQ(0, result.m_Exit) << result.m_Output;
        EXPECT_NE(std::string::npos, result.m_Output.find(test.m_Shown)) << result.m_Output;
    }
}

TEST_F(RTASHostTool, Controls_ListTheirRangesOrChoicesAndDefaults)
{
    const SResult result = RunHost(m_Bundle + " --set Gain=0.5 --controls");
    ASSERT_EQ(0, result.m_Exit) << result.m_Output;
    EXPECT_NE(std::string::npos, result.m_Output.find("control 1: Bypass = off (0), choices off, on, default off\n"))
        << result.m_Output;
    EXPECT_NE(std::string::npos, result.m_Output.find("control 2: Gain = 0.500 (536870912), range 0.000 to 2.000, "
                                                      "default 1.000\n"))
        << result.m_Output;
}

// The output of a flat setting, compensated, is the input itself: the latency is gone from its start and it is
// as long as the input (the gain has no tail). Without compensation it is the input delayed, cut at its length.
TEST_F(RTASHostTool, Compensate_RemovesTheLatencyAndKeepsTheWholeInput)
{
    // Longer than one batch of the file reads and writes (16,384 frames), in blocks that do not divide it.
    const int frames = 40000;
    std::vector<float> input(size_t(frames) * 2);
    for (size_t n = 0; n < input.size(); ++n)
        input[n] = float(std::sin(0.37 * double(n))) * 0.5f;
    ASSERT_TRUE(WriteWave(Path("in.wav"), input, 2, 44100));
    struct SCase
    {
        const char* m_Options;
        int m_Delay;
        float m_Gain;
    };
    const SCase cases[] = {
        {"--compensate", 0, 1.0f}, {"--compensate --set Gain=0.5 --block 7", 0, 0.5f}, {"", 2, 1.0f},
        {"--block 1000", 2, 1.0f}, {"--block 20000", 2, 1.0f}};
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.m_Options);
        const SResult result = RunHost(m_Bundle + " --type 2x2 " + test.m_Options + " --process " + Quote(Path("in.wav")) +
                                       " " + Quote(Path("out.wav")));
        ASSERT_EQ(0, result.m_Exit) << result.m_Output;
        if (test.m_Delay == 0)
        {
            EXPECT_NE(std::string::npos, result.m_Output.find("compensated: the latency of 2 samples removed, 40000 "
                                                              "samples written (a tail of 0)"))
                << result.m_Output;
        }
        SF_INFO info;
        const std::vector<float> output = ReadWave(Path("out.wav"), &info);
        ASSERT_EQ(input.size(), output.size());
        for (size_t n = 0; n < output.size(); ++n)
        {
            const size_t delay = size_t(test.m_Delay) * 2;
            const float expected = n < delay ? 0.0f : test.m_Gain * input[n - delay];
            ASSERT_EQ(expected, output[n]) << n;
        }
    }
}

// An automated change takes effect at the start of the block that holds its time.
TEST_F(RTASHostTool, Automate_ChangesTheControlAtTheBlockHoldingItsTime)
{
    const int frames = 1200;
    ASSERT_TRUE(WriteWave(Path("in.wav"), std::vector<float>(size_t(frames), 1.0f), 1, 48000));
    // 0.01 s is sample 480, in the block of 137 that starts at 411; 0.02 s is sample 960, in the one at 959. The
    // compensated output shows each change the latency of 2 samples earlier.
    const SResult result = RunHost(m_Bundle + " --type 2x2 --block 137 --compensate --automate 0.02 Gain=2 --automate 0.01 "
                                   "Gain=0.5 --process " + Quote(Path("in.wav")) + " " + Quote(Path("out.wav")));
    ASSERT_EQ(0, result.m_Exit) << result.m_Output;
    EXPECT_NE(std::string::npos, result.m_Output.find("automation at 0.01 s: control 2 (Gain) to 0.500"));
    EXPECT_NE(std::string::npos, result.m_Output.find("note: the input has 1 channel, the instance takes 2: the "
                                                      "missing one is silent"))
        << result.m_Output;
    SF_INFO info;
    const std::vector<float> output = ReadWave(Path("out.wav"), &info);
    ASSERT_EQ(size_t(frames) * 2, output.size());
    for (size_t n = 0; n < size_t(frames); ++n)
    {
        const float gain = n < 409 ? 1.0f : (n < 957 ? 0.5f : 2.0f);
        ASSERT_EQ(gain, output[2 * n]) << n;
        ASSERT_EQ(0.0f, output[2 * n + 1]) << n;
    }

    // A time at or after the input's end never comes, and the driver says so; a time before it says nothing.
    EXPECT_EQ(std::string::npos, result.m_Output.find("warning")) << result.m_Output;
    const SResult late = RunHost(m_Bundle + " --type 2x2 --automate 1e12 Gain=2 --automate 0.025 Gain=1 --process " +
                                 Quote(Path("in.wav")) + " " + Quote(Path("late.wav")));
    ASSERT_EQ(0, late.m_Exit) << late.m_Output;
    EXPECT_NE(std::string::npos, late.m_Output.find("rtas-host: warning: --automate at 1e12 s is past the end of " +
                                                    Path("in.wav") + " (0.025 s): it changes nothing"))
        << late.m_Output;
    EXPECT_NE(std::string::npos, late.m_Output.find("rtas-host: warning: --automate at 0.025 s is past the end"))
        << late.m_Output;
    const std::vector<float> unchanged = ReadWave(Path("late.wav"), &info);
    ASSERT_EQ(size_t(frames) * 2, unchanged.size());
    EXPECT_EQ(1.0f, unchanged.back() + unchanged[unchanged.size() - 2]);
}

// A WAV file cut short (its header announces 30 s, 50,000 bytes are kept) is processed as far as it goes, and the
// driver says that the file is short and how much of it was read; a whole file gets no such word.
TEST_F(RTASHostTool, Process_AShortFileIsProcessedAsFarAsItGoesWithAWarning)
{
    const int rate = 44100;
    const int frames = 30 * rate;
    ASSERT_TRUE(WriteWave(Path("whole.wav"), std::vector<float>(size_t(frames), 0.25f), 1, rate));
    const SResult whole = RunHost(m_Bundle + " --type 1x1 --process " + Quote(Path("whole.wav")) + " " +
                                  Quote(Path("whole-out.wav")));
    ASSERT_EQ(0, whole.m_Exit) << whole.m_Output;
    EXPECT_EQ(std::string::npos, whole.m_Output.find("short")) << whole.m_Output;

    ASSERT_TRUE(WriteWave(Path("cut.wav"), std::vector<float>(size_t(frames), 0.25f), 1, rate));
    ASSERT_EQ(0, truncate(Path("cut.wav").c_str(), 50000));
    const SResult cut = RunHost(m_Bundle + " --type 1x1 --process " + Quote(Path("cut.wav")) + " " +
                                Quote(Path("cut-out.wav")));
    ASSERT_EQ(0, cut.m_Exit) << cut.m_Output;
    // 32-bit float samples after a header of some tens of bytes: about 12,490 frames are there.
    SF_INFO info;
    const std::vector<float> output = ReadWave(Path("cut-out.wav"), &info);
    ASSERT_GT(output.size(), 12400u);
    ASSERT_LT(output.size(), 12500u);
    const std::string held = std::to_string(output.size());
    EXPECT_NE(std::string::npos, cut.m_Output.find("rtas-host: warning: " + Path("cut.wav") + " is short: it ends "))
        << cut.m_Output;
    EXPECT_NE(std::string::npos, cut.m_Output.find(" bytes (about ")) << cut.m_Output;
    EXPECT_NE(std::string::npos, cut.m_Output.find("before the end its header announces; the " + held + " frames"))
        << cut.m_Output;
    EXPECT_NE(std::string::npos, cut.m_Output.find("processed " + held + " samples")) << cut.m_Output;
}

// An input read from a pipe is read once, as the sound file reads it: its output is that of the same file.
TEST_F(RTASHostTool, Process_ReadsAnInputFromAPipeAsFromAFile)
{
    std::vector<float> input(2 * 5000);
    for (size_t n = 0; n < input.size(); ++n)
        input[n] = float(std::sin(0.01 * double(n)));
    ASSERT_TRUE(WriteWave(Path("in.wav"), input, 2, 44100));
    const SResult file = RunHost(m_Bundle + " --type 2x2 --process " + Quote(Path("in.wav")) + " " +
                                 Quote(Path("file.wav")));
    ASSERT_EQ(0, file.m_Exit) << file.m_Output;
    const SResult piped = ZolvaTest::RunHostProgram("cat " + Quote(Path("in.wav")) + " | " + Quote(RTAS_HOST_PROGRAM),
                                                    m_Bundle + " --type 2x2 --process /dev/stdin " +
                                                        Quote(Path("piped.wav")));
    ASSERT_EQ(0, piped.m_Exit) << piped.m_Output;
    EXPECT_NE(std::string::npos, piped.m_Output.find("processed 5000 samples")) << piped.m_Output;
    EXPECT_EQ(std::string::npos, piped.m_Output.find("warning")) << piped.m_Output;
    SF_INFO fileInfo, pipedInfo;
    const std::vector<float> fromFile = ReadWave(Path("file.wav"), &fileInfo);
    const std::vector<float> fromPipe = ReadWave(Path("piped.wav"), &pipedInfo);
    EXPECT_EQ(input.size(), fromFile.size());
    EXPECT_TRUE(fromFile == fromPipe) << fromPipe.size() << " samples from the pipe";
}

// A failure after the output was opened leaves an existing output as it was, and no temporary file beside it.
TEST_F(RTASHostTool, AFailedRunKeepsThePreviousOutput)
{
    ASSERT_TRUE(WriteWave(Path("in.wav"), std::vector<float>(300, 0.5f), 3, 44100));
    {
        std::ofstream old(Path("out.wav"));
        old << "previous";
    }
    const SResult result = RunHost(m_Bundle + " --type 2x2 --editor-png /nonexistent/editor.png --process " +
                                   Quote(Path("in.wav")) + " " + Quote(Path("out.wav")));
    EXPECT_EQ(1, result.m_Exit) << result.m_Output;
    std::ifstream kept(Path("out.wav"));
    EXPECT_EQ("previous", std::string((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>()));
    EXPECT_EQ((std::vector<std::string>{"in.wav", "out.wav"}), FolderEntries(m_Folder.Path()));

    // Output that cannot be written whole (a file size limit of 32 KiB stands for a full disk, its signal ignored
    // so that the write fails) leaves the previous output too.
    ASSERT_TRUE(WriteWave(Path("long.wav"), std::vector<float>(120000, 0.5f), 2, 44100));
    const SResult full = ZolvaTest::RunHostProgram("trap '' XFSZ; ulimit -f 64; " + Quote(RTAS_HOST_PROGRAM),
                                                   m_Bundle + " --type 2x2 --process " + Quote(Path("long.wav")) +
                                                       " " + Quote(Path("out.wav")));
    EXPECT_EQ(1, full.m_Exit) << full.m_Output;
    EXPECT_NE(std::string::npos, full.m_Output.find("cannot write " + Path("out.wav") + ": File too large\n"))
        << full.m_Output;
    EXPECT_EQ(std::string::npos, full.m_Output.find("System error")) << "the driver's own words";
    EXPECT_EQ(std::string::npos, full.m_Output.find("ends after")) << full.m_Output;
    std::ifstream still(Path("out.wav"));
    EXPECT_EQ("previous", std::string((std::istreambuf_iterator<char>(still)), std::istreambuf_iterator<char>()));
    ASSERT_EQ(0, unlink(Path("long.wav").c_str()));
    EXPECT_EQ((std::vector<std::string>{"in.wav", "out.wav"}), FolderEntries(m_Folder.Path()));

    // The same run without the failing picture replaces it, and says which channel of the input it drops.
    const SResult replaced = RunHost(m_Bundle + " --type 2x2 --process " + Quote(Path("in.wav")) + " " +
                                     Quote(Path("out.wav")));
    ASSERT_EQ(0, replaced.m_Exit) << replaced.m_Output;
    EXPECT_NE(std::string::npos, replaced.m_Output.find("note: the input has 3 channels, the instance takes 2: "
                                                        "channel 3 is dropped"))
        << replaced.m_Output;
    SF_INFO info;
    EXPECT_EQ(200u, ReadWave(Path("out.wav"), &info).size());
    EXPECT_EQ((std::vector<std::string>{"in.wav", "out.wav"}), FolderEntries(m_Folder.Path()));
}

// The peak resident memory (KiB) of one run of the host with these arguments (not through a shell), or -1.
long PeakMemoryOfRun(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv{const_cast<char*>(RTAS_HOST_PROGRAM)};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0)
    {
        const int quiet = open("/dev/null", O_WRONLY);
        dup2(quiet, 1);
        dup2(quiet, 2);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    struct rusage usage;
    if (child < 0 || wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss;
}

// Audio streams through in blocks: a file six times as long takes no more memory (the whole of the longer file
// would be 40 MiB, held several times over by a host that read it whole).
TEST_F(RTASHostTool, Process_MemoryDoesNotGrowWithTheFile)
{
    const int rate = 44100;
    std::vector<long> peaks;
    for (const int seconds : {20, 120})
    {
        std::vector<float> second(size_t(rate) * 2);
        for (size_t n = 0; n < second.size(); ++n)
            second[n] = float(std::sin(0.001 * double(n)));
        SF_INFO info{};
        info.channels = 2;
        info.samplerate = rate;
        info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
        SNDFILE* file = sf_open(Path("long.wav").c_str(), SFM_WRITE, &info);
        ASSERT_NE(nullptr, file);
        for (int s = 0; s < seconds; ++s)
            ASSERT_EQ(rate, sf_writef_float(file, second.data(), rate));
        sf_close(file);
        peaks.push_back(PeakMemoryOfRun({RTAS_TEST_GAIN_BUNDLE, "--type", "2x2", "--compensate", "--process",
                                         Path("long.wav"), Path("out.wav")}));
        ASSERT_GT(peaks.back(), 0);
        SF_INFO written{};
        SNDFILE* output = sf_open(Path("out.wav").c_str(), SFM_READ, &written);
        ASSERT_NE(nullptr, output);
        EXPECT_EQ(sf_count_t(seconds) * rate, written.frames);
        sf_close(output);
    }
    EXPECT_LT(peaks[1] - peaks[0], 4 * 1024) << peaks[0] << " KiB for 20 s, " << peaks[1] << " KiB for 120 s";
}

// The state as a preset file: saved after processing, loaded into a new instance before it.
TEST_F(RTASHostTool, Presets_SaveAndRestoreTheState)
{
    const SResult saved = RunHost(m_Bundle + " --set Gain=1.5 --save-preset " + Quote(Path("gain.preset")));
    ASSERT_EQ(0, saved.m_Exit) << saved.m_Output;
    std::ifstream file(Path("gain.preset"));
    EXPECT_EQ("gain=1.5", std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>()));
    const SResult loaded = RunHost(m_Bundle + " --load-preset " + Quote(Path("gain.preset")) + " --controls");
    ASSERT_EQ(0, loaded.m_Exit) << loaded.m_Output;
    EXPECT_NE(std::string::npos, loaded.m_Output.find("control 2: Gain = 1.500")) << loaded.m_Output;
}

// An output that is the input file, under any name that leads to it, is refused as a usage error before the bundle
// is even loaded: the input stays as it was and nothing is written.
TEST_F(RTASHostTool, AnOutputThatIsTheInputFileIsRefusedBeforeAnythingIsRead)
{
    ASSERT_TRUE(WriteWave(Path("in.wav"), std::vector<float>(400, 0.25f), 2, 44100));
    const std::string original = ReadText(Path("in.wav"));
    ASSERT_EQ(0, link(Path("in.wav").c_str(), Path("hard.wav").c_str()));
    ASSERT_EQ(0, symlink("in.wav", Path("soft.wav").c_str()));
    ASSERT_EQ(0, mkdir(Path("sub").c_str(), 0755));
    const std::vector<std::string> entries{"hard.wav", "in.wav", "soft.wav", "sub"};
    struct SCase
    {
        std::string m_Input;
        std::string m_Option;
        std::string m_Output;
    };
    std::vector<SCase> cases;
    for (const char* option : {"--process", "--save-chunk", "--save-preset", "--editor-png"})
        for (const char* output : {"in.wav", "sub/../in.wav", "hard.wav", "soft.wav"})
            cases.push_back({Path("in.wav"), option, Path(output)});
    // The input through a link, the output the file itself.
    cases.push_back({Path("soft.wav"), "--process", Path("in.wav")});
    cases.push_back({Path("hard.wav"), "--editor-png", Path("in.wav")});
    for (const SCase& test : cases)
    {
        const std::string process = " --process " + Quote(test.m_Input) + " " +
                                    Quote(test.m_Option == "--process" ? test.m_Output : Path("out.wav"));
        const std::string other = test.m_Option == "--process" ? "" : " " + test.m_Option + " " + Quote(test.m_Output);
        const std::string arguments = m_Bundle + " --type 2x2" + process + other;
        SCOPED_TRACE(arguments);
        const SResult result = RunHost(arguments);
        EXPECT_EQ(2, result.m_Exit) << result.m_Output;
        EXPECT_NE(std::string::npos, result.m_Output.find("rtas-host: " + test.m_Option + ": the output " +
                                                          test.m_Output + " is the input file " + test.m_Input +
                                                          " and would replace it"))
            << result.m_Output;
        EXPECT_EQ(std::string::npos, result.m_Output.find("loaded ")) << "refused before the bundle loads";
        EXPECT_EQ(original, ReadText(Path("in.wav")));
        EXPECT_EQ(entries, FolderEntries(m_Folder.Path()));
    }
    // Another file of the same content is no such output.
    const SResult copy = RunHost(m_Bundle + " --type 2x2 --process " + Quote(Path("in.wav")) + " " +
                                 Quote(Path("sub/in.wav")));
    EXPECT_EQ(0, copy.m_Exit) << copy.m_Output;
}

// Every output is a file of its own: one that is a file the run reads (the input, the chunk or the preset it
// loads), or the file of another output, is refused as a usage error before anything is read or written, under any
// spelling of either (relative, "./", "d/../", absolute, a symbolic or a hard link), whether it exists or not yet.
TEST_F(RTASHostTool, AnOutputThatIsAFileTheRunReadsOrAnotherOutputIsRefused)
{
    ASSERT_TRUE(WriteWave(Path("in.wav"), std::vector<float>(400, 0.25f), 2, 44100));
    const SResult saved = RunHost(m_Bundle + " --type 2x2 --set Gain=0.5 --save-chunk " + Quote(Path("s.chunk")) +
                                  " --save-preset " + Quote(Path("p.preset")));
    ASSERT_EQ(0, saved.m_Exit) << saved.m_Output;
    WriteText(Path("old.wav"), "previous");
    ASSERT_EQ(0, link(Path("s.chunk").c_str(), Path("hard.chunk").c_str()));
    ASSERT_EQ(0, link(Path("old.wav").c_str(), Path("hard-old.wav").c_str()));
    ASSERT_EQ(0, symlink("p.preset", Path("soft.preset").c_str()));
    ASSERT_EQ(0, symlink("sub/new.out", Path("dangling").c_str()));
    ASSERT_EQ(0, mkdir(Path("sub").c_str(), 0755));
    const std::vector<std::string> entries = FolderEntries(m_Folder.Path());
    const std::string chunk = ReadText(Path("s.chunk"));
    const std::string preset = ReadText(Path("p.preset"));
    struct SCase
    {
        std::string m_Arguments; // run in the folder
        std::string m_Message;
    };
    const std::string reads = " reads, and would replace it; write the output to another file";
    const std::string both = ", and one would replace the other; write each output to a file of its own";
    const SCase cases[] = {
        // An output over a file the run reads.
        {"--load-chunk s.chunk --process in.wav ./s.chunk",
         "--process: the output ./s.chunk is the file s.chunk that --load-chunk" + reads},
        {"--load-chunk s.chunk --save-chunk hard.chunk",
         "--save-chunk: the output hard.chunk is the file s.chunk that --load-chunk" + reads},
        {"--load-chunk sub/../s.chunk --editor-png s.chunk",
         "--editor-png: the output s.chunk is the file sub/../s.chunk that --load-chunk" + reads},
        {"--load-preset p.preset --save-preset p.preset",
         "--save-preset: the output p.preset is the file p.preset that --load-preset" + reads},
        {"--load-preset soft.preset --process in.wav " + Quote(Path("p.preset")),
         "--process: the output " + Path("p.preset") + " is the file soft.preset that --load-preset" + reads},
        {"--load-preset p.preset --save-chunk sub/../soft.preset",
         "--save-chunk: the output sub/../soft.preset is the file p.preset that --load-preset" + reads},
        {"--process ./in.wav sub/../in.wav", "--process: the output sub/../in.wav is the input file ./in.wav and "
                                             "would replace it"},
        // Two outputs in one file that does not exist yet.
        {"--process in.wav same --editor-png same", "--editor-png: the output same is also the output same of "
                                                    "--process" + both},
        {"--process in.wav ./new.wav --save-preset sub/../new.wav",
         "--save-preset: the output sub/../new.wav is also the output ./new.wav of --process" + both},
        {"--save-chunk dangling --save-preset " + Quote(Path("sub/new.out")),
         "--save-preset: the output " + Path("sub/new.out") + " is also the output dangling of --save-chunk" + both},
        // Two outputs in one file that exists.
        {"--process in.wav old.wav --save-chunk hard-old.wav",
         "--save-chunk: the output hard-old.wav is also the output old.wav of --process" + both},
    };
    const std::string program = "cd " + Quote(m_Folder.Path()) + " && " + Quote(RTAS_HOST_PROGRAM);
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.m_Arguments);
        const SResult result = ZolvaTest::RunHostProgram(program, m_Bundle + " --type 2x2 " + test.m_Arguments);
        EXPECT_EQ(2, result.m_Exit) << result.m_Output;
        EXPECT_NE(std::string::npos, result.m_Output.find("rtas-host: " + test.m_Message)) << result.m_Output;
        EXPECT_EQ(std::string::npos, result.m_Output.find("loaded ")) << "refused before the bundle loads";
        EXPECT_EQ(entries, FolderEntries(m_Folder.Path()));
        EXPECT_EQ(std::vector<std::string>(), FolderEntries(Path("sub")));
        EXPECT_EQ(chunk, ReadText(Path("s.chunk")));
        EXPECT_EQ(preset, ReadText(Path("p.preset")));
        EXPECT_EQ("previous", ReadText(Path("old.wav")));
    }
    // Outputs of files of their own are written.
    const SResult apart = ZolvaTest::RunHostProgram(program, m_Bundle + " --type 2x2 --load-chunk s.chunk "
                                                                        "--load-preset p.preset --process in.wav "
                                                                        "sub/out.wav --save-chunk sub/s.chunk "
                                                                        "--save-preset sub/p.preset");
    EXPECT_EQ(0, apart.m_Exit) << apart.m_Output;
    EXPECT_EQ((std::vector<std::string>{"out.wav", "p.preset", "s.chunk"}), FolderEntries(Path("sub")));
}

// The file descriptor of a FIFO opened for writing once the process at the other end opened it for reading, or -1
// when the child ended first or did not open it within a minute.
int OpenFIFOForWriting(const std::string& path, pid_t child)
{
    for (int tries = 0; tries < 6000; ++tries)
    {
        const int descriptor = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (descriptor >= 0)
        {
            fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
            return descriptor;
        }
        if (errno != ENXIO || waitpid(child, nullptr, WNOHANG) != 0)
            return -1;
        usleep(10000);
    }
    return -1;
}

// A run stopped by SIGINT, SIGTERM or SIGHUP removes the temporary files of its outputs and ends as the signal
// ends a program (a shell reports 128 + the signal); every output keeps its old content. The run's input is a pipe
// that the test feeds only the start of, so the run waits in it until the test has seen every temporary file
// and sent the signal, however fast the machine.
TEST_F(RTASHostTool, ARunStoppedByASignalRemovesItsTemporaryFiles)
{
    TemporaryFolder logs;
    ASSERT_TRUE(WriteWave(logs / "source.wav", std::vector<float>(200000, 0.25f), 2, 44100));
    const std::string source = ReadText(logs / "source.wav");
    // The header and the first frames: the run reads on, waiting for the rest.
    const std::string start = source.substr(0, 4096);
    ASSERT_EQ(0, mkfifo(Path("in.wav").c_str(), 0644));
    const std::vector<std::string> outputs{"editor.png", "gain.preset", "out.wav", "state.chunk"};
    std::vector<std::string> entries = outputs;
    entries.insert(entries.begin() + 2, "in.wav");
    void (*const previousPipe)(int) = signal(SIGPIPE, SIG_IGN);
    for (const int stop : {SIGINT, SIGTERM, SIGHUP})
    {
        SCOPED_TRACE(strsignal(stop));
        for (const std::string& output : outputs)
            WriteText(Path(output), "previous");
        const std::vector<std::string> arguments{RTAS_HOST_PROGRAM, RTAS_TEST_GAIN_BUNDLE, "--type", "2x2",
                                                 "--process", Path("in.wav"), Path("out.wav"),
                                                 "--editor-png", Path("editor.png"),
                                                 "--save-chunk", Path("state.chunk"),
                                                 "--save-preset", Path("gain.preset")};
        std::vector<char*> argv;
        for (const std::string& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        const std::string log = logs / "log";
        const pid_t child = fork();
        if (child == 0)
        {
            // The signals act as they do for a program a shell starts, whatever the test's own setting.
            sigset_t none;
            sigemptyset(&none);
            sigprocmask(SIG_SETMASK, &none, nullptr);
            for (const int each : {SIGINT, SIGTERM, SIGHUP, SIGPIPE})
                signal(each, SIG_DFL);
            const int output = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(output, 1);
            dup2(output, 2);
            execv(argv[0], argv.data());
            _exit(127);
        }
        ASSERT_GT(child, 0);
        const int fifo = OpenFIFOForWriting(Path("in.wav"), child);
        EXPECT_GE(fifo, 0) << ReadText(log);
        if (fifo >= 0)
            EXPECT_EQ(ssize_t(start.size()), write(fifo, start.data(), start.size()));
        // Every output's temporary file, beside it.
        size_t temporaries = 0;
        for (int tries = 0; fifo >= 0 && tries < 6000 && temporaries < outputs.size(); ++tries)
        {
            const std::vector<std::string> now = FolderEntries(m_Folder.Path());
            temporaries = size_t(std::count_if(now.begin(), now.end(), [](const std::string& name) {
                return name[0] == '.';
            }));
            if (temporaries < outputs.size() && waitpid(child, nullptr, WNOHANG) == 0)
                usleep(10000);
            else if (temporaries < outputs.size())
                break;
        }
        EXPECT_EQ(outputs.size(), temporaries) << ReadText(log);
        kill(child, temporaries == outputs.size() ? stop : SIGKILL);
        int status = 0;
        ASSERT_EQ(child, waitpid(child, &status, 0));
        if (fifo >= 0)
            close(fifo);
        EXPECT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status) << ": " << ReadText(log);
        if (WIFSIGNALED(status))
            EXPECT_EQ(stop, WTERMSIG(status)) << ReadText(log);
        EXPECT_EQ(entries, FolderEntries(m_Folder.Path())) << ReadText(log);
        for (const std::string& output : outputs)
            EXPECT_EQ("previous", ReadText(Path(output))) << output;
    }
    signal(SIGPIPE, previousPipe);
}

// The editor picture is taken after the processing and written whole or not at all: a run that fails, in the
// processing or in the picture's own write, leaves the previous picture as it was and no temporary file. A file
// size limit stands for a full disk (its signal ignored so that the write fails).
TEST_F(RTASHostTool, TheEditorPictureIsWrittenWholeAfterTheProcessingOrNotAtAll)
{
    ASSERT_TRUE(WriteWave(Path("in.wav"), std::vector<float>(600, 0.5f), 2, 44100));
    ASSERT_TRUE(WriteWave(Path("long.wav"), std::vector<float>(120000, 0.5f), 2, 44100));
    const std::vector<std::string> inputs{"editor.png", "in.wav", "long.wav"};
    const std::string picture = " --editor-png " + Quote(Path("editor.png"));
    struct SCase
    {
        const char* m_Limit;
        std::string m_Arguments;
        std::string m_Message;
    };
    const SCase cases[] = {
        // The processing fails after the picture's file was made: the picture is never taken.
        {"ulimit -f 64; ", " --process " + Quote(Path("long.wav")) + " " + Quote(Path("out.wav")) + picture,
         "cannot write " + Path("out.wav") + ": File too large\n"},
        // The picture itself cannot be written, and the driver says why.
        {"ulimit -f 0; ", picture, "cannot write the editor window to " + Path("editor.png") + ": File too large\n"},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.m_Limit + test.m_Arguments);
        WriteText(Path("editor.png"), "previous");
        const SResult result = ZolvaTest::RunHostProgram(std::string("trap '' XFSZ; ") + test.m_Limit +
                                                             Quote(RTAS_HOST_PROGRAM),
                                                         m_Bundle + " --type 2x2" + test.m_Arguments);
        EXPECT_EQ(1, result.m_Exit) << result.m_Output;
        EXPECT_NE(std::string::npos, result.m_Output.find(test.m_Message)) << result.m_Output;
        EXPECT_EQ(std::string::npos, result.m_Output.find("saved the editor")) << result.m_Output;
        EXPECT_EQ("previous", ReadText(Path("editor.png")));
        EXPECT_EQ(inputs, FolderEntries(m_Folder.Path()));
    }

    // A run that succeeds replaces the picture once, after the processing.
    const SResult result = RunHost(m_Bundle + " --type 2x2 --process " + Quote(Path("in.wav")) + " " +
                                   Quote(Path("out.wav")) + picture);
    ASSERT_EQ(0, result.m_Exit) << result.m_Output;
    const std::string::size_type processed = result.m_Output.find("processed 300 samples");
    const std::string::size_type saved = result.m_Output.find("saved the editor (200 x 100) to " + Path("editor.png"));
    ASSERT_NE(std::string::npos, processed) << result.m_Output;
    ASSERT_NE(std::string::npos, saved) << result.m_Output;
    EXPECT_LT(processed, saved) << result.m_Output;
    EXPECT_EQ(saved, result.m_Output.rfind("saved the editor")) << result.m_Output;
    EXPECT_EQ(0, ReadText(Path("editor.png")).compare(0, 8, "\x89PNG\r\n\x1a\n"));
    EXPECT_EQ((std::vector<std::string>{"editor.png", "in.wav", "long.wav", "out.wav"}), FolderEntries(m_Folder.Path()));
}

// On a file system that is full (a small tmpfs filled up, mounted in a private mount namespace where the test may
// make one) an output that cannot be written whole leaves the previous file as it was and no temporary file.
TEST_F(RTASHostTool, AFullFileSystemKeepsThePreviousFiles)
{
    if (ZolvaTest::RunHostProgram("unshare -m", "true").m_Exit != 0)
        GTEST_SKIP() << "no private mount namespace here (it needs root): a file size limit stands for a full disk "
                        "in the other tests";
    ASSERT_TRUE(WriteWave(Path("in.wav"), std::vector<float>(120000, 0.5f), 2, 44100));
    const std::string full = Path("full");
    ASSERT_EQ(0, mkdir(full.c_str(), 0755));
    struct SCase
    {
        const char* m_Name;
        std::string m_Arguments;
        std::string m_Message;
    };
    const SCase cases[] = {
        {"out.wav", " --process \"" + Path("in.wav") + "\" \"" + full + "/out.wav\"",
         "rtas-host: cannot write " + full + "/out.wav: No space left on device\n"},
        {"editor.png", " --editor-png \"" + full + "/editor.png\"", "rtas-host: cannot write the editor window to " +
                                                                        full + "/editor.png: No space left on device\n"},
        {"state.chunk", " --save-chunk \"" + full + "/state.chunk\"", "rtas-host: cannot write " + full +
                                                                          "/state.chunk: No space left on device\n"},
        {"gain.preset", " --save-preset \"" + full + "/gain.preset\"", "rtas-host: cannot write " + full +
                                                                           "/gain.preset: No space left on device\n"},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.m_Arguments);
        // The mount is gone with the namespace: the script reports the exit, the file and the folder.
        const std::string script = "mount -t tmpfs -o size=64k tmpfs \"" + full + "\" && printf previous > \"" + full +
                                   "/" + test.m_Name + "\" && { dd if=/dev/zero of=\"" + full +
                                   "/filler\" bs=4096 2>/dev/null; true; } && \"" + RTAS_HOST_PROGRAM + "\" \"" +
                                   RTAS_TEST_GAIN_BUNDLE + "\" --type 2x2 --set Gain=0.5" + test.m_Arguments +
                                   "; echo \"exit $?\"; cat \"" + full + "/" + test.m_Name + "\"; echo; LC_ALL=C ls -A \"" +
                                   full + "\"";
        const SResult result = ZolvaTest::RunHostProgram("unshare -m sh -c", Quote(script));
        EXPECT_NE(std::string::npos, result.m_Output.find(test.m_Message)) << result.m_Output;
        EXPECT_EQ(std::string::npos, result.m_Output.find("System error")) << "the driver's own words";
        std::vector<std::string> left{"filler", test.m_Name};
        std::sort(left.begin(), left.end());
        const std::string end = "exit 1\nprevious\n" + left[0] + "\n" + left[1] + "\n";
        ASSERT_GE(result.m_Output.size(), end.size()) << result.m_Output;
        EXPECT_EQ(end, result.m_Output.substr(result.m_Output.size() - end.size())) << result.m_Output;
    }
    EXPECT_EQ(std::vector<std::string>(), FolderEntries(full)) << "the mount stayed in its namespace";
}

// Only the channels the instance takes are kept while reading: a file of 1,024 channels read in blocks of
// 1,048,576 frames takes no more memory than a stereo file does (a batch of every channel would take 8 GiB), and
// the channels kept are the file's first ones, across the pieces and the batches of the read.
TEST_F(RTASHostTool, Process_KeepsOnlyTheChannelsItUses)
{
    struct SCase
    {
        int m_Channels;
        int m_Frames;
        const char* m_Block;
    };
    const SCase cases[] = {{2, 40, "1048576"}, {1024, 40, "1048576"}, {3, 40000, "7"}, {1024, 300, "97"}};
    const auto sample = [](int channel, int frame) { return float(channel + 1) + float(frame % 1000) / 1024.0f; };
    long stereoPeak = -1;
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(std::to_string(test.m_Channels) + " channels in blocks of " + test.m_Block);
        std::vector<float> input(size_t(test.m_Frames) * size_t(test.m_Channels));
        for (int n = 0; n < test.m_Frames; ++n)
            for (int c = 0; c < test.m_Channels; ++c)
                input[size_t(n) * size_t(test.m_Channels) + size_t(c)] = sample(c, n);
        ASSERT_TRUE(WriteWave(Path("in.wav"), input, test.m_Channels, 44100));
        const long peak = PeakMemoryOfRun({RTAS_TEST_GAIN_BUNDLE, "--type", "2x2", "--block", test.m_Block,
                                           "--process", Path("in.wav"), Path("out.wav")});
        ASSERT_GT(peak, 0) << "the run failed";
        if (test.m_Channels == 2 && std::string(test.m_Block) == "1048576")
        {
            stereoPeak = peak;
        }
        else if (std::string(test.m_Block) == "1048576")
        {
            EXPECT_LT(peak - stereoPeak, 32 * 1024) << peak << " KiB against " << stereoPeak << " KiB for stereo";
        }
        SF_INFO info;
        const std::vector<float> output = ReadWave(Path("out.wav"), &info);
        ASSERT_EQ(2, info.channels);
        ASSERT_EQ(size_t(test.m_Frames) * 2, output.size());
        // The gain of 1 passes the input delayed by its latency of 2 samples.
        for (int n = 0; n < test.m_Frames; ++n)
            for (int c = 0; c < 2; ++c)
                ASSERT_EQ(n < 2 ? 0.0f : sample(c, n - 2), output[size_t(2 * n + c)]) << "frame " << n << " channel "
                                                                                        << c;
    }
}

// A saved record of the gain's state cut to its 56-byte header, its size field saying so.
std::string HeaderOnlyRecord(const std::string& saved)
{
    std::string header = saved.substr(0, 56);
    const int32_t size = 56;
    std::memcpy(&header[0], &size, sizeof(size));
    return header;
}

// A WAV file whose sample data chunk claims more bytes than the file holds, its RIFF size telling the truth.
std::string WithLyingDataChunk(std::string wave, uint32_t extra)
{
    const std::string::size_type data = wave.find("data");
    uint32_t size = 0;
    std::memcpy(&size, &wave[data + 4], sizeof(size));
    size += extra;
    std::memcpy(&wave[data + 4], &size, sizeof(size));
    return wave;
}

// What a user needs to know about a run is said as a warning, and only when it holds: samples of the input or of
// the output that are not finite (how many, and where the input's first is; the peak line then says that the peak
// is not finite), an input whose sample data chunk claims more than the file holds, a MIDI event past the input's
// end; a chunk record of only its header holds no state and is refused.
TEST_F(RTASHostTool, Warnings_SayWhatTheRunCouldNotDo)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    ASSERT_TRUE(WriteWave(Path("clean.wav"), std::vector<float>(200, 0.25f), 2, 44100));
    ASSERT_TRUE(WriteWave(Path("nan.wav"), std::vector<float>(200, nan), 2, 44100));
    std::vector<float> infinite(200, 0.25f);
    for (size_t n = 0; n < infinite.size(); n += 2)
        infinite[n] = n % 4 ? -inf : inf;
    ASSERT_TRUE(WriteWave(Path("inf.wav"), infinite, 2, 44100));
    // One NaN in the second channel of frame 37, in a file longer than one batch of the reads (16,384 frames);
    // another in frame 20,000, in the second batch.
    std::vector<float> late(2 * 20050, 0.25f);
    late[2 * 37 + 1] = nan;
    late[2 * 20000] = -inf;
    ASSERT_TRUE(WriteWave(Path("late.wav"), late, 2, 44100));
    WriteText(Path("lying.wav"), WithLyingDataChunk(ReadText(Path("clean.wav")), 4000));
    const SResult saved = RunHost(m_Bundle + " --type 2x2 --set Gain=0.5 --save-chunk " + Quote(Path("state.chunk")));
    ASSERT_EQ(0, saved.m_Exit) << saved.m_Output;
    WriteText(Path("header.chunk"), HeaderOnlyRecord(ReadText(Path("state.chunk"))));
    const auto process = [this](const char* input) {
        return " --process " + Quote(Path(input)) + " " + Quote(Path("out.wav"));
    };
    struct SCase
    {
        std::string m_Arguments;
        int m_Exit;
        std::vector<std::string> m_Messages; // none: no warning at all
    };
    const SCase cases[] = {
        {process("clean.wav") + " --midi 99:b0,07,7f", 0, {}},
        {process("clean.wav"), 0, {"processed 100 samples in blocks of 512: " + Path("out.wav") + " (peak 0.250000)\n"}},
        // 2 frames of latency come out as silence: the rest of both channels are NaN, or every other sample infinite.
        {process("nan.wav"), 0,
         {"rtas-host: warning: " + Path("nan.wav") + " holds 200 samples that are not finite (NaN or infinite), the "
          "first at frame 0 (0.000 s) of channel 1; the instance is given them as they are\n",
          "processed 100 samples in blocks of 512: " + Path("out.wav") + " (peak not finite: 196 samples are NaN or "
          "infinite)\n",
          "rtas-host: warning: " + Path("out.wav") + " holds 196 samples that are not finite (NaN or infinite) of the "
          "200 written\n"}},
        {process("inf.wav"), 0,
         {"holds 100 samples that are not finite (NaN or infinite), the first at frame 0 (0.000 s) of channel 1;",
          "(peak not finite: 98 samples are NaN or infinite)",
          "holds 98 samples that are not finite (NaN or infinite) of the 200 written"}},
        {process("late.wav") + " --block 7", 0,
         {"rtas-host: warning: " + Path("late.wav") + " holds 2 samples that are not finite (NaN or infinite), the "
          "first at frame 37 (0.001 s) of channel 2; the instance is given them as they are\n",
          "(peak not finite: 2 samples are NaN or infinite)"}},
        // Only the channels the instance takes are looked at: a mono instance reads the first channel alone.
        {" --type 1x1" + process("late.wav"), 0,
         {"holds 1 samples that are not finite (NaN or infinite), the first at frame 20000 (0.454 s) of channel 1;"}},
        {process("lying.wav"), 0, {"rtas-host: warning: " + Path("lying.wav") + " is short: its sample data chunk "
                                   "claims 4800 bytes and the file holds 800: it lacks 4000 bytes (about 500 frames, "
                                   "0.011 s); the 100 frames (0.002 s) it holds are read"}},
        {process("clean.wav") + " --midi 100:b0,07,7f", 0, {"rtas-host: warning: --midi 100:b0,07,7f is past the end "
                                                             "of " + Path("clean.wav") + " (100 samples): it is never "
                                                             "delivered"}},
        {process("clean.wav") + " --compensate --midi 5000:b0,07,7f", 0, {"rtas-host: warning: --midi 5000:b0,07,7f "
                                                                           "is past the end of " + Path("clean.wav") +
                                                                           " (100 samples): it reaches only the "
                                                                           "tail"}},
        {" --load-chunk " + Quote(Path("header.chunk")), 1, {"rtas-host: the chunk in " + Path("header.chunk") +
                                                                 " was not loaded: the record is only its 56-byte "
                                                                 "header and holds no state"}},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.m_Arguments);
        const SResult result = RunHost(m_Bundle + " --type 2x2" + test.m_Arguments);
        EXPECT_EQ(test.m_Exit, result.m_Exit) << result.m_Output;
        if (test.m_Messages.empty())
            EXPECT_EQ(std::string::npos, result.m_Output.find("warning")) << result.m_Output;
        for (const std::string& message : test.m_Messages)
            EXPECT_NE(std::string::npos, result.m_Output.find(message)) << message << "\n" << result.m_Output;
    }
}

// A failed allocation ends the run with a message and exit 1, not an abort, and leaves the previous output and no
// temporary file: under an address space limit that leaves the program room for blocks of 512 samples but not for
// the buffers of blocks of 1,048,576. A sanitizer's allocator ends the program on any failed operator new, and its
// shadow memory takes more address space than such a limit allows, so the test runs only in a build without one.
TEST_F(RTASHostTool, AFailedAllocationEndsTheRunWithAMessage)
{
    if (ZOLVA_TEST_ADDRESS_SANITIZER)
        GTEST_SKIP() << "a sanitizer's allocator ends the program on a failed allocation: run this test in an "
                        "optimised build";
    const std::string limited = "ulimit -v 60000; " + Quote(RTAS_HOST_PROGRAM);
    ASSERT_TRUE(WriteWave(Path("in.wav"), std::vector<float>(2000, 0.5f), 2, 44100));
    const std::string process = " --process " + Quote(Path("in.wav")) + " " + Quote(Path("out.wav"));
    const SResult small = ZolvaTest::RunHostProgram(limited, m_Bundle + " --type 2x2 --block 512" + process);
    if (small.m_Exit != 0)
        GTEST_SKIP() << "the program needs more than 60,000 KiB of address space to start here: " << small.m_Output;
    WriteText(Path("out.wav"), "previous");
    const SResult result = ZolvaTest::RunHostProgram(limited, m_Bundle + " --type 2x2 --block 1048576" + process);
    EXPECT_EQ(1, result.m_Exit) << result.m_Output;
    EXPECT_NE(std::string::npos, result.m_Output.find("rtas-host: out of memory while processing: a memory allocation failed")) << result.m_Output;
    EXPECT_EQ("previous", ReadText(Path("out.wav")));
    EXPECT_EQ((std::vector<std::string>{"in.wav", "out.wav"}), FolderEntries(m_Folder.Path()));
}

} // namespace
