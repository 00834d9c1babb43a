// The LV2 bundles in a host's process: the three editions and two instances of each, with settings of their own,
// processed interleaved, give what each gives alone; a bundle copied anywhere loads and runs from there, in a
// process of its own, with every library of ours taken from the copies; only the LV2 entry points are exported.

#include "LV2TestHost.h"

#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace OrvyEQLV2Tests {
namespace {

// Runs a shell command; its exit status (-1 when it did not end normally), with stdout and stderr in printed.
int RunCommand(const std::string& command, std::string* printed)
{
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return -1;
    char buffer[4096];
    for (size_t read; (read = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0;)
        printed->append(buffer, read);
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct SInstanceCase
{
    const char* edition;
    const char* band;
    float value;
};

const SInstanceCase kInstances[] = {
    {"dual", "1.2 kHz (1)", -9.0f}, {"dual", "5 kHz (2)", 6.0f},  {"stereo", "330 Hz", -6.0f},
    {"stereo", "10 kHz", 4.5f},     {"mono", "2.5 kHz", 3.0f},    {"mono", "16 kHz", -12.0f},
};

TEST(LV2Process, ThreeEditionsTwiceEach_Interleaved_GiveWhatEachGivesAlone)
{
    const std::vector<int> blocks = {512, 100, 1024};
    // Alone, one after the other.
    std::vector<std::vector<std::vector<float>>> alone;
    for (const SInstanceCase& c : kInstances)
    {
        CLV2Instance lv2(c.edition);
        ASSERT_TRUE(lv2.IsValid());
        lv2.SetControl(c.band, c.value);
        std::vector<std::vector<float>> output;
        lv2.Process(MakeSignal(lv2.GetChannels(), 48000, 0.2), output, blocks);
        alone.push_back(output);
    }
    // All six alive at once, a block of each in turn.
    std::vector<std::unique_ptr<CLV2Instance>> instances;
    std::vector<std::vector<std::vector<float>>> inputs, outputs;
    for (const SInstanceCase& c : kInstances)
    {
        instances.emplace_back(new CLV2Instance(c.edition));
        ASSERT_TRUE(instances.back()->IsValid());
        instances.back()->SetControl(c.band, c.value);
        inputs.push_back(MakeSignal(instances.back()->GetChannels(), 48000, 0.2));
        outputs.emplace_back(inputs.back().size(), std::vector<float>(inputs.back()[0].size(), 0.0f));
    }
    const size_t frames = inputs[0][0].size();
    for (size_t done = 0, b = 0; done < frames; ++b)
    {
        const size_t n = std::min(size_t(blocks[b % blocks.size()]), frames - done);
        for (size_t k = 0; k < instances.size(); ++k)
        {
            std::vector<const float*> in;
            std::vector<float*> out;
            for (size_t c = 0; c < inputs[k].size(); ++c)
            {
                in.push_back(inputs[k][c].data() + done);
                out.push_back(outputs[k][c].data() + done);
            }
            instances[k]->Run(in, out, uint32_t(n));
        }
        done += n;
    }
    for (size_t k = 0; k < instances.size(); ++k)
        EXPECT_EQ(0.0, LargestDifference(alone[k], outputs[k])) << kInstances[k].edition << " " << kInstances[k].band;
}

TEST(LV2Process, BundlesCopiedElsewhere_LoadAndRunFromThere)
{
    TemporaryFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    std::string arguments;
    for (const char* edition : {"dual", "stereo", "mono"})
    {
        const std::string copy = folder / (std::string("moved-") + edition + ".lv2");
        const std::string command = "cp -R '" + CLV2World::BundleFolder(edition) + "' '" + copy + "'";
        ASSERT_EQ(0, std::system(command.c_str())) << command;
        arguments += " '" + copy + "'";
    }
    // A process of its own, which has none of our libraries loaded and no library path into the build tree.
    const std::string command = "env -u LD_LIBRARY_PATH ASAN_OPTIONS=detect_leaks=0 '" +
                                std::string(LV2_LOAD_CHECK_PROGRAM) + "'" + arguments + " 2>&1";
    std::string printed;
    const int status = RunCommand(command, &printed);
    ASSERT_EQ(0, status) << printed;
    std::istringstream lines(printed);
    int peaks = 0;
    int loaded = 0;
    for (std::string line; std::getline(lines, line);)
    {
        if (line.compare(0, 5, "peak ") == 0)
        {
            ++peaks;
            EXPECT_GT(std::atof(line.substr(line.rfind(' ') + 1).c_str()), 0.5) << line;
        }
        else if (line.compare(0, 7, "loaded ") == 0)
        {
            ++loaded;
            EXPECT_EQ(0u, line.find("loaded " + folder.Path() + "/moved-")) << line;
        }
    }
    EXPECT_EQ(3, peaks) << printed;
    // The three plug-ins and the stand-in libraries, once each.
    EXPECT_GE(loaded, 3 + 6) << printed;
}

// Nothing of ours can clash with a host's or another plug-in's symbols: each shared object exports the LV2 entry
// points alone (the UI's when the UI is built).
TEST(LV2Process, SharedObjects_ExportOnlyTheLV2EntryPoints)
{
    for (const char* edition : {"dual", "stereo", "mono"})
    {
        const std::string object = CLV2World::BundleFolder(edition) + "/orvy-eq-" + edition + ".so";
        std::string printed;
        ASSERT_EQ(0, RunCommand("nm -D --defined-only --format=posix '" + object + "'", &printed)) << printed;
        std::istringstream lines(printed);
        bool descriptor = false;
        for (std::string line; std::getline(lines, line);)
        {
            const std::string symbol = line.substr(0, line.find(' '));
            descriptor = descriptor || symbol == "lv2_descriptor";
            EXPECT_TRUE(symbol == "lv2_descriptor" || symbol == "lv2ui_descriptor") << edition << ": " << line;
        }
        EXPECT_TRUE(descriptor) << edition;
    }
}

} // namespace
} // namespace OrvyEQLV2Tests
