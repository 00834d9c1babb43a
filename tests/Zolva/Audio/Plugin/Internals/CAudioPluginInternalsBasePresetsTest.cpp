/*
 * Drives the preset and MIDI side of an instance: stepping through presets, saving, loading and
 * scanning preset files, program changes, and controllers in both directions. A test builds its
 * own CInstance, often changes input 1 (the gain, 0 to 10, 1 by default) so that a load or a
 * refusal shows, and checks it with the current preset's name, path or index. Files written
 * straight into the user presets folder need RescanPresets() to be listed. A program change works
 * in two steps: HandleMIDIInputEvent() notes it, and the timer thread, or OnProcessingThreadIdle()
 * when the host drives it, selects the preset.
 */
#include "Zolva/Audio/Plugin/InstanceFixture.h"

#include "Zolva/Audio/Plugin/MIDIControl/CMIDICCMessage.h"
#include "Zolva/Audio/Plugin/MIDIControl/MIDITestEvents.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

using namespace Zolva::Audio;
using namespace Zolva::Audio::Plugin;
using namespace ZolvaTest;

namespace {

std::string Name(CAudioPluginInternalsBase& instance)
{
    // The caller owns the returned array, so the unique_ptr frees it once the text is copied out.
    std::unique_ptr<char[]> name(instance.GetCurrentPresetName());
    return name.get();
}

std::string Path(CAudioPluginInternalsBase& instance)
{
    std::unique_ptr<char[]> path(instance.GetCurrentPresetFilePath());
    return path.get();
}

void WriteFile(const std::string& path, const std::string& text)
{
    std::ofstream(path) << text;
}

// A preset file holding only a name and the gain.
std::string PresetText(const char* name, double gain)
{
    // The count has to be 3, the instance's own number of inputs, or the load is refused. A gain
    // of 7.0 is written as 7.000000.
    return std::string("<?xml version=\"1.0\"?><Preset version=\"4\" progName=\"") + name +
           "\"><inputParams count=\"3\" p0=\"0\" p1=\"" + std::to_string(gain) + "\" p2=\"0.5\"/></Preset>";
}

std::vector<std::string> PresetNames(CAudioPluginInternalsBase& instance)
{
    std::vector<std::string> names;
    for (int i = 0; i < instance.GetPresetFiles().GetCount(); ++i)
        names.push_back(instance.GetPresetFiles().GetItem(i).GetName());
    return names;
}

// Gives the instance two built-in presets: "Default" at index 0, with a gain of 3, and "Random" at
// index 1. They form bank 0 for program changes.
SInstanceFilterOptions WithLegacyPresets()
{
    SInstanceFilterOptions options;
    options.legacyPresets = true;
    return options;
}

} // namespace

TEST(CAudioPluginInternalsBasePresets, NextAndPrevious_WrapAroundAndDoNothingWithoutPresets)
{
    {
        CInstance empty;
        empty->SelectNextPreset();
        empty->SelectPreviousPreset();
        EXPECT_EQ(0, empty->GetCurrentPresetIndex());
        EXPECT_EQ("Default Settings", Name(*empty));
    }
    // A new instance with presets has none selected, so a step back lands on the last one and a
    // step forward on the first; each direction needs its own fresh instance.
    CInstance previous(WithLegacyPresets());
    previous->SelectPreviousPreset();
    EXPECT_EQ(1, previous->GetCurrentPresetIndex());
    EXPECT_EQ("Random", Name(*previous));

    CInstance next(WithLegacyPresets());
    next->SelectNextPreset();
    EXPECT_EQ(0, next->GetCurrentPresetIndex());
    EXPECT_EQ("Default", Name(*next));
    EXPECT_EQ(3.0, next.Inputs().GetItem(1).GetValue());
    next->SelectNextPreset();
    next->SelectNextPreset();
    EXPECT_EQ(0, next->GetCurrentPresetIndex());
}

TEST(CAudioPluginInternalsBasePresets, BuiltInPresets_SwitchBypassOffAndType1KeepsZeroValues)
{
    CInstance instance(WithLegacyPresets());
    instance.Inputs().GetItem(0).SetValue(1.0);
    instance.Inputs().GetItem(2).SetValue(0.9);
    // The preset turns input 0, the bypass, back to 0 and leaves input 2 at the 0.9 set by hand.
    // Its gain is not predictable, so the test holds it just to the range 0 to 10.
    instance->GetLegacyPresets().GetItem(1).Apply();
    EXPECT_EQ(0.0, instance.Inputs().GetItem(0).GetValue());
    EXPECT_EQ(0.9, instance.Inputs().GetItem(2).GetValue());
    EXPECT_GE(instance.Inputs().GetItem(1).GetValue(), 0.0);
    EXPECT_LE(instance.Inputs().GetItem(1).GetValue(), 10.0);
    EXPECT_EQ("Random", Name(*instance));
    EXPECT_EQ(2, instance->GetFactoryPresets().GetItems().GetCount());
}

TEST(CAudioPluginInternalsBasePresets, SaveAndLoad_NameFollowsTheFileAndBadFilesChangeNothing)
{
    CInstance instance;
    const std::string folder = instance.UserPresetsFolder();
    instance.Inputs().GetItem(1).SetValue(4.0);
    const std::string mine = folder + "My Sound.preset";
    EXPECT_TRUE(instance->SavePresetFile(mine.c_str()));
    EXPECT_EQ("My Sound", Name(*instance));
    EXPECT_EQ(std::vector<std::string>{"My Sound"}, PresetNames(*instance));

    // The file holds 4 and the instance now has 2, so a failed load that restored or half applied
    // something would show.
    instance.Inputs().GetItem(1).SetValue(2.0);
    const std::string truncated = folder + "truncated.xml";
    // The first 60 characters end right after "<input": the root and its name "T" are complete, so
    // a reader that applied values as it went would already have changed the preset name.
    WriteFile(truncated, PresetText("T", 9.0).substr(0, 60));
    const std::string garbled = folder + "garbled.xml";
    WriteFile(garbled, "\x01\x02 not xml at all <<<");
    const std::string foreign = folder + "foreign.xml";
    WriteFile(foreign, "<GlobalSettings version=\"4\" progName=\"F\"/>");
    for (const std::string& path : {folder + "missing.preset", truncated, garbled, foreign})
    {
        EXPECT_FALSE(instance->LoadPresetFile(path.c_str())) << path;
        EXPECT_EQ(2.0, instance.Inputs().GetItem(1).GetValue()) << path;
        EXPECT_EQ("My Sound", Name(*instance)) << path;
        EXPECT_EQ(mine, Path(*instance)) << path;
    }

    EXPECT_TRUE(instance->LoadPresetFile(mine.c_str()));
    EXPECT_EQ(4.0, instance.Inputs().GetItem(1).GetValue());
    EXPECT_EQ("My Sound", Name(*instance));
    EXPECT_EQ(mine, Path(*instance));

    // Saving to a folder that does not exist fails and keeps the current preset.
    EXPECT_FALSE(instance->SavePresetFile((folder + "nowhere/Other.preset").c_str()));
    EXPECT_EQ("My Sound", Name(*instance));
    EXPECT_EQ(mine, Path(*instance));
}

TEST(CAudioPluginInternalsBasePresets, LoadDefault_PrefersTheUserDefaultOverTheFactoryOne)
{
    CInstance instance(WithLegacyPresets());
    instance.Inputs().GetItem(1).SetValue(6.0);
    ASSERT_TRUE(instance->SaveAsUserDefault());
    EXPECT_EQ("Default", Name(*instance));
    ASSERT_NE(nullptr, instance->GetDefaultPreset());
    // The user default is the same object as the first entry of the preset files, compared by
    // address.
    EXPECT_EQ(&instance->GetPresetFiles().GetItem(0), instance->GetDefaultPreset());

    instance.Inputs().GetItem(1).SetValue(2.0);
    EXPECT_TRUE(instance->LoadDefault());
    EXPECT_EQ(6.0, instance.Inputs().GetItem(1).GetValue());

    // Without the user file the default falls back to the built-in preset at index 0, whose gain
    // is 3.
    instance->ClearUserDefault();
    EXPECT_EQ(0, instance->GetPresetFiles().GetCount());
    EXPECT_EQ(&instance->GetLegacyPresets().GetItem(0), instance->GetDefaultPreset());
    EXPECT_TRUE(instance->LoadDefault());
    EXPECT_EQ(3.0, instance.Inputs().GetItem(1).GetValue());
}

TEST(CAudioPluginInternalsBasePresets, LoadDefault_WithoutDefaultPresetResetsEveryInput)
{
    CInstance instance;
    instance.Inputs().GetItem(1).SetValue(6.0);
    instance.Inputs().GetItem(0).SetValue(1.0);
    // With neither a user nor a built-in default the load still succeeds and puts the inputs at
    // their own defaults, 1 for the gain and 0 for the bypass.
    EXPECT_TRUE(instance->LoadDefault());
    EXPECT_EQ(1.0, instance.Inputs().GetItem(1).GetValue());
    EXPECT_EQ(0.0, instance.Inputs().GetItem(0).GetValue());
}

TEST(CAudioPluginInternalsBasePresets, Scan_BanksFoldersExtensionsAndLinks)
{
    CInstance instance;
    const std::string folder = instance.UserPresetsFolder();
    mkdir((folder + "A").c_str(), 0700);
    mkdir((folder + "B").c_str(), 0700);
    // A folder whose name ends like a preset file is still a folder: the scan goes into it and
    // lists inner.preset.
    mkdir((folder + "x.preset").c_str(), 0700);
    WriteFile(folder + "A/a1.preset", PresetText("a1", 1.0));
    WriteFile(folder + "A/Default.preset", PresetText("Default", 1.0));
    WriteFile(folder + "x.preset/inner.preset", PresetText("inner", 1.0));
    WriteFile(folder + "top.preset", PresetText("top", 1.0));
    WriteFile(folder + "UPPER.PRESET", "");
    WriteFile(folder + "old.preset.bak", "");
    // The listed name is the file name without its extension, here a.b and not the ab stored in
    // it.
    WriteFile(folder + "a.b.preset", PresetText("ab", 1.0));
    // A link back to the folder itself would loop; a link to a preset file is a preset.
    ASSERT_EQ(0, symlink(folder.c_str(), (folder + "B/loop").c_str()));
    ASSERT_EQ(0, symlink((folder + "top.preset").c_str(), (folder + "B/linked.preset").c_str()));
    instance->RescanPresets();

    std::vector<std::string> names = PresetNames(*instance);
    EXPECT_EQ(6u, names.size());
    // The file system decides the order, so the names are searched for and not compared by
    // position. The exact count of six shows that the loop was not followed.
    for (const char* expected : {"a1", "Default", "inner", "top", "a.b", "linked"})
        EXPECT_NE(names.end(), std::find(names.begin(), names.end(), expected)) << expected;
    EXPECT_EQ(nullptr, instance->GetDefaultPreset());
    EXPECT_EQ(3, instance->GetUserPresets().GetSubFolders().GetCount());
    // Three sub-folders, then the top-level files: four banks.
    ASSERT_EQ(4u, instance->GetBankStarts().size());
    EXPECT_EQ(2, instance->GetUserPresets().GetItems().GetCount());
}

TEST(CAudioPluginInternalsBasePresets, ProgramChange_BankSelectAndChannels)
{
    // Controller 0 gives the high part of the bank and controller 32 the low one: 2 and 5 make 2 *
    // 128 + 5 = 261. When just one of them came, its value is the bank, so 1 on controller 0 means
    // bank 1 and not 128. A program change channel of 0 takes any channel, 5 takes channel 5 alone
    // and -1 takes none. In the last case the controller message after the program change drops
    // the pending one.
    struct SCase
    {
        int programChannel;
        std::vector<MIDI::CMIDIEvent> events;
        int bank;
        bool pending;
    } cases[] = {
        {0, {Controller(3, 0, 2), Controller(3, 32, 5), ProgramChange(3, 3)}, 261, true},
        {0, {Controller(1, 0, 1), ProgramChange(1, 0)}, 1, true},
        {0, {Controller(1, 32, 4), ProgramChange(1, 0)}, 4, true},
        {5, {ProgramChange(4, 1)}, 0, false},
        {5, {ProgramChange(5, 1)}, 0, true},
        {-1, {ProgramChange(1, 1)}, 0, false},
        {0, {ProgramChange(1, 1), Controller(1, 7, 10)}, 0, false},
    };
    CAudioPluginInternalsSettings settings;
    // With this set the pending program change waits for OnProcessingThreadIdle(), so the test
    // picks the moment and need not wait for the timer.
    settings.hostDrivenProgramChanges = true;
    for (const SCase& c : cases)
    {
        CInstance instance(WithLegacyPresets(), settings);
        instance.GetConfig().GetDefaultSettings().SetProgramChangeChannel(c.programChannel);
        CMIDICCMessage message;
        for (const MIDI::CMIDIEvent& event : c.events)
            instance->HandleMIDIInputEvent(event, message);
        EXPECT_EQ(c.bank, instance->GetMIDIBank()) << c.programChannel;
        instance->OnProcessingThreadIdle();
        // Bank 0 program 1 is the second built-in preset; other banks do not exist here.
        const bool applied = instance->GetCurrentPresetIndex() != -1;
        EXPECT_EQ(c.pending && c.bank == 0, applied) << c.programChannel << " bank " << c.bank;
    }
}

TEST(CAudioPluginInternalsBasePresets, ProgramChange_TakesEffectOnTheTimerThread)
{
    CInstance instance(WithLegacyPresets());
    instance.GetConfig().GetDefaultSettings().SetProgramChangeChannel(0);
    CMIDICCMessage message;
    // The result is false although the program change is taken: it does not report preset changes.
    EXPECT_FALSE(instance->HandleMIDIInputEvent(ProgramChange(2, 1), message));
    EXPECT_TRUE(WaitFor([&] { return instance->GetCurrentPresetIndex() == 1; }, 2.0));
    EXPECT_EQ("Random", Name(*instance));

    // A program past the end of the bank selects nothing.
    instance->HandleMIDIInputEvent(ProgramChange(2, 7), message);
    // There is nothing to wait for when no change is expected, so the timer thread gets 150 ms in
    // which a wrong one would show.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(1, instance->GetCurrentPresetIndex());
}

TEST(CAudioPluginInternalsBasePresets, ProgramChange_UserBanksFollowTheFolders)
{
    CAudioPluginInternalsSettings settings;
    settings.hostDrivenProgramChanges = true;
    CInstance instance(WithLegacyPresets(), settings);
    const std::string folder = instance.UserPresetsFolder();
    mkdir((folder + "A").c_str(), 0700);
    mkdir((folder + "Empty").c_str(), 0700);
    WriteFile(folder + "A/a1.preset", PresetText("a1", 7.0));
    instance.GetConfig().GetDefaultSettings().SetProgramChangeChannel(0);
    instance->RescanPresets();
    // The file system decides the order of the folders, so of the banks.
    Zolva::Containers::IVector<Zolva::Containers::IFolder<int>>& folders = instance->GetUserPresets().GetSubFolders();
    ASSERT_EQ(2, folders.GetCount());
    // Bank 0 belongs to the built-in presets, so the user folders start at 1 in the order of the
    // list.
    const int bankA = std::string(folders.GetItem(0).GetName()) == "A" ? 1 : 2;
    CMIDICCMessage message;
    instance->HandleMIDIInputEvent(Controller(1, 0, bankA), message);
    instance->HandleMIDIInputEvent(ProgramChange(1, 0), message);
    instance->OnProcessingThreadIdle();
    EXPECT_EQ(7.0, instance.Inputs().GetItem(1).GetValue());
    EXPECT_EQ("a1", Name(*instance));
    EXPECT_EQ(bankA, instance->GetMIDIBank());
    const int index = instance->GetCurrentPresetIndex();
    // The bank of an empty folder exists but selects nothing.
    instance->SelectPresetByBankAndProgram(3 - bankA, 0);
    EXPECT_EQ(index, instance->GetCurrentPresetIndex());
}

TEST(CAudioPluginInternalsBasePresets, Controllers_DriveMappedParametersOnAnyChannelSetting)
{
    CInstance instance;
    IMIDICCSetting& setting = instance->GetMIDIController().GetInputCCSettings().GetItem(1);
    setting.SetMIDIEnabled(true);
    // Channel 0 accepts the controller from any channel, so the events on 9 and 2 below both reach
    // the gain.
    setting.SetChannel(0);
    setting.SetNumber(7);
    CMIDICCMessage message;
    // The full controller value 127 maps to the gain's maximum of 10, and 0 to its minimum. The
    // message reports the channel the event came on, not the 0 of the setting.
    EXPECT_TRUE(instance->HandleMIDIInputEvent(Controller(9, 7, 127), message));
    EXPECT_EQ(10.0, instance.Inputs().GetItem(1).GetValue());
    EXPECT_EQ(9, message.GetChannel());
    EXPECT_EQ(7, message.GetNumber());
    EXPECT_EQ(127, message.GetValue());
    EXPECT_FALSE(instance.Inputs().GetItem(1).IsCaptured());
    EXPECT_TRUE(instance->HandleMIDIInputEvent(Controller(2, 7, 0), message));
    EXPECT_EQ(0.0, instance.Inputs().GetItem(1).GetValue());
    // A parameter held by the user stays captured.
    instance.Inputs().GetItem(1).BeginCapture();
    instance->HandleMIDIInputEvent(Controller(2, 7, 127), message);
    EXPECT_TRUE(instance.Inputs().GetItem(1).IsCaptured());
    // Controller 8 is not the one mapped above, yet the result is true: it does not tell whether
    // this parameter moved. The unattached instance below answers false.
    EXPECT_TRUE(instance->HandleMIDIInputEvent(Controller(2, 8, 127), message));

    CInstance detached(SInstanceFilterOptions(), CAudioPluginInternalsSettings(), false);
    EXPECT_FALSE(detached->HandleMIDIInputEvent(Controller(2, 7, 127), message));
}

// A controller setting's range may come from a state or the settings file and reach past the parameter's: the
// value a controller sets is held to the parameter's range ("gain" 0 ... 10).
TEST(CAudioPluginInternalsBasePresets, Controllers_HoldTheValueToTheParameterRange)
{
    // A range of -50 to 50 puts 127 at 50, held to 10, and 0 at -50, held to 0. Between -1e308 and
    // 1e308 the plain difference overflows a double to infinity, and the ends must still come out
    // as 10 and 0. The range 20 to 30 lies wholly above the gain's, so the value 64 gives 10.
    const struct
    {
        double min;
        double max;
        int controller;
        double expected;
    } cases[] = {{-50.0, 50.0, 127, 10.0}, {-50.0, 50.0, 0, 0.0},    {0.0, 1e308, 127, 10.0},
                 {-1e308, 1e308, 127, 10.0}, {-1e308, 1e308, 0, 0.0}, {20.0, 30.0, 64, 10.0}};
    for (const auto& c : cases)
    {
        CInstance instance;
        instance.Inputs().GetItem(1).SetValue(6.0);
        IMIDICCSetting& setting = instance->GetMIDIController().GetInputCCSettings().GetItem(1);
        setting.SetMIDIEnabled(true);
        setting.SetChannel(0);
        setting.SetNumber(7);
        setting.SetMin(c.min);
        setting.SetMax(c.max);
        CMIDICCMessage message;
        EXPECT_TRUE(instance->HandleMIDIInputEvent(Controller(1, 7, c.controller), message));
        EXPECT_EQ(c.expected, instance.Inputs().GetItem(1).GetValue())
            << c.min << " ... " << c.max << ", controller value " << c.controller;
    }
}

// A preset save that fails (a folder that is not there, a target that is a folder) keeps the current preset and
// leaves no file behind.
TEST(CAudioPluginInternalsBasePresets, SaveFailure_KeepsTheCurrentPreset)
{
    CInstance instance;
    const std::string folder = instance.UserPresetsFolder();
    const std::string mine = folder + "Mine.preset";
    ASSERT_TRUE(instance->SavePresetFile(mine.c_str()));
    ASSERT_EQ(0, mkdir((folder + "Taken.preset").c_str(), 0700));
    for (const std::string& target : {folder + "nowhere/Other.preset", folder + "Taken.preset", std::string()})
    {
        EXPECT_FALSE(instance->SavePresetFile(target.c_str())) << target;
        EXPECT_EQ("Mine", Name(*instance)) << target;
        EXPECT_EQ(mine, Path(*instance)) << target;
    }
    EXPECT_EQ(1, instance->GetPresetFiles().GetCount());
}

// A preset save killed before its rename left its temporary file in the user presets folder: the next save into
// that folder removes it (its process is gone), and it never shows as a preset.
TEST(CAudioPluginInternalsBasePresets, Save_RemovesTheTemporaryOfAKilledSave)
{
    CInstance instance;
    const std::string folder = instance.UserPresetsFolder();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child ends at once through _exit, which skips the exit handlers and stream buffers
    // copied from the parent. It serves to give a real process id that, once waitpid has reaped
    // it, belongs to no running process; the name of the temporary file below carries that id.
    if (child == 0)
        _exit(0);
    ASSERT_EQ(child, waitpid(child, nullptr, 0));
    const std::string left = folder + ".zolva-copy-" + std::to_string(child) + "-0";
    WriteFile(left, "<Preset version=\"4\" progName=\"Half");
    instance->RescanPresets();
    EXPECT_EQ(0, instance->GetPresetFiles().GetCount());
    ASSERT_TRUE(instance->SavePresetFile((folder + "Next.preset").c_str()));
    EXPECT_NE(0, access(left.c_str(), F_OK));
    EXPECT_EQ(1, instance->GetPresetFiles().GetCount());
}

TEST(CAudioPluginInternalsBasePresets, ControllerOutput_SendsChangesOnlyAndAgainAfterInitAudio)
{
    CInstance instance;
    IMIDICCSetting& setting = instance->GetMIDIController().GetOutputCCSettings().GetItem(0);
    setting.SetMIDIEnabled(true);
    setting.SetChannel(4);
    setting.SetNumber(20);
    instance->InitAudio(44100.0, DSP::CFilterInitParams());
    MIDI::CMIDIEvent event;
    instance.Filter().m_OutputValues.SetValue(0, 1.0);
    ASSERT_TRUE(instance->HandleMIDIOutput(0, event));
    EXPECT_EQ(127, MIDI::GetControllerValue(event));
    EXPECT_EQ(4, MIDI::GetChannel(event));
    EXPECT_EQ(20, MIDI::GetControllerNumber(event));
    EXPECT_FALSE(instance->HandleMIDIOutput(0, event));
    // Half of 127 is 63.5, which is sent as 64.
    instance.Filter().m_OutputValues.SetValue(0, 0.5);
    ASSERT_TRUE(instance->HandleMIDIOutput(0, event));
    EXPECT_EQ(64, MIDI::GetControllerValue(event));
    // Setting up the audio again forgets what was sent, so the unchanged 0.5 goes out once more.
    instance->InitAudio(44100.0, DSP::CFilterInitParams());
    EXPECT_TRUE(instance->HandleMIDIOutput(0, event));
    setting.SetMIDIEnabled(false);
    // The value changes as well, so the false below comes from the switched-off setting and not
    // from a lack of change.
    instance.Filter().m_OutputValues.SetValue(0, 0.0);
    EXPECT_FALSE(instance->HandleMIDIOutput(0, event));
}
