#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "TestModule/VST3TestModuleSetup.h"
#include "VST3/FUID.h"
#include "VST3Plugin/VST3CallRecord.h"
#include "Zolva/Audio/PluginHost/VST3Host/Module/CVST3PluginAdapter.h"
#include "Zolva/Audio/PluginHost/VST3Host/Module/VST3PluginLoading.h"
#include "Zolva/Core/System/BundleLoading.h"

namespace ZolvaTest {

// The test module's control export: it answers the module's set-up ("setup"), process record ("process") and call
// record ("record").
typedef void* (*VST3TestModuleControl)(const char*);

// Loads the test module's bundle into `bundle` and finds its control export; null when either fails (a failed
// load is reported as a test failure of its own).
inline VST3TestModuleControl LoadVST3TestModuleControl(Zolva::System::BundleHandle& bundle)
{
    bundle = Zolva::System::LoadBundle(VST3_TEST_MODULE);
    if (!bundle)
    {
        ADD_FAILURE() << "cannot load the bundle " << VST3_TEST_MODULE;
        return nullptr;
    }
    return reinterpret_cast<VST3TestModuleControl>(Zolva::System::GetBundleFunction(bundle, "VST3StandInControl"));
}

// One input and one output bus of two channels; mono and stereo accepted on each.
inline void SetStereoBuses(VST3TestModuleSetup& setup)
{
    setup.inputBusCount = 1;
    setup.inputBuses[0] = VST3TestBusSetup{"In", 2, true, true};
    setup.outputBusCount = 1;
    setup.outputBuses[0] = VST3TestBusSetup{"Out", 2, true, true};
    setup.acceptedCount = 2;
    setup.accepted[0] = 0x80000;
    setup.accepted[1] = 0x3;
}

// Appends the parameter to the module's set-up under the title.
inline void AddTestParameter(VST3TestModuleSetup& setup, const VST3TestParameterSetup& parameter, const char* title)
{
    VST3TestParameterSetup& p = setup.parameters[setup.parameterCount++];
    p = parameter;
    std::snprintf(p.title, sizeof(p.title), "%s", title);
}

// The test module as the host loads it: its set-up, process record and call record reached through its control
// export (the bundle stays loaded, so this is the copy LoadVST3Plugin enters), reset before each test to a
// module with gain 1 and an "NSView" editor. Plug-ins are loaded for real with LoadVST3Plugin.
class VST3LoadedModuleFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Control = LoadVST3TestModuleControl(m_Bundle);
        ASSERT_NE(nullptr, m_Control);
        m_pSetup = static_cast<VST3TestModuleSetup*>(m_Control("setup"));
        m_pProcess = static_cast<VST3TestProcessRecord*>(m_Control("process"));
        m_pRecord = static_cast<::VST3::VST3CallRecord*>(m_Control("record"));
        ResetModule();
    }

    // Unloads the plug-in and resets set-up and records (for tables of cases within one test).
    void ResetModule()
    {
        m_Plugin.reset();
        *m_pSetup = VST3TestModuleSetup{};
        m_pSetup->viewSupportsNSView = true;
        m_pSetup->gain = 1.0;
        *m_pProcess = VST3TestProcessRecord{};
        m_pRecord->Clear();
    }

    void TearDown() override
    {
        m_Plugin.reset();
        *m_pSetup = VST3TestModuleSetup{};
        Zolva::System::ReleaseBundle(m_Bundle);
    }

    void StereoBuses() { SetStereoBuses(*m_pSetup); }

    void AddParameter(uint32_t id, const char* title, int flags, double normalized = 0.0)
    {
        AddTestParameter(*m_pSetup, VST3TestParameterSetup{id, "", "", 0, 0.0, 1.0, flags, normalized}, title);
    }

    static ::VST3::FUID ComponentId()
    {
        const ::VST3::TUID id = VST3_TEST_COMPONENT_ID;
        return ::VST3::FUID(id);
    }
    static ::VST3::FUID SingleId()
    {
        const ::VST3::TUID id = VST3_TEST_SINGLE_ID;
        return ::VST3::FUID(id);
    }

    // Loads the class into m_Plugin; false when the load failed.
    bool Load(const ::VST3::FUID& classId = ComponentId())
    {
        m_Plugin.reset(static_cast<Zolva::Audio::VST3Host::CVST3PluginAdapter*>(
            Zolva::Audio::VST3Host::LoadVST3Plugin(VST3_TEST_MODULE, classId)));
        return m_Plugin != nullptr;
    }

    Zolva::Audio::VST3Host::CVST3AudioProcessor& Processor() { return m_Plugin->GetVST3Processor(); }

    // The position of the first recorded call that starts with the text, -1 when none.
    int IndexOf(const std::string& prefix) const
    {
        const std::vector<std::string> calls = m_pRecord->Calls();
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i].compare(0, prefix.size(), prefix) == 0)
                return static_cast<int>(i);
        return -1;
    }

    Zolva::System::BundleHandle m_Bundle = nullptr;
    VST3TestModuleControl m_Control = nullptr;
    VST3TestModuleSetup* m_pSetup = nullptr;
    VST3TestProcessRecord* m_pProcess = nullptr;
    ::VST3::VST3CallRecord* m_pRecord = nullptr;
    std::unique_ptr<Zolva::Audio::VST3Host::CVST3PluginAdapter> m_Plugin;
};

} // namespace ZolvaTest
