/*
 * Tests how VST3 modules are listed, loaded and torn down, using a test module that writes each
 * call it receives into a record. The tests choose the module's behaviour in the setup, then
 * enumerate or load, and compare the number and order of the recorded calls. A recurring rule is
 * balance: whatever was entered, created or initialised is left, destroyed or terminated again,
 * also when loading fails. The last tests cover the host object that plug-ins see and the default
 * plug-in location.
 */
#include <gtest/gtest.h>

#include <string>

#include "Zolva/Audio/DSP/CFilterInitParams.h"
#include "Zolva/Audio/PluginHost/VST3Host/Common/VST3Text.h"
#include "Zolva/Audio/PluginHost/VST3Host/Module/CVST3HostApplication.h"
#include "Zolva/Audio/PluginHost/VST3Host/Module/VST3PluginLoading.h"
#include "Zolva/Audio/PluginHost/VST3Host/Support/VST3LoadedModuleFixture.h"

using namespace Zolva::Audio::VST3Host;

namespace {

// Adds nothing to the base; it gives these tests a suite name of their own.
class VST3PluginLoadingFixture : public ZolvaTest::VST3LoadedModuleFixture
{
};

} // namespace

TEST_F(VST3PluginLoadingFixture, EnumerationListsTheAudioModuleClassesInFactoryOrder)
{
    std::vector<VST3PluginEntry> entries = EnumerateVST3Plugins(VST3_TEST_MODULE);
    // The factory has a third class, the controller, which is not an audio module and therefore
    // not listed.
    ASSERT_EQ(2u, entries.size());
    EXPECT_STREQ("Test Effect", entries[0].name);
    EXPECT_TRUE(entries[0].classId == ComponentId());
    EXPECT_STREQ("Test Single Effect", entries[1].name);
    EXPECT_TRUE(entries[1].classId == SingleId());
    // One entry, one destroyed factory and one exit: enumeration leaves nothing of the module open
    // behind it.
    EXPECT_EQ(1, m_pRecord->CountStartingWith("module.bundleEntry"));
    EXPECT_EQ(1, m_pRecord->CountStartingWith("factory.destroyed"));
    EXPECT_EQ(1, m_pRecord->CountStartingWith("module.bundleExit"));
}

TEST_F(VST3PluginLoadingFixture, AFactoryClaimingCountlessClassesIsWalkedThroughItsFirstOnly)
{
    // The factory claims 2^31 - 1 classes of which only its three can be read.
    m_pSetup->classCount = 0x7FFFFFFF;
    const std::vector<VST3PluginEntry> entries = EnumerateVST3Plugins(VST3_TEST_MODULE);
    ASSERT_EQ(2u, entries.size());
    EXPECT_STREQ("Test Effect", entries[0].name);
    EXPECT_STREQ("Test Single Effect", entries[1].name);
    // The walk stops at 10000 of the claimed 2147483647 classes. Classes that cannot be read are
    // skipped and do not end it, or the count would be far lower.
    EXPECT_EQ(10000, m_pSetup->classInfoCalls);

    // Loading walks the classes for the product info under the same cap (both factory faces).
    m_pSetup->classInfoCalls = 0;
    ASSERT_TRUE(Load());
    EXPECT_STREQ("Test Effect", m_Plugin->GetProductInfo().GetName());
    // An upper bound and not an exact count, since this walk may stop as soon as it has found its
    // class.
    EXPECT_LE(m_pSetup->classInfoCalls, 10000);
}

TEST_F(VST3PluginLoadingFixture, ModulesThatCannotBeUsedListAndLoadNothing)
{
    struct Case
    {
        const char* name;
        // Points to the one setup switch that the case turns on, so a single loop can serve all
        // cases.
        bool VST3TestModuleSetup::*flag;
    };
    const Case cases[] = {
        {"no audio-module class", &VST3TestModuleSetup::noAudioClasses},
        {"bundleEntry refuses", &VST3TestModuleSetup::refuseEntry},
        {"no factory", &VST3TestModuleSetup::noFactory},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetModule();
        m_pSetup->*c.flag = true;
        EXPECT_TRUE(EnumerateVST3Plugins(VST3_TEST_MODULE).empty());
        // Without audio-module classes the load is tried with an empty class id; the other cases
        // use the fixture's default class and fail because of the module itself.
        if (c.flag != &VST3TestModuleSetup::noAudioClasses)
            EXPECT_FALSE(Load());
        else
            EXPECT_FALSE(Load(::VST3::FUID()));
        // The module is left after the enumeration and after the load alike.
        EXPECT_EQ(2, m_pRecord->CountStartingWith("module.bundleExit"));
        // No case gets as far as a component, so nothing may have been initialised.
        EXPECT_EQ(0, m_pRecord->CountStartingWith("component.initialize"));
    }
    // A path that does not exist and a null path give an empty result, not an error.
    EXPECT_TRUE(EnumerateVST3Plugins("/no/such/bundle.vst3").empty());
    EXPECT_EQ(nullptr, LoadVST3Plugin(nullptr, ComponentId()));
}

TEST_F(VST3PluginLoadingFixture, AnUnknownClassLoadsNothing)
{
    const ::VST3::TUID unknown = VST3_ID(1, 2, 3, 4);
    EXPECT_FALSE(Load(::VST3::FUID(unknown)));
    // The controller class is no component either.
    const ::VST3::TUID controller = VST3_TEST_CONTROLLER_ID;
    EXPECT_FALSE(Load(::VST3::FUID(controller)));
    EXPECT_EQ(0, m_pRecord->CountStartingWith("component.initialize"));
    EXPECT_EQ(2, m_pRecord->CountStartingWith("module.bundleExit"));
    // The controller class can be created, but the object turns out not to be a component and is
    // destroyed again without having been initialised.
    EXPECT_EQ(1, m_pRecord->CountStartingWith("controller.destroyed"));
}

TEST_F(VST3PluginLoadingFixture, ProductInfoFromEitherFactoryFace)
{
    ASSERT_TRUE(Load());
    const Zolva::Audio::DSP::IConstFilterProductInfo& info = m_Plugin->GetProductInfo();
    EXPECT_STREQ("Test Effect", info.GetName());
    EXPECT_STREQ("Test Vendor", info.GetManufacturer());
    EXPECT_STREQ("Test Vendor", info.GetCopyright());
    EXPECT_STREQ("1.0.0", info.GetVersion());
    EXPECT_EQ(10, info.GetCategory());

    ResetModule();
    // The plain factory offers less about its classes: name and vendor are still found, while the
    // version stays empty.
    m_pSetup->plainFactory = true;
    ASSERT_TRUE(Load(SingleId()));
    EXPECT_STREQ("Test Single Effect", m_Plugin->GetProductInfo().GetName());
    EXPECT_STREQ("Test Vendor", m_Plugin->GetProductInfo().GetManufacturer());
    EXPECT_STREQ("", m_Plugin->GetProductInfo().GetVersion());
}

TEST_F(VST3PluginLoadingFixture, SeparateControllerIsInitialisedConnectedAndGivenTheComponentState)
{
    std::snprintf(m_pSetup->componentState, sizeof(m_pSetup->componentState), "%s", "state");
    m_pSetup->componentStateSize = 5;
    ASSERT_TRUE(Load());
    EXPECT_EQ(1, m_pRecord->CountStartingWith("component.initialize"));
    EXPECT_EQ(1, m_pRecord->CountStartingWith("controller.initialize"));
    EXPECT_EQ(1, m_pRecord->CountStartingWith("controller.connect"));
    EXPECT_EQ(1, m_pRecord->CountStartingWith("component.connect"));
    // The controller is connected to the component before the component is connected to the
    // controller.
    EXPECT_LT(IndexOf("controller.connect"), IndexOf("component.connect"));
    // The controller receives the five bytes the component handed out, so it starts from the same
    // state.
    EXPECT_EQ(1, m_pRecord->CountStartingWith("controller.setComponentState 5"));
    EXPECT_EQ(std::string("state"), std::string(m_pSetup->receivedControllerComponentState, 5));
    EXPECT_EQ(1, m_pRecord->CountStartingWith("controller.setComponentHandler"));
    EXPECT_NE(nullptr, m_Plugin->GetEditor());
    // The editor keeps its view alive for as long as the plug-in is loaded.
    EXPECT_EQ(0, m_pRecord->CountStartingWith("view.destroyed"));
}

TEST_F(VST3PluginLoadingFixture, SingleComponentIsInitialisedConnectedAndTerminatedOnce)
{
    ASSERT_TRUE(Load(SingleId()));
    EXPECT_EQ(1, m_pRecord->CountStartingWith("component.initialize"));
    EXPECT_EQ(1, m_pRecord->CountStartingWith("controller.initialize"));
    EXPECT_EQ(1, m_pRecord->CountStartingWith("component.connect"));
    // Unlike the separate pair, which connects in both directions, this one records a connection
    // on the component side only. Initialise, terminate and destroy still come exactly once for
    // each half.
    EXPECT_EQ(0, m_pRecord->CountStartingWith("controller.connect"));
    EXPECT_EQ(1, m_pRecord->CountStartingWith("controller.setComponentHandler"));
    m_Plugin.reset();
    EXPECT_EQ(1, m_pRecord->CountStartingWith("component.disconnect"));
    EXPECT_EQ(1, m_pRecord->CountStartingWith("component.terminate"));
    EXPECT_EQ(1, m_pRecord->CountStartingWith("controller.terminate"));
    EXPECT_EQ(1, m_pRecord->CountStartingWith("component.destroyed"));
    EXPECT_EQ(1, m_pRecord->CountStartingWith("controller.destroyed"));
}

TEST_F(VST3PluginLoadingFixture, AViewWithoutNSViewGivesNoEditor)
{
    m_pSetup->viewSupportsNSView = false;
    ASSERT_TRUE(Load());
    EXPECT_EQ(nullptr, m_Plugin->GetEditor());
    // The view is created to be asked and then dropped during the load. The plug-in itself loads
    // normally, just without an editor.
    EXPECT_EQ(1, m_pRecord->CountStartingWith("view.destroyed"));
}

TEST_F(VST3PluginLoadingFixture, TeardownEndsProcessingBeforeItTerminatesAndLeavesTheModuleLast)
{
    StereoBuses();
    ASSERT_TRUE(Load());
    // Starts the processor; otherwise there would be no processing to end during the teardown.
    m_Plugin->GetAudioProcessor().Init(44100.0, Zolva::Audio::DSP::CFilterInitParams());
    m_pRecord->Clear();
    m_Plugin.reset();
    // Disconnecting comes first so that the halves no longer reach each other, then processing
    // stops before the component is deactivated, and both halves are terminated before the module
    // is left, as their code lives in it.
    const char* order[] = {"controller.disconnect", "component.disconnect", "processor.setProcessing 0",
                           "component.setActive 0",  "controller.terminate", "component.terminate",
                           "module.bundleExit"};
    int last = -1;
    for (const char* call : order)
    {
        const int index = IndexOf(call);
        // Each call must come strictly later than the one before it; starting at -1 lets the first
        // call sit at index 0.
        EXPECT_GT(index, last) << call;
        last = index;
    }
    EXPECT_EQ(1, m_pRecord->CountStartingWith("component.destroyed"));
    EXPECT_EQ(1, m_pRecord->CountStartingWith("controller.destroyed"));
    EXPECT_EQ(1, m_pRecord->CountStartingWith("view.destroyed"));
}

TEST_F(VST3PluginLoadingFixture, APluginWhoseAnswersCannotBeDrivenIsRefused)
{
    // More buses than a component can have.
    m_pSetup->inputBusCount = 65;
    EXPECT_FALSE(Load());
    // The refusal comes after the component was initialised, so the failed load has to terminate
    // and destroy it before leaving the module.
    EXPECT_EQ(1, m_pRecord->CountStartingWith("component.terminate"));
    EXPECT_EQ(1, m_pRecord->CountStartingWith("component.destroyed"));
    EXPECT_EQ(1, m_pRecord->CountStartingWith("module.bundleExit"));
}

TEST(VST3HostApplication, AnswersTheHostsName)
{
    CVST3HostApplication* host = new CVST3HostApplication();
    ::VST3::String128 name;
    ASSERT_EQ(::VST3::kResultOk, host->getName(name));
    EXPECT_EQ("Vantrel's VST3 Host", VST3TextToUTF8(name, 128));
    void* object = nullptr;
    EXPECT_EQ(::VST3::kResultOk, host->queryInterface(::VST3::IHostApplication::iid, &object));
    // The query added a second reference to the same count, so the first release gives 1 and the
    // second 0. Neither pointer may be used after that.
    EXPECT_EQ(1u, host->release());
    EXPECT_EQ(0u, host->release());
}

TEST(VST3PluginLoading, DefaultFolderAndExtension)
{
    // The folder is the system-wide VST3 location on macOS, and the extension is given without its
    // dot.
    EXPECT_STREQ("/Library/Audio/Plug-Ins/VST3", GetDefaultPluginsFolder());
    EXPECT_STREQ("vst3", GetPluginFileExtension());
}
