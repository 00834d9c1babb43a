/*
 * Exercises the loading side of the host against real bundles on disk. A bundle is loaded, its
 * group and effect types are queried, instances are made from it, and unloading closes the group
 * again. The plug-in library's call record shows which calls arrived, and it lives as long as the
 * shared object stays in the process. Instances must go before their bundle is unloaded, so the
 * tests declare them after it or in an inner scope. Failed loads are told apart by their error
 * text.
 */
#include "RTASHost/CBundle.h"
#include "RTASHost/CBundleImage.h"
#include "RTASHost/CInstance.h"
#include "StandIn/BundleExecutablePath.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdlib>
#include <string>

namespace {

// Turning the names into a std::string makes EXPECT_EQ compare the text and not an address.
std::string Names(const SEffectTypeInfo& info)
{
    return info.fNames;
}

TEST(RTASBundle, Load_ListsTheGroupAndItsEffectTypes)
{
    RTASHost::CBundle bundle;
    ASSERT_TRUE(bundle.Load(RTAS_TEST_GAIN_BUNDLE));
    OSType maker = 0;
    EXPECT_EQ("Test Maker", bundle.GetManufacturer(&maker));
    EXPECT_EQ(RTASFourCC("tstm"), maker);
    int32_t version = 0;
    EXPECT_EQ("Stand-in Gain\nGain\nGn", bundle.GetPlugInNames(&version));
    EXPECT_EQ(3, version);
    // This has to stop the test on failure, because the loop below asks for exactly three types.
    ASSERT_EQ(3, bundle.GetEffectTypeCount());

    struct SExpected
    {
        const char* m_Code;
        int32_t m_Stem;
        int32_t m_Channels;
        int32_t m_Gestalts;
    };
    // One mono type and two stereo ones. The last two differ in their code and in the number of
    // gestalts, and stem format 1 goes with 2 channels.
    const SExpected expected[] = {{"0000", 0, 1, 1}, {"0010", 1, 2, 1}, {"0020", 1, 2, 2}};
    for (int32_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        SEffectTypeInfo info;
        ASSERT_TRUE(bundle.GetEffectTypeInfo(i, &info));
        // The trailing 0 takes the place of the NUL that ends a four-letter literal, so the array
        // has the same five elements.
        EXPECT_EQ(RTASFourCC({expected[i].m_Code[0], expected[i].m_Code[1], expected[i].m_Code[2],
                              expected[i].m_Code[3], 0}),
                  info.fTypeCode);
        EXPECT_EQ(RTASFourCC("tGai"), info.fPlugInID);
        EXPECT_EQ(1, info.fCategory);
        EXPECT_EQ("Stand-in Gain\nGain\nGn", Names(info));
        EXPECT_EQ(expected[i].m_Stem, info.fInputStemFormat);
        EXPECT_EQ(expected[i].m_Stem, info.fOutputStemFormat);
        EXPECT_EQ(expected[i].m_Channels, info.fInputChannels);
        EXPECT_EQ(expected[i].m_Channels, info.fOutputChannels);
        ASSERT_EQ(expected[i].m_Gestalts, info.fGestaltCount);
        EXPECT_EQ(8, info.fGestalts[0]);
        int32_t answer = 0;
        EXPECT_EQ(kRTASNoError, bundle.GetGroup()->HostQueryEffectType(i, 32, &answer));
        EXPECT_EQ(6, answer);
        // An unsupported query is reported as an error, so a caller can tell it from a real
        // answer.
        EXPECT_EQ(kRTASErrUnimplemented, bundle.GetGroup()->HostQueryEffectType(i, 33, &answer));
    }
    // Types 1 and 2 both have two inputs and two outputs, and the lower index wins. No match gives
    // -1.
    EXPECT_EQ(1, bundle.FindEffectType(2, 2));
    EXPECT_EQ(-1, bundle.FindEffectType(6, 6));
}

} // namespace

namespace {

TEST(RTASBundle, Load_FailsClearlyWithoutABundle)
{
    RTASHost::CBundle bundle;
    EXPECT_FALSE(bundle.Load("/nonexistent/Missing.dpm"));
    // Load only returns false, so the error text is what shows at which stage it stopped.
    EXPECT_NE(std::string::npos, bundle.GetError().find("no bundle folder"));
    // A folder that is a bundle folder but holds no executable of its name.
    EXPECT_FALSE(bundle.Load(std::string(RTAS_TEST_GAIN_BUNDLE) + "/Contents"));
    EXPECT_NE(std::string::npos, bundle.GetError().find("has no executable"));
    EXPECT_FALSE(bundle.IsOpen());
}

TEST(RTASBundle, Load_ReportsAHookThatMakesNoGroup)
{
    RTASHost::CBundle bundle;
    EXPECT_FALSE(bundle.Load(RTAS_TEST_NO_GROUP_BUNDLE));
    // The executable was found and its entry point ran; the null group from the creation hook is
    // what made it fail.
    EXPECT_NE(std::string::npos, bundle.GetError().find("NewMachOPlugIn failed (-7003)"));
    EXPECT_FALSE(bundle.IsOpen());
}

TEST(RTASBundle, EntryPoints_OpenOnceCloseOnceAndRefuseUnknownRequests)
{
    RTASHost::CBundle bundle;
    ASSERT_TRUE(bundle.Load(RTAS_TEST_GAIN_BUNDLE));
    const CRTASCallRecord* record = bundle.GetCallRecord();
    ASSERT_NE(nullptr, record);
    // The record is searched by the start of each entry. Ending the text at the opening bracket
    // counts calls whatever their arguments.
    EXPECT_EQ(1, record->CountStartingWith("NewMachOPlugIn()"));
    EXPECT_EQ(1, record->CountStartingWith("CProcessGroup::Initialize()"));
    EXPECT_EQ(3, record->CountStartingWith("CProcessGroup::AddEffectType("));
    EXPECT_EQ(1, record->CountStartingWith("CProcessGroup::DefineManufacturerNamesAndID(Test Maker, 'tstm')"));

    // The dispatcher answers the open group and refuses what it does not know.
    DispatcherProc dispatcher = bundle.GetDispatcher();
    CProcessGroupInterface* group = nullptr;
    EXPECT_EQ(kRTASNoError, dispatcher(kRTASDispatchGetGroup, &group));
    EXPECT_EQ(bundle.GetGroup(), group);
    int32_t unused = 0;
    EXPECT_EQ(kRTASErrUnimplemented, dispatcher(99, &unused));
    // The request itself is known here, so the missing result pointer gets an error of its own.
    EXPECT_EQ(kRTASErrBadArgument, dispatcher(kRTASDispatchGetGroup, nullptr));

    // Closing deletes the group with the instances still open; the bundle loads again afterwards.
    ASSERT_NE(nullptr, bundle.GetGroup()->HostCreateEffectProcess(0));
    ASSERT_NE(nullptr, bundle.GetGroup()->HostCreateEffectProcess(1));
    EXPECT_EQ(kRTASNoError, bundle.Unload());
    EXPECT_FALSE(bundle.IsOpen());
    EXPECT_EQ(kRTASNoError, bundle.Unload()); // nothing left to close
    ASSERT_TRUE(bundle.Load(RTAS_TEST_GAIN_BUNDLE));
    EXPECT_EQ(3, bundle.GetEffectTypeCount());
}

TEST(RTASBundle, LoadCreateDestroyUnload_Repeatedly)
{
    for (int round = 0; round < 20; ++round)
    {
        RTASHost::CBundle bundle;
        ASSERT_TRUE(bundle.Load(RTAS_TEST_GAIN_BUNDLE));
        // The remainder goes through all three effect types. The instance is declared after the
        // bundle and is therefore destroyed first.
        RTASHost::CInstance instance(bundle, round % 3);
        ASSERT_TRUE(instance.IsValid());
        ASSERT_TRUE(instance.Initialize(SHostSetup()));
    }

    // Whether the bundle's shared object is loaded in the process now.
    const std::string executable = BundleExecutablePath(RTAS_TEST_GAIN_BUNDLE);
    const auto loaded = [&executable] {
        // RTLD_NOLOAD returns a handle only if the object is already loaded, but that handle adds
        // a reference. Without the dlclose the check itself would keep the object in the process.
        void* handle = dlopen(executable.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
        if (handle)
            dlclose(handle);
        return handle != nullptr;
    };
    // The twenty rounds above must have left nothing behind, or the checks with the kept image
    // would prove nothing.
    ASSERT_FALSE(loaded());
    {
        // With its image kept, every round still opens and closes the plug-in library, but the shared object (and
        // so its call record) stays from one round to the next.
        const RTASHost::CBundleImage image(RTAS_TEST_GAIN_BUNDLE);
        ASSERT_TRUE(image.IsLoaded());
        for (int round = 1; round <= 3; ++round)
        {
            SCOPED_TRACE(round);
            RTASHost::CBundle bundle;
            ASSERT_TRUE(bundle.Load(RTAS_TEST_GAIN_BUNDLE));
            // The record survives each unload, so the count grows with the rounds: 1, 2, 3.
            EXPECT_EQ(round, bundle.GetCallRecord()->CountStartingWith("NewMachOPlugIn()"));
            {
                // This scope ends the instance before the explicit unload below.
                RTASHost::CInstance instance(bundle, round % 3);
                ASSERT_TRUE(instance.IsValid());
                ASSERT_TRUE(instance.Initialize(SHostSetup()));
            }
            EXPECT_EQ(kRTASNoError, bundle.Unload());
            EXPECT_TRUE(loaded());
        }
    }
    // The image left its scope, and with it went the last reference to the shared object.
    EXPECT_FALSE(loaded());
    EXPECT_FALSE(RTASHost::CBundleImage("/nonexistent/Missing.dpm").IsLoaded());
}

TEST(RTASBundle, CreateEffectProcess_RefusesAnUnknownType)
{
    RTASHost::CBundle bundle;
    ASSERT_TRUE(bundle.Load(RTAS_TEST_GAIN_BUNDLE));
    // The valid indices are 0 to 2, so 3 is the first one past the end.
    RTASHost::CInstance instance(bundle, 3);
    EXPECT_FALSE(instance.IsValid());
    EXPECT_EQ(nullptr, bundle.GetGroup()->HostCreateEffectProcess(-1));
    // The group has to recognise its processes by address alone. Calling through this pointer
    // would be undefined, since it points at a plain int.
    int dummy = 0;
    EXPECT_EQ(kRTASErrBadArgument,
              bundle.GetGroup()->HostDeleteEffectProcess(reinterpret_cast<CEffectProcessInterface*>(&dummy)));
}

} // namespace

namespace {

// A copy of the gain bundle under another name: a second bundle built on its own copy of the library.
std::string CopyGainBundle(const std::string& folder, const std::string& name)
{
    // Load expects an executable with the name of the bundle folder, so the copied file is renamed
    // along with it.
    const std::string bundle = folder + "/" + name + ".dpm";
    const std::string command = "mkdir -p '" + bundle + "/Contents/MacOS' && cp '" RTAS_TEST_GAIN_BUNDLE
                                "/Contents/MacOS/RTASGain' '" + bundle + "/Contents/MacOS/" + name + "'";
    // The commands are joined with &&, so 0 means that both succeeded. An empty string tells the
    // caller that the copy failed.
    return std::system(command.c_str()) == 0 ? bundle : std::string();
}

TEST(RTASBundle, TwoBundles_KeepTheirOwnGroupsAndRecords)
{
    // Declared first so that it is destroyed last, after the bundle that was loaded from it.
    TemporaryFolder folder;
    const std::string copy = CopyGainBundle(folder.Path(), "RTASGainCopy");
    ASSERT_FALSE(copy.empty());
    RTASHost::CBundle first, second;
    ASSERT_TRUE(first.Load(RTAS_TEST_GAIN_BUNDLE));
    // Loading the same file twice would give one shared object with one set of globals; a separate
    // file gets its own.
    ASSERT_TRUE(second.Load(copy));
    EXPECT_NE(first.GetGroup(), second.GetGroup());
    EXPECT_NE(first.GetCallRecord(), second.GetCallRecord());
    RTASHost::CInstance a(first, 1), b(second, 1);
    ASSERT_TRUE(a.Initialize(SHostSetup()));
    ASSERT_TRUE(b.Initialize(SHostSetup()));
    ASSERT_TRUE(a.SetControlText(2, "0.5"));
    // Instance b still shows the default gain, so the change in a did not cross over.
    EXPECT_EQ("1.000", b.GetValueText(2, b.GetControlValue(2)));
    EXPECT_EQ(1, first.GetCallRecord()->CountStartingWith("CEffectProcess::UpdateControlValue(2,"));
    EXPECT_EQ(0, second.GetCallRecord()->CountStartingWith("CEffectProcess::UpdateControlValue(2,"));
}

} // namespace
