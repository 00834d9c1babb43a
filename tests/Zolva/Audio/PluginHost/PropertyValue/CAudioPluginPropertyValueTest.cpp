/*
 * Checks how a property value that holds a hosted plug-in decides when to initialise it and with
 * which numbers. A fake plug-in's processor appends its Init calls to a log, and a small subclass
 * of the value hands such plug-ins over; the tests change the set-up, the input/output map or the
 * metadata policy and then read the log. The fake plug-in and its processor keep a reference to
 * that log, so a test has to declare the log before the value that holds the plug-in. The later
 * tests cover lookup by id, sharing between copies, reference counts and the separate connect
 * interfaces.
 */
#include "Zolva/Audio/PluginHost/PropertyValue/CAudioPluginPropertyValue.h"

#include "Zolva/Audio/DSP/Configuration/CIOConfiguration.h"
#include "Zolva/Audio/DSP/Configuration/CProcessInfo.h"
#include "Zolva/Audio/DSP/Configuration/IOConfigurationHelpers.h"
#include "Zolva/Audio/DSP/Properties/CFilterProductInfo.h"
#include "Zolva/Audio/Plugin/HostEnvironment/ConnectPluginEnvironment.h"
#include "Support/IdleAudioProcessor.h"
#include "Zolva/Core/Containers/TVectorMapper.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

using Zolva::Audio::DSP::AudioInitInfo;
using Zolva::Audio::DSP::CFilterInitParams;
using Zolva::Audio::DSP::CIOConfiguration;
using Zolva::Audio::DSP::CProcessInfo;
using Zolva::Audio::DSP::CProcessorIOMap;
using Zolva::Audio::DSP::IAudioInitConfig;
using Zolva::Audio::DSP::IProcessInfo;
using Zolva::Audio::PluginHost::CAudioPluginPropertyValue;
using Zolva::Audio::PluginHost::IAudioPluginPropertyValue;
using Zolva::Runtime::IDynamicObject;

// What the fake plug-in reports: each Init of its processor and the deletions of its adapter.
struct SHostedLog
{
    // One Init call. The parameters are stored by value, so a test can still read them after the
    // call has returned.
    struct SInit
    {
        double sampleRate;
        CFilterInitParams params;
    };
    // A plain vector without a lock, so Init must not run on two threads at once; the tests call
    // it from their own thread.
    std::vector<SInit> inits;
    // Atomic because one test lets the last reference go on a second thread, which then runs the
    // adapter's destructor there.
    std::atomic<int> deletions{0};
};

// A description whose own configuration has 2 inputs and 2 outputs, with three alternatives.
CProcessInfo MakeHostedInfo()
{
    // The order matters: tests expect the index into this list, so 1 in and 1 out is 0, and 1 in
    // and 2 out is 2. The count passed below has to follow the length of the list.
    const CIOConfiguration list[] = {CIOConfiguration(1, 1), CIOConfiguration(2, 2), CIOConfiguration(1, 2)};
    return CProcessInfo(CIOConfiguration(2, 2), 3, list, -1);
}

class CInitRecordingProcessor : public ZolvaTest::CIdleAudioProcessor
{
public:
    explicit CInitRecordingProcessor(SHostedLog& log) : CIdleAudioProcessor(MakeHostedInfo()), m_Log(log) {}

    void Init(double sampleRate, const CFilterInitParams& params) override
    {
        m_Log.inits.push_back(SHostedLog::SInit{sampleRate, params});
    }
    // Turns an unexpected call into a test failure, since initialising a plug-in must not lead to
    // processing audio.
    void Process(const Zolva::Audio::DSP::CProcessBlock&) override { ADD_FAILURE() << "the value never processes"; }

private:
    SHostedLog& m_Log;
};

// A hosted plug-in's adapter; run-time typed so that the value can answer it by the IAudioPlugin id.
class CFakeHostedPlugin : public virtual Zolva::Audio::Plugin::IAudioPlugin, public virtual IDynamicObject
{
public:
    explicit CFakeHostedPlugin(SHostedLog& log) : m_Processor(log), m_Log(log) {}
    // Counting in the destructor shows the exact moment at which the last holder let the plug-in
    // go.
    ~CFakeHostedPlugin() override { ++m_Log.deletions; }

    // Answers nothing for whatever id it is asked. When the value returns this object for the
    // plug-in id, the answer therefore cannot have come from here.
    IDynamicObject* GetObject(const char*) override { return nullptr; }
    const IDynamicObject* GetObject(const char*) const override { return nullptr; }
    bool Serialize(Zolva::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerialize(const Zolva::Serialization::IReadDataStream&) override { return true; }
    const Zolva::Audio::DSP::IConstFilterProductInfo& GetProductInfo() const override { return m_ProductInfo; }
    Zolva::Audio::Plugin::IAudioProcessor& GetAudioProcessor() override { return m_Processor; }
    Zolva::Audio::Plugin::IPluginEditor* GetEditor() override { return nullptr; }
    Zolva::Containers::IVector<Zolva::Audio::Plugin::IPreset>& GetPresets() override { return m_Presets; }

private:
    // Lives inside the adapter, so a reference from GetAudioProcessor is valid just as long as the
    // plug-in is.
    CInitRecordingProcessor m_Processor;
    SHostedLog& m_Log;
    Zolva::Audio::DSP::CFilterProductInfo m_ProductInfo{"Maker", "Hosted"};
    Zolva::Containers::TVectorMapper<Zolva::Audio::Plugin::IPreset> m_Presets;
};

// A kind of the test's own: loads whatever plug-in it is given and records the preferences calls.
class CTestPluginValue : public CAudioPluginPropertyValue
{
public:
    static constexpr const char* kClassId = "{6B0C59E4-4D0A-4C8B-9F0E-2E7A3B1C5D10}";

    CTestPluginValue() {}
    // The interfaces named here are virtual bases, which the most derived class has to construct
    // itself. CAudioPluginPropertyValue(other) is the part that carries state over; without it the
    // base would be default-constructed and a clone would share no plug-in. The two counters are
    // not copied and start at 0 in the copy.
    CTestPluginValue(const CTestPluginValue& other)
        : IDynamicObject(), Zolva::Serialization::ISerialize(), Zolva::Serialization::IDeSerialize(),
          Zolva::Serialization::ISerializable(), Zolva::Serialization::ITypeSerializable(),
          Zolva::DataModel::Objects::IDynamicPropertyValue(), Zolva::Audio::DSP::IAudioInit(),
          Zolva::Audio::Plugin::IPreferencesConnect(), Zolva::Audio::PluginHost::IPreferencesConnectFace(),
          Zolva::Audio::Plugin::IMetadataConnect(), Zolva::Audio::PluginHost::IMetadataConnectFace(),
          IAudioPluginPropertyValue(), CAudioPluginPropertyValue(other)
    {
    }

    // The value takes the plug-in over: tests pass a fresh object and do not delete it themselves.
    void Load(Zolva::Audio::Plugin::IAudioPlugin* plugin) { SetPlugin(plugin); }

    // Adds the test's own id in front of the base class's answers. A null id skips the strcmp and
    // is left to the base class.
    IDynamicObject* GetObject(const char* id) override
    {
        if (id && std::strcmp(id, kClassId) == 0)
            return this;
        return CAudioPluginPropertyValue::GetObject(id);
    }
    const IDynamicObject* GetObject(const char* id) const override
    {
        if (id && std::strcmp(id, kClassId) == 0)
            return this;
        return CAudioPluginPropertyValue::GetObject(id);
    }
    // Goes through the copy constructor above, so the clone is again a CTestPluginValue and can be
    // cast back to it. The caller owns the result.
    Zolva::DataModel::Objects::IDynamicPropertyValue* Clone() const override { return new CTestPluginValue(*this); }
    const char* GetPluginName() const override { return "test"; }
    void ConnectPreferences(Zolva::Runtime::INamedObjectsFactory&) override { ++preferencesConnects; }
    void DisconnectPreferences() override { ++preferencesDisconnects; }
    const char* GetTypeId() const override { return kClassId; }
    bool Serialize(Zolva::Serialization::IWriteDataStream&) const override { return true; }
    bool DeSerialize(const Zolva::Serialization::IReadDataStream&) override { return true; }

    int preferencesConnects = 0;
    int preferencesDisconnects = 0;
};

// A policy that asks for a fixed block size and otherwise keeps the owner's set-up.
class CBlockSizePolicy : public virtual IAudioInitConfig, public virtual IDynamicObject
{
public:
    explicit CBlockSizePolicy(int blockSize) : m_BlockSize(blockSize) {}

    // Works on a copy of the current set-up. With a policy of 64, a record of 44100 Hz and 512
    // samples comes back as 44100 Hz and 64 samples, while the caller's record keeps its 512.
    AudioInitInfo GetAudioInitInfo(const IProcessInfo&, const AudioInitInfo& current) const override
    {
        AudioInitInfo info = current;
        info.maxBlockSize = m_BlockSize;
        return info;
    }
    // The new policy shares nothing with this one, so it stays usable after the original has been
    // destroyed.
    IAudioInitConfig* Clone() const override { return new CBlockSizePolicy(m_BlockSize); }
    IDynamicObject* GetObject(const char* id) override
    {
        if (id && std::strcmp(id, IAudioInitConfig::InterfaceId) == 0)
            return this;
        return nullptr;
    }
    const IDynamicObject* GetObject(const char* id) const override
    {
        if (id && std::strcmp(id, IAudioInitConfig::InterfaceId) == 0)
            return this;
        return nullptr;
    }

private:
    int m_BlockSize;
};

// Metadata that holds a policy under "AudioInitConfig" (or nothing when none is given).
class CTestMetadata : public virtual IDynamicObject
{
public:
    // The policy is borrowed and not deleted here; it must outlive the lookups made through this
    // object.
    explicit CTestMetadata(IDynamicObject* policy) : m_pPolicy(policy) {}
    IDynamicObject* GetObject(const char* name) override
    {
        // The condition groups as (name && strcmp(...) == 0), so a null name gives nullptr without
        // being compared.
        return name && std::strcmp(name, "AudioInitConfig") == 0 ? m_pPolicy : nullptr;
    }
    const IDynamicObject* GetObject(const char* name) const override
    {
        return name && std::strcmp(name, "AudioInitConfig") == 0 ? m_pPolicy : nullptr;
    }

private:
    IDynamicObject* m_pPolicy;
};

// Tests that are not about channel counts pass -1 for both of them.
AudioInitInfo MakeSetUp(double sampleRate, int maxBlockSize, int inputs, int outputs)
{
    AudioInitInfo info;
    info.sampleRate = sampleRate;
    info.maxBlockSize = maxBlockSize;
    info.connectedInputs = inputs;
    info.connectedOutputs = outputs;
    return info;
}

// A count of -1 leaves that side of the map unset: MakeMap(-1, 1) speaks for the outputs alone,
// and MakeMap(-1, -1) serves as an undefined map.
CProcessorIOMap MakeMap(int inputs, int outputs)
{
    CProcessorIOMap map;
    map.SetInputsCount(inputs);
    map.SetOutputsCount(outputs);
    return map;
}

TEST(CAudioPluginPropertyValue, ANewValueStoresItsSetUpAndHasNothingToInitialise)
{
    CTestPluginValue value;
    EXPECT_EQ(0.0, value.GetAudioInitInfo().sampleRate);
    EXPECT_EQ(nullptr, value.GetPlugin());
    EXPECT_FALSE(value.GetIOMap().IsDefined());

    const AudioInitInfo setUp = MakeSetUp(44100.0, 512, -1, -1);
    value.Init(&setUp);
    EXPECT_TRUE(value.GetAudioInitInfo() == setUp);
    // With no plug-in held there is no processor to reach, so this call and the next have to pass
    // without one. The map is stored all the same.
    value.InitializePlugin(true);
    value.SetIOMap(MakeMap(2, 2));
    EXPECT_EQ(2, value.GetIOMap().GetInputsCount());
}

// Loading and set-up can come in either order. The first plug-in is loaded early and initialised
// later by Init; the second finds the set-up in place and is initialised by loading itself, this
// time with resetToDefaults.
TEST(CAudioPluginPropertyValue, ALoadedPluginIsInitialisedWithItsDefaultsOnlyOnceASetUpIsKnown)
{
    SHostedLog log;
    {
        CTestPluginValue value;
        value.Load(new CFakeHostedPlugin(log));
        EXPECT_TRUE(log.inits.empty()) << "no set-up yet";

        const AudioInitInfo setUp = MakeSetUp(48000.0, 256, -1, -1);
        value.Init(&setUp);
        ASSERT_EQ(1u, log.inits.size());
        // This initialisation came from Init and not from loading, so the plug-in keeps its
        // current state.
        EXPECT_FALSE(log.inits[0].params.resetToDefaults);

        value.Load(new CFakeHostedPlugin(log));
        // Both plug-ins write to the same log, so the counts add up: 1 after the replacement and 2
        // once the value has gone out of scope.
        EXPECT_EQ(1, log.deletions) << "the replaced plug-in goes with its last reference";
        ASSERT_EQ(2u, log.inits.size());
        const SHostedLog::SInit& init = log.inits[1];
        EXPECT_EQ(48000.0, init.sampleRate);
        EXPECT_TRUE(init.params.resetToDefaults);
        EXPECT_EQ(256, init.params.maxBlockSize);
        EXPECT_EQ(2, init.params.maxChangePoints);
    }
    EXPECT_EQ(2, log.deletions);
}

// The number of Init calls is followed step by step: 1 for the set-up, 2 for the first defined
// map, 3 for a changed channel and 4 for a new sample rate. Repeating an equal record or map must
// add none.
TEST(CAudioPluginPropertyValue, OnlyAChangedSetUpOrMapInitialisesAgain)
{
    SHostedLog log;
    CTestPluginValue value;
    value.Load(new CFakeHostedPlugin(log));
    const AudioInitInfo setUp = MakeSetUp(44100.0, 512, -1, -1);
    value.Init(&setUp);
    value.Init(&setUp);
    EXPECT_EQ(1u, log.inits.size()) << "the same record twice";

    value.SetIOMap(CProcessorIOMap());
    EXPECT_EQ(1u, log.inits.size()) << "a map equal to the current (undefined) one";
    value.SetIOMap(MakeMap(1, 1));
    EXPECT_EQ(2u, log.inits.size());
    value.SetIOMap(MakeMap(1, 1));
    EXPECT_EQ(2u, log.inits.size()) << "an equal defined map";
    // The counts equal those of the current map, so a comparison that looked at the counts alone
    // would miss this change.
    CProcessorIOMap rerouted = MakeMap(1, 1);
    rerouted.SetInputChannel(0, 1);
    value.SetIOMap(rerouted);
    EXPECT_EQ(3u, log.inits.size()) << "a map differing in one channel";

    AudioInitInfo faster = setUp;
    faster.sampleRate = 96000.0;
    value.Init(&faster);
    ASSERT_EQ(4u, log.inits.size());
    EXPECT_EQ(96000.0, log.inits.back().sampleRate);
    // A null set-up is ignored: it neither clears the stored record nor initialises the plug-in.
    value.Init(nullptr);
    EXPECT_EQ(4u, log.inits.size());
}

// A count given by the map replaces the one in the set-up, and the result is limited to what the
// processor has. With a set-up of 1 in and 2 out, a map of 4 and -1 first gives 4 in and 2 out,
// then 2 in and 2 out.
TEST(CAudioPluginPropertyValue, TheMapCountsReplaceTheSetUpAndAreHeldToTheProcessor)
{
    const CProcessInfo info = MakeHostedInfo();
    const struct
    {
        const char* what;
        int mapInputs, mapOutputs;
        int inputs, outputs;
        // Expected place in the list of MakeHostedInfo, or -1 for the plug-in's own 2 in and 2
        // out. The last case has no exact entry for 0 in and 2 out and expects the 1 in, 2 out
        // entry at 2.
        int configuration;
    } cases[] = {
        {"an undefined map keeps the set-up", -1, -1, 1, 2, 2},
        {"4 inputs on a 2-input plug-in give 2, the plug-in's own configuration", 4, -1, 2, 2, -1},
        {"inputs -1 and outputs 1 replace only the output count", -1, 1, 1, 1, 0},
        {"both counts replaced", 0, 2, 0, 2, 2},
    };
    for (const auto& c : cases)
    {
        SHostedLog log;
        CTestPluginValue value;
        value.Load(new CFakeHostedPlugin(log));
        // The map is set before the set-up, so the Init that follows sees both.
        value.SetIOMap(MakeMap(c.mapInputs, c.mapOutputs));
        const AudioInitInfo setUp = MakeSetUp(44100.0, 512, 1, 2);
        value.Init(&setUp);
        // Stops here when nothing was logged, because back() on an empty vector is undefined.
        ASSERT_FALSE(log.inits.empty()) << c.what;
        const CFilterInitParams& params = log.inits.back().params;
        EXPECT_EQ(c.inputs, params.inputsCount) << c.what;
        EXPECT_EQ(c.outputs, params.outputsCount) << c.what;
        // This check ties the value to the shared search function. The literal index checked after
        // it also shows a change in that function's own choice.
        EXPECT_EQ(Zolva::Audio::DSP::FindIOConfiguration(info, c.inputs, c.outputs, 0, 0),
                  params.ioConfigurationIndex)
            << c.what;
        EXPECT_EQ(c.configuration, params.ioConfigurationIndex) << c.what;
    }
}

TEST(CAudioPluginPropertyValue, GetObjectAnswersTheListedIdsOnly)
{
    SHostedLog log;
    CTestPluginValue value;
    EXPECT_EQ(nullptr, value.GetObject(nullptr));
    EXPECT_EQ(nullptr, value.GetObject("{9CBE95AB-0FFA-4D53-BDC3-E36467C9CCC0}")) << "the map is undefined";
    EXPECT_EQ(nullptr, value.GetObject("{E900AD5C-B0A3-480f-A963-328411029EE6}")) << "no plug-in";
    EXPECT_EQ(nullptr, value.GetObject("{DED55871-A4C3-4ccf-856E-9EBFB0637FD9}")) << "IDynamicPropertyValue";
    EXPECT_EQ(nullptr, value.GetObject("{5e522ddd-c426-466f-acbd-6cbaa35c2fe6}")) << "ids are compared exactly";
    EXPECT_EQ(nullptr, value.GetObject("unknown"));

    // Ids that the value answers with itself. IDynamicObject is a virtual base, so the object has
    // a single one and the pointers can be compared directly.
    const char* const faces[] = {CTestPluginValue::kClassId, "{5E522DDD-C426-466f-ACBD-6CBAA35C2FE6}",
                                 "{1CB9A905-C305-400d-8779-1D74B17255AB}", "{8A9E5CCD-CA2F-4624-9AB6-BFC70768FEBE}",
                                 "{E00CA5A9-58FA-4e78-B724-556D1F9F9E2D}", "{0C7CC0AC-17AF-464C-B487-4463DAC47516}"};
    for (const char* id : faces)
        EXPECT_EQ(static_cast<IDynamicObject*>(&value), value.GetObject(id)) << id;
    EXPECT_EQ(&value, dynamic_cast<Zolva::Audio::DSP::IAudioInit*>(value.GetObject(faces[3])));
    const CTestPluginValue& constant = value;
    EXPECT_EQ(static_cast<const IDynamicObject*>(&value), constant.GetObject(faces[2]));

    // One known count is enough to make the map defined, and from then on its id is answered.
    value.SetIOMap(MakeMap(3, -1));
    const CProcessorIOMap* map = dynamic_cast<const CProcessorIOMap*>(
        constant.GetObject("{9CBE95AB-0FFA-4D53-BDC3-E36467C9CCC0}"));
    ASSERT_NE(nullptr, map);
    // The answer is the value's own map and not a copy, so the pointer is good only while the
    // value lives.
    EXPECT_EQ(&value.GetIOMap(), map);
    EXPECT_EQ(3, map->GetInputsCount());

    // The raw pointer is kept for the comparisons below; after Load the plug-in belongs to the
    // value.
    CFakeHostedPlugin* plugin = new CFakeHostedPlugin(log);
    value.Load(plugin);
    EXPECT_EQ(static_cast<IDynamicObject*>(plugin), value.GetObject("{E900AD5C-B0A3-480f-A963-328411029EE6}"));
    EXPECT_EQ(plugin, value.GetPlugin()->Get());
}

// Equality is refused even for a clone that holds the same plug-in, and for the value compared
// with itself.
TEST(CAudioPluginPropertyValue, AValueIsNeverEqualToAnyValue)
{
    SHostedLog log;
    CTestPluginValue value;
    value.Load(new CFakeHostedPlugin(log));
    std::unique_ptr<Zolva::DataModel::Objects::IDynamicPropertyValue> clone(value.Clone());
    EXPECT_FALSE(value.IsEqual(*clone));
    EXPECT_FALSE(clone->IsEqual(value));
    EXPECT_FALSE(value.IsEqual(value));
}

// Follows the reference count through a copy's life: 2 after Clone, 1 after the original is
// deleted, and the plug-in's deletion when the clone goes.
TEST(CAudioPluginPropertyValue, CopiesShareThePluginUntilTheLastGoesOnAnyThread)
{
    SHostedLog log;
    CTestPluginValue* value = new CTestPluginValue();
    value->Load(new CFakeHostedPlugin(log));
    const AudioInitInfo setUp = MakeSetUp(44100.0, 512, -1, -1);
    value->Init(&setUp);
    value->SetIOMap(MakeMap(1, 2));
    const size_t initsBefore = log.inits.size();

    Zolva::DataModel::Objects::IDynamicPropertyValue* clone = value->Clone();
    // A static_cast cannot lead down from a virtual base, so the way back to the test's class is a
    // dynamic_cast.
    CTestPluginValue* copy = dynamic_cast<CTestPluginValue*>(clone);
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(value->GetPlugin(), copy->GetPlugin());
    EXPECT_EQ(2, copy->GetPlugin()->GetRefCount());
    EXPECT_TRUE(copy->GetAudioInitInfo() == setUp);
    EXPECT_TRUE(copy->GetIOMap() == value->GetIOMap());
    EXPECT_EQ(initsBefore, log.inits.size()) << "copying loads and initialises nothing";

    delete value;
    EXPECT_EQ(0, log.deletions) << "the clone still holds the plug-in";
    EXPECT_EQ(1, copy->GetPlugin()->GetRefCount());

    // clone and copy are the same object, so neither may be used from here on. Joining before the
    // check makes sure the deletion has already been counted.
    std::thread other([clone] { delete clone; });
    other.join();
    EXPECT_EQ(1, log.deletions);
}

TEST(CAudioPluginPropertyValue, AHeldHandleOutlivesTheValue)
{
    SHostedLog log;
    IAudioPluginPropertyValue::PluginHandle* handle = nullptr;
    {
        CTestPluginValue value;
        value.Load(new CFakeHostedPlugin(log));
        handle = value.GetPlugin();
        // GetPlugin adds no reference of its own, so without this call the handle would go with
        // the value at the end of the scope.
        handle->AddRef();
    }
    EXPECT_EQ(0, log.deletions);
    EXPECT_NE(nullptr, handle->Get());
    // Gives back the test's reference, the last one; the handle must not be touched afterwards.
    handle->Release();
    EXPECT_EQ(1, log.deletions);
}

TEST(CAudioPluginPropertyValue, TheMetadataPolicyServesFromTheNextInitialisation)
{
    SHostedLog log;
    CTestPluginValue value;
    value.Load(new CFakeHostedPlugin(log));
    const AudioInitInfo setUp = MakeSetUp(44100.0, 512, -1, -1);
    value.Init(&setUp);
    ASSERT_EQ(1u, log.inits.size());

    {
        CBlockSizePolicy policy(64);
        CTestMetadata metadata(&policy);
        // Connect and Disconnect exist in both the metadata and the preferences interface, so the
        // reference type selects which one is meant.
        Zolva::Audio::Plugin::IMetadataConnect& connect = value;
        connect.Connect(&metadata);
    }
    EXPECT_EQ(1u, log.inits.size()) << "connecting does not initialise";
    // The value keeps its own copy of the policy: the metadata and its policy are gone.
    value.InitializePlugin(false);
    // InitializePlugin initialises even though neither the set-up nor the map has changed, which
    // is how the new policy comes into use.
    ASSERT_EQ(2u, log.inits.size());
    EXPECT_EQ(64, log.inits.back().params.maxBlockSize);
    EXPECT_EQ(512, value.GetAudioInitInfo().maxBlockSize) << "the stored record is unchanged";

    std::unique_ptr<Zolva::DataModel::Objects::IDynamicPropertyValue> clone(value.Clone());
    dynamic_cast<CTestPluginValue&>(*clone).InitializePlugin(false);
    EXPECT_EQ(64, log.inits.back().params.maxBlockSize) << "copies share the policy";

    Zolva::Audio::Plugin::IMetadataConnect& connect = value;
    // Drops the policy, so the next initialisation goes back to the stored 512.
    connect.Disconnect();
    EXPECT_EQ(0, value.preferencesDisconnects) << "each interface's Disconnect is its own";
    value.InitializePlugin(false);
    EXPECT_EQ(512, log.inits.back().params.maxBlockSize);

    // Neither metadata that has no policy nor null metadata may bring the earlier policy back.
    CTestMetadata empty(nullptr);
    value.ConnectMetadata(&empty);
    value.ConnectMetadata(nullptr);
    value.InitializePlugin(false);
    EXPECT_EQ(512, log.inits.back().params.maxBlockSize) << "metadata without a policy: the stored record";

    Zolva::Audio::Plugin::IPreferencesConnect& preferences = value;
    preferences.Disconnect();
    EXPECT_EQ(1, value.preferencesDisconnects);
}

// A factory of named objects that has none.
class CNoNamedObjects : public Zolva::Runtime::INamedObjectsFactory
{
public:
    void* CreateNamedObject(const char*, const char*) override { return nullptr; }
};

// One call has to deliver both parts: the named objects through the preferences interface and the
// set-up through Init. The plug-in is already loaded, so the set-up leads straight to a single
// initialisation.
TEST(CAudioPluginPropertyValue, ThePluginEnvironmentReachesTheValueThroughItsInterfaces)
{
    SHostedLog log;
    CTestPluginValue value;
    value.Load(new CFakeHostedPlugin(log));
    CNoNamedObjects namedObjects;
    const AudioInitInfo setUp = MakeSetUp(44100.0, 128, -1, -1);
    Zolva::Audio::Plugin::ConnectPluginEnvironment(&value, nullptr, &namedObjects, &setUp);
    EXPECT_EQ(1, value.preferencesConnects);
    EXPECT_TRUE(value.GetAudioInitInfo() == setUp);
    ASSERT_EQ(1u, log.inits.size());
    EXPECT_EQ(128, log.inits[0].params.maxBlockSize);
}

} // namespace
