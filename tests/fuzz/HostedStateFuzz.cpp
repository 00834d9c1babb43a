// Fuzz target: arbitrary bytes as the saved form of a hosted plug-in, the custom-property value the plug-in shell
// keeps in the instance state, read as the instance state's XML data object into a VST 2, a VST 3 and an Audio Unit
// property value: as a full state into a new value, and as an undo snapshot into a value that holds the format's
// test plug-in (restored from its baseline state afterwards). The test plug-ins are in reach of the states that
// name them: copies of the VST 2 test plug-in and the VST 3 test module named "Test" in the plug-ins folders of a
// temporary root, and the Audio Unit test bundle's components; so the plug-ins' own saved states (parameters, program
// chunks, component and controller chunks, class info as a property list) are fuzzed too. Besides crashes,
// sanitizer reports, leaks and the run's time limit (nesting or sharing in a property list must not keep a read
// going) it checks that a VST 2 or VST 3 value always writes its state, that what any value writes can be read into
// a new value and copied, and that the baseline state read after an input restores the loaded value's saved form
// exactly.
//
// Run with -write_seeds=<folder>, start-up writes the seeds of corpus/hosted-state there: the three loaded values'
// states, and states of the test plug-ins as the hosts' tests build them (VST 3 component and controller chunks, an
// Audio Unit class info that is a property list nested or shared past the reader's bounds, or within them).
#include "Support/IncrementalReadStream.h"
#include "Support/PropertyListBombs.h"
#include "Support/TemporaryFolder.h"
#include "TestModule/VST3TestModuleSetup.h"
#include "TestUnits/AUTestBundleAccess.h"
#include "Zolva/Audio/PluginHost/AUHost/PropertyValue/CAUPluginPropertyValue.h"
#include "Zolva/Audio/PluginHost/PropertyValue/PluginHostLog.h"
#include "Zolva/Audio/PluginHost/PropertyValue/PluginsFolderPolicy.h"
#include "Zolva/Audio/PluginHost/Tables/NestedLevel.h"
#include "Zolva/Audio/PluginHost/VST3Host/PropertyValue/CVST3PluginPropertyValue.h"
#include "Zolva/Audio/PluginHost/VSTHost/PropertyValue/CVSTPluginPropertyValue.h"
#include "Zolva/Audio/PluginHost/VSTHost/Support/VSTTestBundleCopy.h"
#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Core/Serialization/Xml/CXmlDataObject.h"
#include "Zolva/Core/System/CFilePath.h"

#include <AudioUnitStandIn/Settings.h>

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using Zolva::Audio::PluginHost::CAudioPluginPropertyValue;
using Zolva::Serialization::CMemDataObject;
using Zolva::Serialization::CXmlDataObject;

namespace {

const char* const kTarget = "HostedStateFuzz";
enum EKind
{
    kVST2,
    kVST3,
    kAU,
    kKindCount
};
const char* const kKindNames[kKindCount] = {"vst2", "vst3", "au"};

[[noreturn]] void Fail(EKind kind, const char* what)
{
    std::fprintf(stderr, "%s: %s value: %s\n", kTarget, kKindNames[kind], what);
    std::abort();
}

CAudioPluginPropertyValue* NewValue(EKind kind)
{
    switch (kind)
    {
    case kVST2: return new Zolva::Audio::VSTHost::CVSTPluginPropertyValue();
    case kVST3: return new Zolva::Audio::VST3Host::CVST3PluginPropertyValue();
    default: return new Zolva::Audio::AUHost::CAUPluginPropertyValue();
    }
}

// The value's saved form as the instance state keeps it (an XML data object's text); empty when it cannot be
// written.
std::string SaveToText(const CAudioPluginPropertyValue& value)
{
    CXmlDataObject xml("Root");
    if (!value.Serialize(xml))
        return std::string();
    char* text = nullptr;
    if (!xml.SaveToString(&text) || !text)
        return std::string();
    std::unique_ptr<char[]> holder(text);
    return text;
}

// Copies the VST 3 test module to <folder>/<name>.vst3/Contents/MacOS/<name>; answers the bundle's path.
std::string CopyVST3TestModule(const std::string& folder, const char* name)
{
    const std::string bundle = folder + "/" + name + ".vst3";
    Zolva::System::CFilePath::CreateFolderPath((bundle + "/Contents/MacOS").c_str());
    std::ifstream from(std::string(VST3_TEST_MODULE) + "/Contents/MacOS/VST3TestModule", std::ios::binary);
    std::ofstream to(bundle + "/Contents/MacOS/" + name, std::ios::binary);
    to << from.rdbuf();
    return bundle;
}

// The process-wide set-up: the plug-ins folders below a temporary root with the test plug-ins in them, the hosting
// log, and one value per format holding its test plug-in with the baseline state it wrote.
class CHostedStateWorld
{
public:
    static CHostedStateWorld& Get()
    {
        static CHostedStateWorld world;
        return world;
    }

    CAudioPluginPropertyValue& Loaded(EKind kind) { return *m_Loaded[kind]; }
    const std::string& Baseline(EKind kind) const { return m_Baselines[kind]; }
    Zolva::CoreUtilities::CMemMessageLog& Log() { return m_Log; }

private:
    CHostedStateWorld()
    {
        Zolva::Audio::PluginHost::SetPluginHostMessageLog(&m_Log);
        Zolva::Audio::PluginHost::SetPluginsFoldersRoot(m_Root.Path().c_str());
        AudioUnitStandInSetComponentsFolder(AU_TEST_COMPONENTS_FOLDER);
        // The effect keeps class info (a dictionary it writes and takes back), which its saved state carries as a
        // property list.
        AUTestUnitSetup& effect = ResetAUTestBundle().units[kAUTestEffect];
        effect.hasClassInfo = true;
        std::snprintf(effect.className, sizeof(effect.className), "%s", "Gain");
        const std::string vst2Folder = Zolva::Audio::PluginHost::GetPluginsFolder("/Library/Audio/Plug-ins/VST");
        const std::string vst3Folder = Zolva::Audio::PluginHost::GetPluginsFolder("/Library/Audio/Plug-Ins/VST3");
        Zolva::System::CFilePath::CreateFolderPath(vst2Folder.c_str());
        Zolva::System::CFilePath::CreateFolderPath(vst3Folder.c_str());

        auto* vst2 = new Zolva::Audio::VSTHost::CVSTPluginPropertyValue();
        if (!vst2->LoadPlugin(ZolvaTest::CopyVSTTestBundle(vst2Folder, "Test").c_str(), 0))
            Fail(kVST2, "the test plug-in does not load");
        m_Loaded[kVST2].reset(vst2);
        auto* vst3 = new Zolva::Audio::VST3Host::CVST3PluginPropertyValue();
        const ::VST3::TUID component = VST3_TEST_COMPONENT_ID;
        if (!vst3->LoadPlugin(CopyVST3TestModule(vst3Folder, "Test").c_str(), ::VST3::FUID(component)))
            Fail(kVST3, "the test module does not load");
        m_Loaded[kVST3].reset(vst3);
        auto* au = new Zolva::Audio::AUHost::CAUPluginPropertyValue();
        // The test bundle's effect: 'aufx' 'Tgan' 'Zlva'.
        if (!au->LoadPlugin({0x61756678u, 0x5467616Eu, 0x5A6C7661u}, "Gain"))
            Fail(kAU, "the test unit does not load");
        m_Loaded[kAU].reset(au);
        for (int kind = 0; kind < kKindCount; ++kind)
        {
            m_Baselines[kind] = SaveToText(*m_Loaded[kind]);
            if (m_Baselines[kind].empty())
                Fail(EKind(kind), "the baseline state cannot be written");
        }
    }
    ~CHostedStateWorld()
    {
        for (auto& value : m_Loaded)
            value.reset();
        Zolva::Audio::PluginHost::SetPluginsFoldersRoot(nullptr);
        Zolva::Audio::PluginHost::SetPluginHostMessageLog(nullptr);
        AudioUnitStandInSetComponentsFolder(nullptr);
    }

    TemporaryFolder m_Root;
    Zolva::CoreUtilities::CMemMessageLog m_Log;
    std::unique_ptr<CAudioPluginPropertyValue> m_Loaded[kKindCount];
    std::string m_Baselines[kKindCount];
};

// Reads the text into the value (whatever the read answers).
void ReadText(CAudioPluginPropertyValue& value, const std::string& text)
{
    CXmlDataObject xml("Root");
    if (xml.Parse(text.data(), text.size()))
        value.DeSerialize(xml);
}

// What the value writes must be written (always, for the VST formats) and read into a new value again.
void CheckRewrite(EKind kind, const CAudioPluginPropertyValue& value)
{
    CMemDataObject written;
    if (!value.Serialize(written) && kind != kAU)
        Fail(kind, "a value read from a state does not write its state");
    std::unique_ptr<CAudioPluginPropertyValue> again(NewValue(kind));
    again->DeSerialize(written);
    std::unique_ptr<Zolva::DataModel::Objects::IDynamicPropertyValue> copy(again->Clone());
}

// The text of the XML data object `write` fills.
std::string SeedText(const std::function<void(Zolva::Serialization::IWriteDataStream&)>& write)
{
    CXmlDataObject xml("Root");
    write(xml);
    char* text = nullptr;
    if (!xml.SaveToString(&text) || !text)
        Fail(kAU, "a seed cannot be written");
    std::unique_ptr<char[]> holder(text);
    return text;
}

// A state of the VST 3 test module ("Test" in the plug-ins folder) whose own state holds these chunks.
std::string VST3SeedState(const std::string& component, const std::string& controller)
{
    const ::VST3::TUID id = VST3_TEST_COMPONENT_ID;
    char hex[33];
    for (int i = 0; i < 16; ++i)
        std::snprintf(hex + 2 * i, 3, "%02X", static_cast<unsigned char>(id[i]));
    return SeedText([&](Zolva::Serialization::IWriteDataStream& state) {
        state.WriteString("type", "vst3");
        state.WriteString("path", "Test");
        state.WriteString("pluginID", hex);
        state.WriteBool("savedState", true);
        state.WriteObject((std::string("plugin") + hex).c_str(),
                          ZolvaTest::CNestedLevelWriter([&](Zolva::Serialization::IWriteDataStream& level) {
                              level.WriteInt("version", 1);
                              level.WriteBool("bypassed", false);
                              level.WriteData("chunk", component.data(), static_cast<unsigned>(component.size()));
                              level.WriteData("controllerChunk", controller.data(),
                                              static_cast<unsigned>(controller.size()));
                          }));
        state.WriteString("pluginName", "Test Effect");
    });
}

// A state of the Audio Unit test effect whose class info is `chunk`.
std::string AUSeedState(const std::string& chunk)
{
    const Zolva::Audio::AUHost::AUComponentId effect = {0x61756678u, 0x5467616Eu, 0x5A6C7661u};
    return SeedText([&](Zolva::Serialization::IWriteDataStream& state) {
        state.WriteString("type", "au");
        state.WriteString("pluginName", "Gain");
        state.WriteInt("pluginID.type", static_cast<int>(effect.type));
        state.WriteInt("pluginID.subType", static_cast<int>(effect.subType));
        state.WriteInt("pluginID.manufacturer", static_cast<int>(effect.manufacturer));
        state.WriteBool("savedState", true);
        state.WriteObject(Zolva::Audio::AUHost::CAUPluginPropertyValue::GetStateKey(effect).c_str(),
                          ZolvaTest::CNestedLevelWriter([&](Zolva::Serialization::IWriteDataStream& level) {
                              level.WriteInt("version", 1);
                              level.WriteBool("bypassed", true);
                              level.WriteInt("auId.type", static_cast<int>(effect.type));
                              level.WriteInt("auId.subType", static_cast<int>(effect.subType));
                              level.WriteInt("auId.manufacturer", static_cast<int>(effect.manufacturer));
                              level.WriteData("chunk", chunk.data(), static_cast<unsigned>(chunk.size()));
                          }));
    });
}

void WriteSeeds(const std::string& folder)
{
    CHostedStateWorld& world = CHostedStateWorld::Get();
    Zolva::System::CFilePath::CreateFolderPath(folder.c_str());
    auto write = [&folder](const char* name, const std::string& text) {
        std::ofstream(folder + "/" + name, std::ios::binary) << text;
    };
    for (int kind = 0; kind < kKindCount; ++kind)
        write((std::string(kKindNames[kind]) + ".xml").c_str(), world.Baseline(EKind(kind)));
    write("vst3-chunks.xml", VST3SeedState("component", "ctl"));
    write("au-class-info-deep.xml", AUSeedState(ZolvaTest::BinaryPropertyListChain(300, 1)));
    write("au-class-info-shared.xml", AUSeedState(ZolvaTest::BinaryPropertyListChain(24, 2)));
    write("au-class-info-xml.xml", AUSeedState(ZolvaTest::XMLPropertyListChain(40)));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    CHostedStateWorld::Get();
    const char* const flag = "-write_seeds=";
    for (int i = 1; i < *argc; ++i)
        if (std::strncmp((*argv)[i], flag, std::strlen(flag)) == 0)
            WriteSeeds((*argv)[i] + std::strlen(flag));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CHostedStateWorld& world = CHostedStateWorld::Get();
    CXmlDataObject xml("Root");
    if (!xml.Parse(reinterpret_cast<const char*>(data), size))
        return 0;
    for (int k = 0; k < kKindCount; ++k)
    {
        const EKind kind = EKind(k);
        std::unique_ptr<CAudioPluginPropertyValue> value(NewValue(kind));
        value->DeSerialize(xml);
        CheckRewrite(kind, *value);
        value.reset();

        CAudioPluginPropertyValue& loaded = world.Loaded(kind);
        loaded.DeSerialize(ZolvaTest::IncrementalReadStream(xml));
        CheckRewrite(kind, loaded);
        ReadText(loaded, world.Baseline(kind));
        const std::string restored = SaveToText(loaded);
        if (restored != world.Baseline(kind))
        {
            std::fprintf(stderr, "--- baseline:\n%s\n--- restored:\n%s\n", world.Baseline(kind).c_str(),
                         restored.c_str());
            Fail(kind, "the baseline state read after an input does not restore the value");
        }
    }
    world.Log().Clear();
    return 0;
}
