#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "TestPlugin/VST2TestPluginSetup.h"
#include "VST2/AEffect.h"
#include "VST2/EffectOpcodes.h"
#include "VST2/HostOpcodes.h"
#include "VST2Plugin/VST2CallRecord.h"
#include "Zolva/Audio/PluginHost/VSTHost/Module/VSTHostCallback.h"
#include "Zolva/Audio/PluginHost/VSTHost/Processor/CVSTAudioProcessor.h"
#include "Zolva/Core/System/BundleLoading.h"

namespace ZolvaTest {

// The tests' own host callback, standing in for the host's until the module loader provides it: it finds the
// processor in the instance's resvd1 (null before the test attaches it, when it answers with defaults) and forwards
// the parameter notifications (0, 43, 44, for valid indexes), the time, the plug-in's MIDI, the sample rate and the
// block size to it.
inline VstIntPtr VSTTestHostCallback(AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr, void* ptr, float)
{
    using Zolva::Audio::VSTHost::CVSTAudioProcessor;
    CVSTAudioProcessor* processor = effect ? reinterpret_cast<CVSTAudioProcessor*>(effect->resvd1) : nullptr;
    switch (opcode)
    {
    case audioMasterVersion:
        return 2400;
    case audioMasterGetSampleRate:
        return processor ? static_cast<VstIntPtr>(static_cast<float>(processor->GetSampleRate())) : 44100;
    case audioMasterGetBlockSize:
        return processor ? processor->GetBlockSize() : 512;
    case audioMasterGetTime:
        return processor ? reinterpret_cast<VstIntPtr>(processor->RequestTimeInfo()) : 0;
    case audioMasterProcessEvents:
        return processor ? processor->TakePluginEvents(static_cast<const VstEvents*>(ptr)) : 0;
    case audioMasterAutomate:
    case audioMasterBeginEdit:
    case audioMasterEndEdit:
        if (processor && processor->GetParamsAdapter().IsValidIndex(index))
            Zolva::Audio::VSTHost::NotifyVSTParameterReport(processor->GetParamsAdapter().GetAdapter(index), opcode);
        return 0;
    default:
        return 0;
    }
}

// The test plug-in loaded for real through the bundle loader (it stays loaded; each test resets its set-up and
// record first), with an instance opened and a processor built over it as the plug-in adapter does: effOpen, the
// processor, then the processor attached in resvd1.
class VSTPluginFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Bundle = Zolva::System::LoadBundle(VST2_TEST_PLUGIN);
        ASSERT_NE(nullptr, m_Bundle);
        m_Control = reinterpret_cast<void* (*)(const char*)>(
            Zolva::System::GetBundleFunction(m_Bundle, "VST2StandInControl"));
        m_Entry = reinterpret_cast<VSTPluginMainProc>(Zolva::System::GetBundleFunction(m_Bundle, "VSTPluginMain"));
        ASSERT_TRUE(m_Control && m_Entry);
        m_pSetup = static_cast<VST2TestPluginSetup*>(m_Control("reset"));
        m_pRecord = static_cast<VST2CallRecord*>(m_Control("record"));
        ASSERT_TRUE(m_pSetup && m_pRecord);
        std::strcpy(m_pSetup->paramNames[0], "Gain");
        std::strcpy(m_pSetup->paramNames[1], "Mix");
        std::strcpy(m_pSetup->paramLabels[0], "dB");
        std::strcpy(m_pSetup->paramLabels[1], "%");
    }

    void TearDown() override
    {
        Destroy();
        Zolva::System::ReleaseBundle(m_Bundle);
    }

    // Opens an instance of the set-up as it stands and builds the processor over it.
    void Create(Zolva::Core::IMessageLog* log = nullptr)
    {
        m_pEffect = m_Entry(&VSTTestHostCallback);
        ASSERT_NE(nullptr, m_pEffect);
        m_pEffect->dispatcher(m_pEffect, effOpen, 0, 0, nullptr, 0.0f);
        m_pProcessor.reset(new Zolva::Audio::VSTHost::CVSTAudioProcessor(m_pEffect, &VSTTestHostCallback, log));
        Attach();
    }
    void Attach() { m_pEffect->resvd1 = reinterpret_cast<VstIntPtr>(m_pProcessor.get()); }
    void Detach() { m_pEffect->resvd1 = 0; }

    void Destroy()
    {
        if (!m_pEffect)
            return;
        Detach();
        m_pProcessor.reset();
        m_pEffect->dispatcher(m_pEffect, effClose, 0, 0, nullptr, 0.0f);
        m_pEffect = nullptr;
    }

    void* Control(const char* request) { return m_Control(request); }

    Zolva::System::BundleHandle m_Bundle = nullptr;
    void* (*m_Control)(const char*) = nullptr;
    VSTPluginMainProc m_Entry = nullptr;
    VST2TestPluginSetup* m_pSetup = nullptr;
    VST2CallRecord* m_pRecord = nullptr;
    AEffect* m_pEffect = nullptr;
    std::unique_ptr<Zolva::Audio::VSTHost::CVSTAudioProcessor> m_pProcessor;
};

} // namespace ZolvaTest
