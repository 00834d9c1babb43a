#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestPlugin/VST2TestPluginSetup.h"
#include "VST2Plugin/VST2CallRecord.h"
#include "Zolva/Audio/PluginHost/VSTHost/Module/CVSTPluginAdapter.h"
#include "Zolva/Audio/PluginHost/VSTHost/Module/VSTPluginLoading.h"
#include "Zolva/Core/System/BundleLoading.h"

namespace ZolvaTest {

// A test plug-in bundle's set-up and call record, reached through its control export (the bundle stays loaded, so
// the loader's instances share them).
class CVSTTestBundle
{
public:
    explicit CVSTTestBundle(const char* path) : m_Path(path), m_Bundle(Zolva::System::LoadBundle(path))
    {
        m_Control = reinterpret_cast<void* (*)(const char*)>(
            Zolva::System::GetBundleFunction(m_Bundle, "VST2StandInControl"));
        if (m_Control)
        {
            m_pSetup = static_cast<VST2TestPluginSetup*>(m_Control("reset"));
            m_pRecord = static_cast<VST2CallRecord*>(m_Control("record"));
        }
    }
    ~CVSTTestBundle() { Zolva::System::ReleaseBundle(m_Bundle); }
    CVSTTestBundle(const CVSTTestBundle&) = delete;
    CVSTTestBundle& operator=(const CVSTTestBundle&) = delete;

    bool IsUsable() const { return m_pSetup && m_pRecord; }
    void* Control(const char* request) { return m_Control(request); }
    // Index of the first recorded call from `from` on that begins with the text, -1 when none does.
    int Find(const char* prefix, int from = 0) const { return m_pRecord->Find(prefix, from); }
    int Count(const char* prefix) const { return m_pRecord->CountStartingWith(prefix); }

    const char* m_Path;
    Zolva::System::BundleHandle m_Bundle;
    void* (*m_Control)(const char*) = nullptr;
    VST2TestPluginSetup* m_pSetup = nullptr;
    VST2CallRecord* m_pRecord = nullptr;
};

// The test plug-in loaded through LoadVSTPlugin, as the host loads it (each test resets the set-up and the record
// first; Load creates the adapter from the set-up as it stands).
class VSTLoadedPluginFixture : public ::testing::Test
{
protected:
    VSTLoadedPluginFixture() : m_Bundle(VST2_TEST_PLUGIN) {}

    void SetUp() override
    {
        ASSERT_TRUE(m_Bundle.IsUsable());
        m_pSetup = m_Bundle.m_pSetup;
        m_pRecord = m_Bundle.m_pRecord;
    }
    void TearDown() override { m_pPlugin.reset(); }

    void Load()
    {
        m_pPlugin.reset(Zolva::Audio::VSTHost::LoadVSTPlugin(VST2_TEST_PLUGIN, 0));
        m_pAdapter = dynamic_cast<Zolva::Audio::VSTHost::CVSTPluginAdapter*>(m_pPlugin.get());
        ASSERT_NE(nullptr, m_pAdapter);
    }
    void Unload()
    {
        m_pPlugin.reset();
        m_pAdapter = nullptr;
    }

    CVSTTestBundle m_Bundle;
    VST2TestPluginSetup* m_pSetup = nullptr;
    VST2CallRecord* m_pRecord = nullptr;
    std::unique_ptr<Zolva::Audio::Plugin::IAudioPlugin> m_pPlugin;
    Zolva::Audio::VSTHost::CVSTPluginAdapter* m_pAdapter = nullptr;
};

} // namespace ZolvaTest
