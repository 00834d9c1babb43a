/*
 * Holds a hosted plug-in as a property value, together with its audio setup, its channel map and
 * an optional setup override taken from metadata. Init, SetIOMap and SetPlugin store their part
 * and then lead to InitializePlugin, which merges these sources and initializes the processor. The
 * plug-in and the override sit in reference-counted holders, so copies of a value share them,
 * while the map and the audio setup belong to each copy. The remaining methods read and write the
 * map and the plug-in's state, with a stand-by object for state when no plug-in is loaded.
 */
#include "Zolva/Audio/PluginHost/PropertyValue/CAudioPluginPropertyValue.h"

#include "Zolva/Audio/DSP/CFilterInitParams.h"
#include "Zolva/Audio/DSP/Configuration/IOConfigurationHelpers.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"
#include "Zolva/Core/System/CFilePath.h"

#include <cstring>

namespace Zolva {
namespace Audio {
namespace PluginHost {

namespace {

bool IsSamePluginValueId(const char* id, const char* other)
{
    return std::strcmp(id, other) == 0;
}

// The interfaces a hosted plug-in's value answers as itself.
bool IsPluginValueFaceId(const char* id)
{
    return IsSamePluginValueId(id, Runtime::TTypeInfo<CAudioPluginPropertyValue>::GetInstance().GetId()) ||
           IsSamePluginValueId(id, Runtime::TTypeInfo<IAudioPluginPropertyValue>::GetInstance().GetId()) ||
           IsSamePluginValueId(id, DSP::IAudioInit::InterfaceId) ||
           IsSamePluginValueId(id, Plugin::IPreferencesConnect::InterfaceId) ||
           IsSamePluginValueId(id, Plugin::IMetadataConnect::InterfaceId);
}

// A count of -1 stays -1; others are held to the processor's largest count.
int ClampPluginChannels(int wanted, int largest)
{
    // Six wanted channels on a processor with two give 2.
    return wanted > largest ? largest : wanted;
}

} // namespace

CAudioPluginPropertyValue::CAudioPluginPropertyValue() : m_pPlugin(nullptr), m_pInitConfig(nullptr) {}

CAudioPluginPropertyValue::CAudioPluginPropertyValue(const CAudioPluginPropertyValue& other)
    : Runtime::IDynamicObject(), Serialization::ISerialize(), Serialization::IDeSerialize(),
      Serialization::ISerializable(), Serialization::ITypeSerializable(), DataModel::Objects::IDynamicPropertyValue(),
      DSP::IAudioInit(), Plugin::IPreferencesConnect(), IPreferencesConnectFace(), Plugin::IMetadataConnect(),
      IMetadataConnectFace(), IAudioPluginPropertyValue(), m_AudioInit(other.m_AudioInit),
      m_pPlugin(other.m_pPlugin), m_IOMap(other.m_IOMap), m_pInitConfig(other.m_pInitConfig)
{
    // The copy points at the same holders and takes its own reference to each, which its
    // destructor gives back. Initializing the plug-in through one copy therefore affects the
    // plug-in that the other holds.
    if (m_pPlugin)
        m_pPlugin->AddRef();
    if (m_pInitConfig)
        m_pInitConfig->AddRef();
}

CAudioPluginPropertyValue::~CAudioPluginPropertyValue()
{
    ReleasePlugin();
    ReleaseInitConfig();
}

Runtime::IDynamicObject* CAudioPluginPropertyValue::GetObject(const char* id)
{
    return const_cast<Runtime::IDynamicObject*>(static_cast<const CAudioPluginPropertyValue*>(this)->GetObject(id));
}

const Runtime::IDynamicObject* CAudioPluginPropertyValue::GetObject(const char* id) const
{
    if (!id)
        return nullptr;
    if (IsPluginValueFaceId(id))
        return this;
    // Without a plug-in the cast of a null pointer gives null, so the caller sees the interface as
    // absent.
    if (IsSamePluginValueId(id, Plugin::IAudioPlugin::InterfaceId))
        return dynamic_cast<const Runtime::IDynamicObject*>(GetPluginObject());
    // A map with neither count set is reported as absent, so a caller that gets one knows at least
    // one side is routed.
    if (IsSamePluginValueId(id, Runtime::TTypeInfo<DSP::CProcessorIOMap>::GetInstance().GetId()))
        return m_IOMap.IsDefined() ? &m_IOMap : nullptr;
    return nullptr;
}

// No value equals another, not even a copy that shares its plug-in, so a comparison cannot be used
// to detect an unchanged value.
bool CAudioPluginPropertyValue::IsEqual(const DataModel::Objects::IDynamicPropertyValue&) const
{
    return false;
}

IAudioPluginPropertyValue::PluginHandle* CAudioPluginPropertyValue::GetPlugin() const
{
    return m_pPlugin;
}

const DSP::CProcessorIOMap& CAudioPluginPropertyValue::GetIOMap() const
{
    return m_IOMap;
}

void CAudioPluginPropertyValue::SetIOMap(const DSP::CProcessorIOMap& map)
{
    // Comparing first spares the plug-in an initialization when nothing changed. Any other map
    // initializes it again without resetting defaults, even if only a channel entry differs.
    if (map == m_IOMap)
        return;
    m_IOMap = map;
    InitializePlugin(false);
}

void CAudioPluginPropertyValue::ConnectMetadata(Runtime::IDynamicObject* metadata)
{
    // The old override goes first, so null metadata or metadata without a usable config leaves
    // none. A new one takes effect at the next InitializePlugin, which is not called here.
    ReleaseInitConfig();
    if (!metadata)
        return;
    Runtime::IDynamicObject* member = metadata->GetObject(kAudioInitConfigName);
    if (!member)
        return;
    const DSP::IAudioInitConfig* config =
        dynamic_cast<const DSP::IAudioInitConfig*>(member->GetObject(DSP::IAudioInitConfig::InterfaceId));
    // The member may offer the config through GetObject or implement it directly; the second way
    // is tried only if the first finds nothing.
    if (!config)
        config = dynamic_cast<const DSP::IAudioInitConfig*>(member);
    // A clone is kept so that the override does not depend on how long the metadata lives.
    DSP::IAudioInitConfig* copy = config ? config->Clone() : nullptr;
    if (copy)
        m_pInitConfig = new InitConfigHolder(copy);
}

void CAudioPluginPropertyValue::DisconnectMetadata()
{
    ReleaseInitConfig();
}

void CAudioPluginPropertyValue::Init(const DSP::AudioInitInfo* info)
{
    if (!info || *info == m_AudioInit)
        return;
    m_AudioInit = *info;
    InitializePlugin(false);
}

// Later sources win: the stored audio setup, then the metadata override, then the map's counts for
// the sides that are set. The clamp comes last: with 2 connected inputs, a map count of 6 and a
// processor with 4 inputs, params.inputsCount is 4. The I/O configuration is looked up with the
// clamped counts, so it must follow them.
void CAudioPluginPropertyValue::InitializePlugin(bool resetDefaults)
{
    Plugin::IAudioPlugin* plugin = GetPluginObject();
    if (!plugin)
        return;
    Plugin::IAudioProcessor& processor = plugin->GetAudioProcessor();
    const DSP::IProcessInfo& info = processor.GetProcessInfo();
    DSP::AudioInitInfo setUp = m_AudioInit;
    if (m_pInitConfig && m_pInitConfig->Get())
        setUp = m_pInitConfig->Get()->GetAudioInitInfo(info, m_AudioInit);
    if (m_IOMap.IsDefined())
    {
        if (m_IOMap.GetInputsCount() >= 0)
            setUp.connectedInputs = m_IOMap.GetInputsCount();
        if (m_IOMap.GetOutputsCount() >= 0)
            setUp.connectedOutputs = m_IOMap.GetOutputsCount();
    }
    DSP::CFilterInitParams params;
    params.resetToDefaults = resetDefaults;
    params.maxBlockSize = setUp.maxBlockSize;
    params.maxChangePoints = 2;
    params.inputsCount = ClampPluginChannels(setUp.connectedInputs, info.GetInputs().GetCount());
    params.outputsCount = ClampPluginChannels(setUp.connectedOutputs, info.GetOutputs().GetCount());
    params.ioConfigurationIndex = DSP::FindIOConfiguration(info, params.inputsCount, params.outputsCount,
                                                           setUp.inputBusses, setUp.outputBusses);
    processor.Init(setUp.sampleRate, params);
}

const DSP::AudioInitInfo& CAudioPluginPropertyValue::GetAudioInitInfo() const
{
    return m_AudioInit;
}

void CAudioPluginPropertyValue::SetPlugin(Plugin::IAudioPlugin* plugin)
{
    ReleasePlugin();
    if (!plugin)
        return;
    m_pPlugin = new PluginHolder(plugin);
    // With no sample rate yet there is nothing to initialize with, so the plug-in waits for a
    // later Init or SetIOMap, which do not reset defaults.
    if (m_AudioInit.sampleRate > 0.0)
        InitializePlugin(true);
}

Plugin::IAudioPlugin* CAudioPluginPropertyValue::GetPluginObject() const
{
    return m_pPlugin ? m_pPlugin->Get() : nullptr;
}

// The returned pointer belongs to the plug-in, to savedName or to shown, depending on the case, so
// it must not outlive that owner. shown is written only when the name comes from the path.
const char* CAudioPluginPropertyValue::GetShownPluginName(const std::string& savedName, const std::string& path,
                                                      std::string& shown) const
{
    if (Plugin::IAudioPlugin* plugin = GetPluginObject())
        return plugin->GetProductInfo().GetName();
    if (!savedName.empty())
        return savedName.c_str();
    const System::CFilePath file(path.c_str());
    char* name = file.GetFileNameWithoutExtension();
    shown = name;
    delete[] name;
    return shown.c_str();
}

// Starts from the current map so that an incremental stream can change part of it. In a full
// stream a failed read falls back to a map that is not set. The result tells whether the map
// changed; the plug-in is not initialized here, unlike in SetIOMap.
bool CAudioPluginPropertyValue::ReadIOMap(const Serialization::IReadDataStream& stream)
{
    DSP::CProcessorIOMap read(m_IOMap);
    if (!stream.ReadObject(kIOMapKey, read) && !stream.IsIncremental())
        read = DSP::CProcessorIOMap();
    if (read == m_IOMap)
        return false;
    m_IOMap = read;
    return true;
}

bool CAudioPluginPropertyValue::WriteIOMap(Serialization::IWriteDataStream& stream) const
{
    return stream.WriteObject(kIOMapKey, m_IOMap);
}

// The flag is written first and tells ReadSavedState whether an object follows. A loaded plug-in
// takes precedence over the kept state, and having neither counts as success.
bool CAudioPluginPropertyValue::WriteSavedState(Serialization::IWriteDataStream& stream, const char* key,
                                                const Serialization::ISerialize* kept) const
{
    Plugin::IAudioPlugin* plugin = GetPluginObject();
    stream.WriteBool(kSavedStateKey, plugin != nullptr || kept != nullptr);
    if (plugin)
        return stream.WriteObject(key, *plugin);
    if (kept)
        return stream.WriteObject(key, *kept);
    return true;
}

bool CAudioPluginPropertyValue::ReadSavedState(const Serialization::IReadDataStream& stream, const char* key,
                                               const std::function<Serialization::IDeSerialize&()>& kept, bool& found)
{
    // A missing flag means no state in a full stream, but an incremental one may leave it out and
    // still carry the object, so the default differs.
    bool savedState = stream.IsIncremental();
    found = stream.ReadBool(kSavedStateKey, savedState);
    if (!savedState)
        return true;
    Plugin::IAudioPlugin* plugin = GetPluginObject();
    // kept is called only when no plug-in is loaded, so its target need not exist otherwise.
    Serialization::IDeSerialize& target = plugin ? static_cast<Serialization::IDeSerialize&>(*plugin) : kept();
    return stream.ReadObject(key, target) || stream.ReadObject(kStateKey, target);
}

void CAudioPluginPropertyValue::ReleasePlugin()
{
    if (m_pPlugin)
        m_pPlugin->Release();
    // Clearing the pointer keeps the destructor from releasing the same reference again after
    // SetPlugin was given null.
    m_pPlugin = nullptr;
}

void CAudioPluginPropertyValue::ReleaseInitConfig()
{
    if (m_pInitConfig)
        m_pInitConfig->Release();
    m_pInitConfig = nullptr;
}

} // namespace PluginHost
} // namespace Audio

namespace Runtime {

template <>
const char* TTypeInfo<Audio::PluginHost::CAudioPluginPropertyValue>::s_pName = "CAudioPluginPropertyValue";
template <>
const char* TTypeInfo<Audio::PluginHost::CAudioPluginPropertyValue>::s_pId = "{5E522DDD-C426-466f-ACBD-6CBAA35C2FE6}";

} // namespace Runtime
} // namespace Zolva
