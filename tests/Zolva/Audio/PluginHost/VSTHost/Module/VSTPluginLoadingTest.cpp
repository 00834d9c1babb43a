/*
 * Checks how a path to a VST2 bundle becomes a plug-in object or a list of entries, with test
 * bundles whose behaviour is steered and watched from outside. A test holds a CVSTTestBundle on
 * the same path that it gives the loader, so what it writes through m_pSetup governs the instance
 * the loader makes, and Count reads the calls that were recorded. Loading and listing are tried
 * side by side, because both run the entry point and must leave no instance behind. The shell
 * identifier outlives a single call, so several tests check that it is back at zero afterwards.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "Support/TemporaryFolder.h"
#include "VST2/HostOpcodes.h"
#include "Zolva/Audio/PluginHost/PropertyValue/PluginHostLog.h"
#include "Zolva/Audio/PluginHost/VSTHost/Module/VSTHostCallback.h"
#include "Zolva/Audio/PluginHost/VSTHost/Support/VSTLoadedPluginFixture.h"
#include "Zolva/Audio/PluginHost/VSTHost/Support/VSTTestBundleCopy.h"
#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"

using namespace Zolva::Audio::VSTHost;
using ZolvaTest::CopyVSTTestBundle;
using ZolvaTest::CVSTTestBundle;

namespace {

// Takes ownership of the raw pointer, so the instance is destroyed at the end of the scope even
// when an assertion leaves the test early. A refused load gives an empty pointer, which compares
// equal to nullptr.
std::unique_ptr<Zolva::Audio::Plugin::IAudioPlugin> LoadVSTTestPlugin(const char* path, int id)
{
    return std::unique_ptr<Zolva::Audio::Plugin::IAudioPlugin>(LoadVSTPlugin(path, id));
}

} // namespace

TEST(VSTPluginLoading, ABundleExportingOnlyMainLoadsLikeOneExportingVSTPluginMain)
{
    for (const char* path : {VST2_TEST_PLUGIN, VST2_TEST_PLUGIN_MAIN})
    {
        // Declared before the plug-in and therefore destroyed after it, so the record is still
        // there when the instance closes.
        CVSTTestBundle bundle(path);
        ASSERT_TRUE(bundle.IsUsable()) << path;
        std::unique_ptr<Zolva::Audio::Plugin::IAudioPlugin> plugin = LoadVSTTestPlugin(path, 0);
        ASSERT_NE(nullptr, plugin) << path;
        EXPECT_STREQ("VST2 Test", plugin->GetProductInfo().GetName());
        const bool main = std::string(path) == VST2_TEST_PLUGIN_MAIN;
        // One load enters the bundle once, through one symbol: the counts are 1 and 0 for
        // VST2_TEST_PLUGIN_MAIN, and 0 and 1 for VST2_TEST_PLUGIN.
        EXPECT_EQ(main ? 1 : 0, bundle.Count("entry main")) << path;
        EXPECT_EQ(main ? 0 : 1, bundle.Count("entry VSTPluginMain")) << path;
        // The instance is opened once, by the adapter.
        EXPECT_EQ(1, bundle.Count("dispatch 0 "));
        // Destroying the adapter is what closes the instance, so it is released here, while the
        // record can still be read.
        plugin.reset();
        EXPECT_EQ(1, bundle.Count("dispatch 1 "));
    }
}

// Whatever is not a usable plug-in loads nothing and lists nothing; the caller words the error.
TEST(VSTPluginLoading, WhatIsNoPluginLoadsNothingAndListsNothing)
{
    TemporaryFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const std::string missing = folder.Path() + "/Missing.vst";
    const std::string empty = folder.Path() + "/Empty.vst";
    // The path exists and has the right extension, but there is nothing inside the folder to load.
    mkdir(empty.c_str(), 0755);
    struct SCase
    {
        const char* what;
        std::string path;
        bool refuse;
    };
    const SCase cases[] = {
        {"null path", "", false},
        {"no such bundle", missing, false},
        {"bundle without executable", empty, false},
        {"no entry point", VST2_TEST_NO_ENTRY, false},
        {"entry point answering null", VST2_TEST_PLUGIN, true},
    };
    // Kept for the whole loop: the last case loads this bundle with refuse set, and the count
    // after the loop covers loading and listing together.
    CVSTTestBundle plugin(VST2_TEST_PLUGIN);
    ASSERT_TRUE(plugin.IsUsable());
    for (const SCase& test : cases)
    {
        plugin.m_pSetup->refuse = test.refuse;
        // A std::string cannot be built from a null pointer, so the table writes the null path as
        // an empty text and it is turned into nullptr here.
        const char* path = test.path.empty() ? nullptr : test.path.c_str();
        EXPECT_EQ(nullptr, LoadVSTTestPlugin(path, 0)) << test.what;
        EXPECT_TRUE(EnumerateVSTPlugins(path).empty()) << test.what;
        // A failed load must not leave an identifier behind that the next entry point would read.
        EXPECT_EQ(0, GetCurrentShellId()) << test.what;
    }
    plugin.m_pSetup->refuse = false;
    EXPECT_EQ(0, plugin.Count("dispatch "));
}

// An entry point's answer is checked before anything else of it is used: what is no instance record is refused,
// loading and listing alike, with one message each in the plug-in hosting's log.
TEST(VSTPluginLoading, AnEntryPointAnswerThatIsNoInstanceIsRefusedWithAMessage)
{
    struct SCase
    {
        const char* what;
        bool refuse;
        // Selects what the entry point returns while refuse is false; 0 is the ordinary instance,
        // as the load at the end of the test shows.
        int answer;
        const char* message;
    };
    // Reading a magic number at address 1 would crash, so that answer has to be rejected by its
    // address, before any field is read. This is why its message differs from those of the two
    // readable records.
    const SCase cases[] = {
        {"null", true, 0, "answered no instance"},
        {"a record with the wrong magic number", false, 1, "magic number is 0x58787878 instead of 0x56737450"},
        {"a text", false, 2, "magic number is"},
        {"the address 1", false, 3, "the address 0x1, which holds no instance"},
    };
    CVSTTestBundle plugin(VST2_TEST_PLUGIN);
    ASSERT_TRUE(plugin.IsUsable());
    Zolva::CoreUtilities::CMemMessageLog log;
    Zolva::Audio::PluginHost::SetPluginHostMessageLog(&log);
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.what);
        log.Clear();
        plugin.m_pSetup->refuse = test.refuse;
        plugin.m_pSetup->entryAnswer = test.answer;
        EXPECT_EQ(nullptr, LoadVSTTestPlugin(VST2_TEST_PLUGIN, 0));
        EXPECT_TRUE(EnumerateVSTPlugins(VST2_TEST_PLUGIN).empty());
        // One message comes from loading and one from listing, counted from the Clear at the top
        // of the case. Both must name the bundle's path as well as the reason.
        ASSERT_EQ(2, log.GetMessageCount());
        for (int i = 0; i < 2; ++i)
        {
            const char* text = log.GetRecord(i).m_Text.GetString();
            EXPECT_NE(nullptr, std::strstr(text, VST2_TEST_PLUGIN)) << text;
            EXPECT_NE(nullptr, std::strstr(text, test.message)) << text;
        }
    }
    Zolva::Audio::PluginHost::SetPluginHostMessageLog(nullptr);
    // Nothing of the answers was called.
    EXPECT_EQ(0, plugin.Count("dispatch "));
    // With both switches back at their ordinary values the same bundle loads, so the refusals came
    // from the answers and left nothing behind that blocks a later load.
    plugin.m_pSetup->refuse = false;
    plugin.m_pSetup->entryAnswer = 0;
    EXPECT_NE(nullptr, LoadVSTTestPlugin(VST2_TEST_PLUGIN, 0));
}

TEST(VSTPluginLoading, AnInstanceWithPinsItCannotHaveIsClosedAndNotLoaded)
{
    CVSTTestBundle plugin(VST2_TEST_PLUGIN);
    ASSERT_TRUE(plugin.IsUsable());
    // The entry point answers a proper instance here, and it is opened before its pin count is
    // refused. The failed load therefore still owes it a close: one dispatch 0 and one dispatch 1.
    plugin.m_pSetup->numInputs = 1000;
    EXPECT_EQ(nullptr, LoadVSTTestPlugin(VST2_TEST_PLUGIN, 0));
    EXPECT_EQ(1, plugin.Count("dispatch 0 "));
    EXPECT_EQ(1, plugin.Count("dispatch 1 "));
    EXPECT_EQ(nullptr, plugin.Control("instance"));
}

TEST(VSTPluginLoading, AShellListsItsSubPluginsWithoutBeingOpened)
{
    CVSTTestBundle shell(VST2_TEST_SHELL);
    ASSERT_TRUE(shell.IsUsable());
    const std::vector<VSTPluginEntry> entries = EnumerateVSTPlugins(VST2_TEST_SHELL);
    ASSERT_EQ(2u, entries.size());
    EXPECT_EQ(1000, entries[0].id);
    EXPECT_STREQ("Shell One", entries[0].name.GetString());
    EXPECT_EQ(2000, entries[1].id);
    EXPECT_STREQ("Shell Two", entries[1].name.GetString());
    // Listing runs the entry point without choosing a sub-plug-in, so the identifier seen there is
    // 0.
    EXPECT_EQ(0, shell.m_pSetup->currentIdAtCreation);
    EXPECT_EQ(0, shell.Count("dispatch 0 "));
    // Two entries take three questions: the first two answer 1000 and 2000, the third ends the
    // list.
    EXPECT_EQ(3, shell.Count("dispatch 70 "));
    // The instance exists as soon as the entry point returns, so it has to be closed although it
    // was never opened.
    EXPECT_EQ(1, shell.Count("dispatch 1 "));
    EXPECT_EQ(nullptr, shell.Control("instance"));
}

TEST(VSTPluginLoading, ASubPluginReadsItsIdentifierDuringTheEntryPointOnly)
{
    CVSTTestBundle shell(VST2_TEST_SHELL);
    ASSERT_TRUE(shell.IsUsable());
    std::unique_ptr<Zolva::Audio::Plugin::IAudioPlugin> plugin = LoadVSTTestPlugin(VST2_TEST_SHELL, 2000);
    ASSERT_NE(nullptr, plugin);
    EXPECT_EQ(2000, shell.m_pSetup->currentIdAtCreation);
    EXPECT_EQ(0, shell.m_pSetup->currentIdAtOpen);
    EXPECT_EQ(0, GetCurrentShellId());
    // The plug-in's own way of asking, through the host callback, must agree with
    // GetCurrentShellId. The effect is null, as it is for a plug-in that asks from its entry
    // point, before it has an instance to pass.
    EXPECT_EQ(0, HostCallback(nullptr, audioMasterCurrentId, 0, 0, nullptr, 0.0f));
    // A shell is category 10, which the framework calls other.
    EXPECT_EQ(11, plugin->GetProductInfo().GetCategory());
}

TEST(VSTPluginLoading, AnOrdinaryBundleIsListedAndNamedAfterItsFile)
{
    TemporaryFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    // Copied under a name that differs from the plug-in's own, VST2 Test, so the listed name can
    // be traced to the file.
    const std::string path = CopyVSTTestBundle(folder.Path(), "Reverb");
    CVSTTestBundle reverb(path.c_str());
    ASSERT_TRUE(reverb.IsUsable());
    // The slash at the end must not leave an empty file name: the entry is still Reverb, without
    // slash or extension.
    const std::vector<VSTPluginEntry> entries = EnumerateVSTPlugins((path + "/").c_str());
    ASSERT_EQ(1u, entries.size());
    EXPECT_EQ(0, entries[0].id);
    EXPECT_STREQ("Reverb", entries[0].name.GetString());
    // An ordinary plug-in is opened to be asked, and closed again.
    EXPECT_EQ(1, reverb.Count("dispatch 0 "));
    EXPECT_EQ(1, reverb.Count("dispatch 1 "));
    EXPECT_EQ(nullptr, reverb.Control("instance"));

    // A plug-in without a name of its own is named after its file.
    reverb.m_pSetup->effectName[0] = '\0';
    std::unique_ptr<Zolva::Audio::Plugin::IAudioPlugin> plugin = LoadVSTTestPlugin(path.c_str(), 0);
    ASSERT_NE(nullptr, plugin);
    EXPECT_STREQ("Reverb", plugin->GetProductInfo().GetName());
}

TEST(VSTPluginLoading, FolderAndExtension)
{
    // The macOS folder for VST2 plug-ins. The extension comes without its dot, so a caller that
    // builds a file name adds it.
    EXPECT_STREQ("/Library/Audio/Plug-ins/VST", GetDefaultPluginsFolder());
    EXPECT_STREQ("vst", GetPluginFileExtension());
}
