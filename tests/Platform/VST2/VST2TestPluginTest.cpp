/*
 * Loads the two VST2 test plug-in bundles at run time and drives them through their exported
 * symbols, as a host would. The control function hands out pointers to the set-up, the call record
 * and the current instance, which live inside the loaded module. A test therefore resets first,
 * fills in the set-up, calls the entry point and then compares the instance and the record with
 * what it asked for. The last test uses a call record of its own and loads no module.
 */
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

#include "TestPlugin/VST2TestPluginSetup.h"
#include "VST2/AEffect.h"
#include "VST2/EffectOpcodes.h"
#include "VST2/HostOpcodes.h"
#include "VST2Plugin/VST2CallRecord.h"

namespace {

// Read by the host callback below; nonzero just around the entry call, so the id seen at creation
// can be told from a later answer.
VstIntPtr g_VST2StandInCurrentId = 0;

VstIntPtr VST2StandInTestHost(AEffect*, VstInt32 opcode, VstInt32, VstIntPtr, void*, float)
{
    // Every opcode but the current id is answered with 0.
    return opcode == audioMasterCurrentId ? g_VST2StandInCurrentId : 0;
}

// A test plug-in's executable opened with dlopen, as the bundle loader does.
class VST2PluginModule
{
public:
    VST2PluginModule(const char* bundle, const char* name)
    {
        // RTLD_LOCAL keeps the module's symbols out of the global lookup, so they are reached
        // through this handle. A failed load leaves the handle null.
        m_pHandle = dlopen((std::string(bundle) + "/Contents/MacOS/" + name).c_str(), RTLD_NOW | RTLD_LOCAL);
    }
    ~VST2PluginModule()
    {
        if (m_pHandle)
            dlclose(m_pHandle);
    }
    // A null handle is caught here because dlsym would not treat it as "no module".
    void* Symbol(const char* name) const { return m_pHandle ? dlsym(m_pHandle, name) : nullptr; }
    void* Control(const char* request) const
    {
        // Looked up again on each request; a module without the control gives null, just like a
        // request it does not know.
        auto control = reinterpret_cast<void* (*)(const char*)>(Symbol("VST2StandInControl"));
        return control ? control(request) : nullptr;
    }

    void* m_pHandle;
};

} // namespace

TEST(VST2TestPlugin, EachModuleExportsOnlyItsEntryPointAndTheControl)
{
    struct Case
    {
        const char* bundle;
        const char* name;
        const char* entry;
        const char* absent;
    };
    const Case cases[] = {{VST2_TEST_PLUGIN, "VST2TestPlugin", "VSTPluginMain", "main"},
                          {VST2_TEST_PLUGIN_MAIN, "VST2TestPluginMain", "main", "VSTPluginMain"}};
    for (const Case& c : cases)
    {
        VST2PluginModule module(c.bundle, c.name);
        // The tests assert on the handle themselves, since the constructor reports nothing.
        ASSERT_NE(nullptr, module.m_pHandle) << dlerror();
        EXPECT_NE(nullptr, module.Symbol(c.entry)) << c.name;
        EXPECT_NE(nullptr, module.Symbol("VST2StandInControl")) << c.name;
        // The lookup goes through the module's handle, so the test executable's own main does not
        // count.
        EXPECT_EQ(nullptr, dlsym(module.m_pHandle, c.absent)) << c.name;
        // The last name is the mangled form of GetVST2CallRecord(); the C++ accessor must stay
        // internal as well.
        for (const char* hidden : {"VST2CreatePlugin", "VST2PluginControl", "VST2MainEntry", "_Z17GetVST2CallRecordv"})
            EXPECT_EQ(nullptr, module.Symbol(hidden)) << c.name << " " << hidden;
    }
}

TEST(VST2TestPlugin, EntryPointCreatesTheInstanceOfTheSetupAndTheRecordFollows)
{
    struct Case
    {
        const char* bundle;
        const char* name;
        const char* entry;
        const char* recorded;
    };
    const Case cases[] = {{VST2_TEST_PLUGIN, "VST2TestPlugin", "VSTPluginMain", "entry VSTPluginMain"},
                          {VST2_TEST_PLUGIN_MAIN, "VST2TestPluginMain", "main", "entry main"}};
    for (const Case& c : cases)
    {
        VST2PluginModule module(c.bundle, c.name);
        // The reset comes before the set-up is filled in, and the pointers stay in use until the
        // module is closed at the end of the iteration.
        auto* setup = static_cast<VST2TestPluginSetup*>(module.Control("reset"));
        auto* record = static_cast<VST2CallRecord*>(module.Control("record"));
        ASSERT_TRUE(setup && record) << c.name;
        EXPECT_EQ(nullptr, module.Control("unknown"));
        EXPECT_EQ(nullptr, module.Control(nullptr));
        // No instance exists before the entry point has run.
        EXPECT_EQ(nullptr, module.Control("instance"));
        setup->numInputs = 1;
        setup->numOutputs = 6;
        setup->numParams = 3;
        setup->initialDelay = 17;
        auto entry = reinterpret_cast<VSTPluginMainProc>(module.Symbol(c.entry));
        ASSERT_NE(nullptr, entry);
        // The id is put back to 0 straight after the call, so the 2000 found in the set-up must
        // have been fetched during creation.
        g_VST2StandInCurrentId = 2000;
        AEffect* effect = entry(&VST2StandInTestHost);
        g_VST2StandInCurrentId = 0;
        ASSERT_NE(nullptr, effect);
        EXPECT_EQ(effect, module.Control("instance"));
        EXPECT_EQ(kEffectMagic, effect->magic);
        EXPECT_EQ(1, effect->numInputs);
        EXPECT_EQ(6, effect->numOutputs);
        EXPECT_EQ(3, effect->numParams);
        EXPECT_EQ(17, effect->initialDelay);
        EXPECT_EQ(2000, setup->currentIdAtCreation);
        // Index 0: the entry call is the first thing recorded after the reset.
        EXPECT_EQ(0, record->Find(c.recorded));

        effect->dispatcher(effect, effMainsChanged, 0, 1, nullptr, 0.0f);
        effect->setParameter(effect, 2, 0.5f);
        EXPECT_EQ(0.5f, effect->getParameter(effect, 2));
        float buffer[6][4] = {};
        float* outputs[6] = {buffer[0], buffer[1], buffer[2], buffer[3], buffer[4], buffer[5]};
        float input[4] = {1, 2, 3, 4};
        float* inputs[1] = {input};
        setup->gain = 0.5f;
        effect->processReplacing(effect, inputs, outputs, 4);
        // One input feeds six outputs, so the sixth carries it too: last sample 4 * gain 0.5 = 2.
        EXPECT_EQ(2.0f, buffer[5][3]);
        // The entry begins with opcode, index and value: effMainsChanged is 12, index 0, value 1.
        EXPECT_EQ(1, record->CountStartingWith("dispatch 12 0 1 0"));
        EXPECT_EQ(1, record->CountStartingWith("setParameter 2 0.5"));
        EXPECT_EQ(1, record->CountStartingWith("processReplacing 4"));

        effect->dispatcher(effect, effClose, 0, 0, nullptr, 0.0f);
        // Closing ends the instance's life, so effect must not be used from here on.
        EXPECT_EQ(nullptr, module.Control("instance"));
        EXPECT_EQ(1, record->CountStartingWith("dispatch 1 0 0 0"));

        setup->refuse = true;
        EXPECT_EQ(nullptr, entry(&VST2StandInTestHost));
        // The record pointer fetched earlier still shows the module's record after a reset, now
        // empty.
        module.Control("reset");
        EXPECT_EQ(0, record->GetCount());
    }
}

TEST(VST2TestPlugin, RecordKeepsItsCapacityAndCountsTheRest)
{
    VST2CallRecord* record = new VST2CallRecord();
    for (int i = 0; i < VST2CallRecord::kCapacity + 5; ++i)
        record->Append("call %d", i);
    EXPECT_EQ(VST2CallRecord::kCapacity, record->GetCount());
    // The total goes on counting past the capacity while the stored entries stay the first ones.
    EXPECT_EQ(VST2CallRecord::kCapacity + 5, record->GetTotal());
    EXPECT_STREQ("call 0", record->GetEntry(0));
    EXPECT_STREQ("", record->GetEntry(VST2CallRecord::kCapacity));
    EXPECT_EQ(2, record->Find("call 2"));
    // Find matches prefixes: from index 3 on, the first entry beginning with "call 2" is "call
    // 20".
    EXPECT_EQ(20, record->Find("call 2", 3));
    record->Clear();
    EXPECT_EQ(0, record->GetCount());
    delete record;
}
