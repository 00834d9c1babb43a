/*
 * Checks how plug-in paths are turned into saved text and back, and how a title is taken from a
 * bundle path. Saving and reading must be given the same normalised folder, since the saved text
 * may be relative to it.
 */
#include <gtest/gtest.h>

#include <string>

#include "Zolva/Audio/PluginHost/PropertyValue/PluginPathText.h"

namespace PluginHost = Zolva::Audio::PluginHost;

TEST(PluginPathText, PathsAreSavedRelativeToTheFolderWithoutExtensionAndReadBackWhole)
{
    struct SCase
    {
        const char* path;
        const char* folder;
        const char* saved;
        const char* read;
    };
    // The folder is matched without regard to case, and reading back uses the folder's spelling.
    // It must also end at a separator, so "VST" does not match "VSTx" and that path is saved
    // whole.
    const SCase cases[] = {
        {"/Library/Audio/Plug-ins/VST/Vendor/Synth.vst", "/Library/Audio/Plug-ins/VST", "Vendor/Synth",
         "/Library/Audio/Plug-ins/VST/Vendor/Synth.vst"},
        {"/Library/Audio/Plug-ins/VST/Vendor/Synth.vst", "/library/audio/plug-ins/vst", "Vendor/Synth",
         "/library/audio/plug-ins/vst/Vendor/Synth.vst"},
        {"/Users/x/Synth.vst", "/Library/Audio/Plug-ins/VST", "/Users/x/Synth", "/Users/x/Synth.vst"},
        {"/Library/Audio/Plug-ins/VSTx/Synth.vst", "/Library/Audio/Plug-ins/VST", "/Library/Audio/Plug-ins/VSTx/Synth",
         "/Library/Audio/Plug-ins/VSTx/Synth.vst"},
        {"C:\\Plugins\\Synth.vst", "/Library/Audio/Plug-ins/VST", "C:/Plugins/Synth",
         "/Library/Audio/Plug-ins/VST/C:/Plugins/Synth.vst"},
    };
    for (const SCase& item : cases)
    {
        SCOPED_TRACE(item.path);
        const std::string folder = PluginHost::NormalizePluginsFolder(item.folder);
        const std::string saved = PluginHost::MakeSavedPluginPath(item.path, folder);
        EXPECT_EQ(item.saved, saved);
        EXPECT_EQ(item.read, PluginHost::MakeReadPluginPath(saved.c_str(), folder, "vst"));
    }
    EXPECT_EQ("/a/b", PluginHost::NormalizePluginsFolder("\\a//b/"));
}

TEST(PluginPathText, BundleTitleIsTheLastComponentWithoutExtension)
{
    struct SCase
    {
        const char* path;
        const char* title;
    };
    // The title is cut at the last dot, so "b.c.d" gives "b.c". A leading dot starts no extension,
    // and a trailing slash is skipped first.
    const SCase cases[] = {
        {"/Library/Audio/Plug-ins/VST/Reverb.vst", "Reverb"},
        {"/Library/Audio/Plug-ins/Components/Delay.component/", "Delay"},
        {"Plain", "Plain"},
        {"/a/b.c.d", "b.c"},
        {"/a/.hidden", ".hidden"},
        {"/", ""},
        {"//", ""},
        {"", ""},
    };
    for (const SCase& item : cases)
    {
        SCOPED_TRACE(item.path);
        EXPECT_EQ(item.title, PluginHost::PluginBundleTitle(item.path));
    }
    EXPECT_EQ("", PluginHost::PluginBundleTitle(nullptr));
}
