/*
 * Exercises component discovery, opening and calling against a test bundle, and the memory handles
 * and host clock that go with them. The fixture points the component search at the test folder for
 * the length of one test and resets it afterwards. Tests list components through FindAll, read
 * their names through Name, and open one to call it. The bundle's own record then shows which
 * calls reached the unit. One test writes its own folder with a partly malformed resource file.
 */
#include <AudioUnit/AUComponent.h>
#include <AudioUnit/AudioUnitProperties.h>
#include <AudioUnit/HostTime.h>
#include <AudioUnit/MusicDevice.h>
#include <AudioUnitStandIn/Settings.h>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestUnits/AUTestBundleAccess.h"

namespace {

// Packs four characters with the first in the top byte, so "aufx" becomes 0x61756678. The text
// must have at least four characters.
OSType Code(const char* text)
{
    return (OSType(text[0]) << 24) | (OSType(text[1]) << 16) | (OSType(text[2]) << 8) | OSType(text[3]);
}

std::vector<Component> FindAll(OSType type)
{
    // A zero field matches anything, so type 0 lists every component and "aufx" lists the effects
    // only.
    ComponentDescription wanted = {type, 0, 0, 0, 0};
    std::vector<Component> found;
    // Each search continues after the component found last; null starts from the beginning and
    // also marks the end.
    for (Component component = FindNextComponent(nullptr, &wanted); component;
         component = FindNextComponent(component, &wanted))
        found.push_back(component);
    return found;
}

std::string Name(Component component)
{
    // Four bytes are too few for most names, so GetComponentInfo has to enlarge the handle to fit.
    Handle name = NewHandle(4);
    EXPECT_EQ(noErr, GetComponentInfo(component, nullptr, name, nullptr, nullptr));
    // The name is a Pascal string: byte 0 is the length and the text starts at byte 1. The
    // unsigned cast keeps lengths above 127 from turning negative.
    const std::string text(*name + 1, static_cast<unsigned char>((*name)[0]));
    DisposeHandle(name);
    return text;
}

class AUComponentManagerFixture : public ::testing::Test
{
protected:
    // The folder setting is global to the process, so the destructor resets it to keep one test
    // from affecting the next.
    AUComponentManagerFixture() { AudioUnitStandInSetComponentsFolder(AU_TEST_COMPONENTS_FOLDER); }
    ~AUComponentManagerFixture() override { AudioUnitStandInSetComponentsFolder(nullptr); }
};

} // namespace

TEST_F(AUComponentManagerFixture, FindsTheBundlesComponentsInResourceOrder)
{
    const std::vector<Component> all = FindAll(0);
    ASSERT_EQ(6u, all.size());
    // Type, subtype, manufacturer and name in the expected order. The fourth entry has no name and
    // must still be listed.
    const char* const expected[6][4] = {{"aufx", "Tgan", "Zlva", "Zolva Test: Gain"},
                                        {"aumu", "Tsyn", "Zlva", "Zolva Test: Synth"},
                                        {"aufc", "Tcnv", "Zlva", "Converter"},
                                        {"aufx", "Tnon", "Zlva", ""},
                                        {"aufx", "Tpln", "Zlva", "Plain Effect"},
                                        {"auvw", "Tcvw", "Zlva", "Zolva Test: Carbon View"}};
    for (int i = 0; i < 6; ++i)
    {
        ComponentDescription description;
        ASSERT_EQ(noErr, GetComponentInfo(all[i], &description, nullptr, nullptr, nullptr));
        EXPECT_EQ(Code(expected[i][0]), description.componentType) << i;
        EXPECT_EQ(Code(expected[i][1]), description.componentSubType) << i;
        EXPECT_EQ(Code(expected[i][2]), description.componentManufacturer) << i;
        EXPECT_EQ(expected[i][3], Name(all[i])) << i;
    }
    EXPECT_EQ(1u, FindAll(Code("aumu")).size());
    ComponentDescription exact = {Code("aufx"), Code("Tgan"), Code("Zlva"), 0, 0};
    EXPECT_EQ(all[0], FindNextComponent(nullptr, &exact));
    // Changing just the subtype is enough to lose the match, so all the non-zero fields have to
    // agree.
    exact.componentSubType = Code("None");
    EXPECT_EQ(nullptr, FindNextComponent(nullptr, &exact));
    EXPECT_EQ(paramErr, GetComponentInfo(nullptr, nullptr, nullptr, nullptr, nullptr));

    // A folder that does not exist gives an empty list rather than an error, and replaces the
    // components found before.
    AudioUnitStandInSetComponentsFolder("/nonexistent/folder");
    EXPECT_TRUE(FindAll(0).empty());
}

TEST_F(AUComponentManagerFixture, BundleExportsOnlyItsEntryFunctionsAndTheControl)
{
    void* handle = dlopen((std::string(AU_TEST_BUNDLE) + "/Contents/MacOS/AUTestUnits").c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(nullptr, handle) << dlerror();
    for (const char* name : {"AUTestEffectEntry", "AUTestInstrumentEntry", "AUTestConverterEntry",
                             "AudioUnitStandInControl"})
        EXPECT_NE(nullptr, dlsym(handle, name)) << name;
    // These symbols must stay hidden. The last two are mangled C++ names, which is how such
    // functions would appear if they were exported.
    for (const char* name : {"AUComponentControl", "_Z20GetAUTestUnitsSetupv", "_ZN15AudioUnitPlugin15GetAUCallRecordEv"})
        EXPECT_EQ(nullptr, dlsym(handle, name)) << name;
    dlclose(handle);
}

TEST_F(AUComponentManagerFixture, OpenedUnitAnswersTheCallsAndCloses)
{
    // The setup is filled in before the unit is opened, so that the new instance reports the half
    // second of latency.
    AUTestUnitsSetup& setup = ResetAUTestBundle();
    setup.units[kAUTestEffect].latencySeconds = 0.5;
    // The gain effect, then the nameless and the plain effect of the same kind.
    const std::vector<Component> effects = FindAll(Code("aufx"));
    ASSERT_EQ(3u, effects.size());
    AudioUnit unit = nullptr;
    ASSERT_EQ(noErr, OpenComponent(effects[0], &unit));
    ASSERT_NE(nullptr, unit);
    EXPECT_EQ(1, AudioUnitStandInOpenInstanceCount());

    Float64 latency = 0.0;
    // The size goes in as the room available in the variable, so it is set again before each query
    // of another type.
    UInt32 size = sizeof(latency);
    EXPECT_EQ(noErr, AudioUnitGetProperty(unit, kAudioUnitProperty_Latency, kAudioUnitScope_Global, 0, &latency, &size));
    EXPECT_EQ(0.5, latency);
    UInt32 count = 0;
    size = sizeof(count);
    EXPECT_EQ(noErr, AudioUnitGetProperty(unit, kAudioUnitProperty_ElementCount, kAudioUnitScope_Input, 0, &count, &size));
    EXPECT_EQ(1u, count);
    // The test effect does not offer bypass, so even asking for information about it fails.
    EXPECT_EQ(kAudioUnitErr_InvalidProperty,
              AudioUnitGetPropertyInfo(unit, kAudioUnitProperty_BypassEffect, kAudioUnitScope_Global, 0, nullptr, nullptr));
    EXPECT_EQ(noErr, AudioUnitInitialize(unit));
    EXPECT_EQ(noErr, AudioUnitReset(unit, kAudioUnitScope_Global, 0));
    EXPECT_EQ(noErr, AudioUnitUninitialize(unit));
    EXPECT_EQ(noErr, CloseComponent(unit));
    EXPECT_EQ(0, AudioUnitStandInOpenInstanceCount());

    // Only the calls that change the unit's state are expected here; the property queries above
    // leave no entry. The two zeros after "reset" are the global scope and element 0.
    const std::vector<std::string> expected = {"open effect", "initialize", "reset 0 0", "uninitialize", "close effect"};
    EXPECT_EQ(expected, AUTestBundleRecord().Calls());
}

TEST_F(AUComponentManagerFixture, NullUnitsAndHandlesAreRefused)
{
    EXPECT_EQ(badComponentInstance, AudioUnitInitialize(nullptr));
    EXPECT_EQ(badComponentInstance, MusicDeviceSysEx(nullptr, nullptr, 0));
    EXPECT_EQ(paramErr, CloseComponent(nullptr));
    EXPECT_EQ(paramErr, OpenComponent(nullptr, nullptr));
    // A non-null start value shows that the failed open writes null to it. The value is never
    // dereferenced.
    AudioUnit unit = reinterpret_cast<AudioUnit>(1);
    EXPECT_EQ(invalidComponentID, OpenComponent(nullptr, &unit));
    EXPECT_EQ(nullptr, unit);

    Handle handle = NewHandle(4);
    EXPECT_EQ(4, GetHandleSize(handle));
    (*handle)[0] = 'x';
    // Growing a handle may move its block, so the data is reached through *handle again
    // afterwards. The old bytes must survive and the last new one must be zero.
    SetHandleSize(handle, 300);
    EXPECT_EQ(300, GetHandleSize(handle));
    EXPECT_EQ('x', (*handle)[0]);
    EXPECT_EQ(0, (*handle)[299]);
    DisposeHandle(handle);
    EXPECT_EQ(nullptr, NewHandle(-1));
}

// A folder of our own: a bundle whose resource file mixes good and malformed entries and which has no executable.
TEST(AUComponentManagerResources, MalformedEntriesAreSkippedAndAMissingExecutableDoesNotOpen)
{
    // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char folderTemplate[] = "/tmp/au-components-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(folderTemplate));
    const std::string folder = folderTemplate;
    const std::string resources = folder + "/Broken.component/Contents/Resources";
    ASSERT_EQ(0, system(("mkdir -p '" + resources + "' '" + folder + "/NotABundle'").c_str()));
    {
        // The inner scope closes the file, so its text is on disk before the folder is searched.
        std::ofstream file(resources + "/Broken.rsrc");
        file << "# comment\n\nthng aufx Abcd Mfct Entry Maker: Unit\nthng aufx TooLong Mfct Entry\n"
                "thng aufx Efgh Mfct\nrsrc aufx Ijkl Mfct Entry\nthng aumu Mnop Mfct Other\n";
    }
    AudioUnitStandInSetComponentsFolder(folder.c_str());
    const std::vector<Component> all = FindAll(0);
    // Two of the five entries survive, Abcd and Mnop. The others have a subtype longer than four
    // characters, no entry name, or a first word other than "thng".
    ASSERT_EQ(2u, all.size());
    EXPECT_EQ("Maker: Unit", Name(all[0]));
    EXPECT_EQ("", Name(all[1]));
    AudioUnit unit = nullptr;
    // The component is listed from its resource file alone, so the lack of an executable shows
    // only on opening.
    EXPECT_EQ(invalidComponentID, OpenComponent(all[0], &unit));
    EXPECT_EQ(nullptr, unit);
    // Null brings back the default folder, which the next line checks.
    AudioUnitStandInSetComponentsFolder(nullptr);
    EXPECT_STREQ("/Library/Audio/Plug-ins/Components", AudioUnitStandInGetComponentsFolder());
    system(("rm -rf '" + folder + "'").c_str());
}

TEST(AUHostTime, IsTheMonotonicClockInNanoseconds)
{
    const UInt64 first = AudioGetCurrentHostTime();
    usleep(2000);
    const UInt64 second = AudioGetCurrentHostTime();
    // Sleeping 2000 microseconds must advance the clock by at least 2000000 ns. The upper bound of
    // two seconds leaves room for a busy machine while still catching a wrong unit.
    EXPECT_GE(second - first, 2000000u);
    EXPECT_LT(second - first, 2000000000u);
    // Host time is already in nanoseconds, so both conversions return their input unchanged.
    EXPECT_EQ(second, AudioConvertHostTimeToNanos(second));
    EXPECT_EQ(second, AudioConvertNanosToHostTime(second));
}
