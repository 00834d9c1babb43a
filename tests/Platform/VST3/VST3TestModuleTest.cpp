/*
 * Opens the built test module from its bundle and checks it from outside: which symbols it
 * exports, and how its factory, component and call record work together. The control function
 * hands out pointers to the record and set-up inside the module, so calls made through the factory
 * can be followed in the record. These pointers hold only while the module stays open.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

#include "TestModule/VST3TestModuleSetup.h"
#include "VST3/IComponent.h"
#include "VST3/IPluginFactory.h"
#include "VST3Plugin/VST3CallRecord.h"

namespace {

// The test module's executable opened with dlopen, as the bundle loader does.
class VST3ModuleFixture : public ::testing::Test
{
protected:
    VST3ModuleFixture()
    {
        // RTLD_NOW makes an unresolved symbol fail here rather than at a later call. A null handle
        // is left for each test to assert on, with the text from dlerror.
        m_pHandle = dlopen((std::string(VST3_TEST_MODULE) + "/Contents/MacOS/VST3TestModule").c_str(),
                           RTLD_NOW | RTLD_LOCAL);
    }
    ~VST3ModuleFixture() override
    {
        if (m_pHandle)
            dlclose(m_pHandle);
    }
    template <class F>
    F Function(const char* name)
    {
        // The cast is unchecked, so F must match the exported function's real signature. A missing
        // name gives null.
        return reinterpret_cast<F>(dlsym(m_pHandle, name));
    }

    void* m_pHandle;
};

} // namespace

TEST_F(VST3ModuleFixture, ExportsOnlyItsEntryPoints)
{
    ASSERT_NE(nullptr, m_pHandle) << dlerror();
    for (const char* name : {"bundleEntry", "bundleExit", "GetPluginFactory", "VST3StandInControl"})
        EXPECT_NE(nullptr, dlsym(m_pHandle, name)) << name;
    // Names that must stay hidden. The last is the mangled form of VST3::GetVST3CallRecord().
    for (const char* name :
         {"VST3ModuleEnter", "VST3CreateModuleFactory", "VST3ModuleControl", "_ZN4VST317GetVST3CallRecordEv"})
        EXPECT_EQ(nullptr, dlsym(m_pHandle, name)) << name;
}

TEST_F(VST3ModuleFixture, FactoryListsItsClassesAndTheRecordFollows)
{
    ASSERT_NE(nullptr, m_pHandle) << dlerror();
    auto control = Function<void* (*)(const char*)>("VST3StandInControl");
    auto getFactory = Function<VST3::IPluginFactory* (*)()>("GetPluginFactory");
    ASSERT_NE(nullptr, control);
    VST3::VST3CallRecord* record = static_cast<VST3::VST3CallRecord*>(control("record"));
    ASSERT_NE(nullptr, record);
    // Cleared before the factory is fetched, so the counts of 1 at the end cover only this test's
    // calls.
    record->Clear();
    EXPECT_EQ(nullptr, control("unknown"));
    EXPECT_EQ(nullptr, control(nullptr));

    VST3::IPluginFactory* factory = getFactory();
    ASSERT_NE(nullptr, factory);
    ASSERT_EQ(3, factory->countClasses());
    VST3::PClassInfo info;
    ASSERT_EQ(VST3::kResultOk, factory->getClassInfo(1, &info));
    EXPECT_STREQ("Component Controller Class", info.category);
    EXPECT_EQ(VST3::kInvalidArgument, factory->getClassInfo(3, &info));

    VST3TestModuleSetup* setup = static_cast<VST3TestModuleSetup*>(control("setup"));
    ASSERT_NE(nullptr, setup);
    // Written directly into the module's set-up before the component is made, which then reports
    // this one input bus.
    setup->inputBusCount = 1;
    setup->inputBuses[0] = VST3TestBusSetup{"In", 2, true, true};
    const VST3::TUID componentId = VST3_TEST_COMPONENT_ID;
    void* object = nullptr;
    ASSERT_EQ(VST3::kResultOk, factory->createInstance(componentId, VST3::IComponent::iid, &object));
    VST3::IComponent* component = static_cast<VST3::IComponent*>(object);
    EXPECT_EQ(1, component->getBusCount(VST3::kAudio, VST3::kInput));
    EXPECT_EQ(VST3::kResultOk, component->initialize(nullptr));
    EXPECT_EQ(VST3::kResultOk, component->terminate());
    component->release();
    factory->release();

    // Counted after both releases, since the destroyed entries depend on them.
    EXPECT_EQ(1, record->CountStartingWith("module.GetPluginFactory"));
    EXPECT_EQ(1, record->CountStartingWith("component.initialize"));
    EXPECT_EQ(1, record->CountStartingWith("component.destroyed"));
    EXPECT_EQ(1, record->CountStartingWith("factory.destroyed"));
    *setup = VST3TestModuleSetup{};
}
