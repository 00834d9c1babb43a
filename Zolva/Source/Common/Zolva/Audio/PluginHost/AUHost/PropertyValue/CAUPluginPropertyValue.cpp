#include "Zolva/Audio/PluginHost/AUHost/PropertyValue/CAUPluginPropertyValue.h"

#include "Zolva/Audio/PluginHost/AUHost/Module/AUPluginLoading.h"
#include "Zolva/Core/Runtime/TStaticFactory.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"

#include <cstdio>
#include <cstring>

namespace Zolva {
namespace Audio {
namespace AUHost {

namespace {

constexpr const char* kAUValueType = "au";
constexpr const char* kAUValueTypeIdKey = "pluginID.type";
constexpr const char* kAUValueSubTypeIdKey = "pluginID.subType";
constexpr const char* kAUValueManufacturerIdKey = "pluginID.manufacturer";

// Reads a four-character code stored as an integer over the value given.
bool ReadAUValueCode(const Serialization::IReadDataStream& stream, const char* key, uint32_t& code)
{
    int value = static_cast<int>(code);
    if (!stream.ReadInt(key, value))
        return false;
    code = static_cast<uint32_t>(value);
    return true;
}

} // namespace

CAUPluginPropertyValue::CAUPluginPropertyValue() {}

CAUPluginPropertyValue::CAUPluginPropertyValue(const CAUPluginPropertyValue& other)
    : Runtime::IDynamicObject(), Serialization::ISerialize(), Serialization::IDeSerialize(),
      Serialization::ISerializable(), Serialization::ITypeSerializable(), DataModel::Objects::IDynamicPropertyValue(),
      DSP::IAudioInit(), Plugin::IPreferencesConnect(), PluginHost::IPreferencesConnectFace(),
      Plugin::IMetadataConnect(), PluginHost::IMetadataConnectFace(), PluginHost::IAudioPluginPropertyValue(),
      THostedPluginPropertyValue(other), m_ComponentId(other.m_ComponentId)
{
}

CAUPluginPropertyValue::~CAUPluginPropertyValue() {}

const char* CAUPluginPropertyValue::GetPluginName() const
{
    if (Plugin::IAudioPlugin* plugin = GetPluginObject())
        return plugin->GetProductInfo().GetName();
    return m_PluginName.c_str();
}

void CAUPluginPropertyValue::ConnectPreferences(Runtime::INamedObjectsFactory&) {}

void CAUPluginPropertyValue::DisconnectPreferences() {}

std::string CAUPluginPropertyValue::GetStateKey(const AUComponentId& id)
{
    char key[64];
    std::snprintf(key, sizeof(key), "%s%u_%u_%u", kStateKey, static_cast<unsigned>(id.type),
                  static_cast<unsigned>(id.manufacturer), static_cast<unsigned>(id.subType));
    return key;
}

bool CAUPluginPropertyValue::LoadPlugin(const AUComponentId& id, const char* name)
{
    SetPlugin(nullptr);
    m_pStateData.reset();
    m_PluginName = name ? name : "";
    m_ComponentId = id;
    Plugin::IAudioPlugin* adapter = CreateAUPlugin(id);
    if (adapter)
        SetPlugin(adapter);
    else
        KeepState();
    return GetPluginObject() != nullptr;
}

bool CAUPluginPropertyValue::Serialize(Serialization::IWriteDataStream& stream) const
{
    bool written = WriteIOMap(stream);
    written = WriteTypeKey(stream, kAUValueType) && written;
    written = stream.WriteString(kPluginNameKey, m_PluginName.c_str()) && written;
    written = stream.WriteInt(kAUValueTypeIdKey, static_cast<int>(m_ComponentId.type)) && written;
    written = stream.WriteInt(kAUValueSubTypeIdKey, static_cast<int>(m_ComponentId.subType)) && written;
    written = stream.WriteInt(kAUValueManufacturerIdKey, static_cast<int>(m_ComponentId.manufacturer)) && written;
    written = WriteState(stream, GetStateKey(m_ComponentId).c_str()) && written;
    return written;
}

bool CAUPluginPropertyValue::DeSerialize(const Serialization::IReadDataStream& stream)
{
    const bool incremental = stream.IsIncremental();
    bool mapChanged = ReadIOMap(stream);
    const bool typeFound = ReadTypeKey(stream);
    const bool nameFound = ReadPluginNameKey(stream);

    AUComponentId id = m_ComponentId;
    const bool typeIdFound = ReadAUValueCode(stream, kAUValueTypeIdKey, id.type);
    const bool subTypeFound = ReadAUValueCode(stream, kAUValueSubTypeIdKey, id.subType);
    const bool manufacturerFound = ReadAUValueCode(stream, kAUValueManufacturerIdKey, id.manufacturer);
    if (id != m_ComponentId)
    {
        const std::string name = m_PluginName;
        LoadPlugin(id, name.c_str());
        mapChanged = false;
    }

    bool savedStateFound = false;
    const bool stateRead = ReadState(stream, GetStateKey(m_ComponentId).c_str(), savedStateFound);

    if (mapChanged && GetAudioInitInfo().sampleRate > 0.0)
        InitializePlugin(false);
    const bool complete =
        typeFound && nameFound && typeIdFound && subTypeFound && manufacturerFound && savedStateFound && stateRead;
    return complete || incremental;
}

} // namespace AUHost
} // namespace Audio

namespace Runtime {

template <> const char* TTypeInfo<Audio::AUHost::CAUPluginPropertyValue>::s_pName = "CAUPluginPropertyValue";
template <>
const char* TTypeInfo<Audio::AUHost::CAUPluginPropertyValue>::s_pId = "{79935EFF-4C1D-46F0-8D57-A07A821A3345}";

// Registered while the library loads, under both interfaces (the data model's and the shell's).
template <>
bool TStaticFactory<Audio::AUHost::CAUPluginPropertyValue, DataModel::Objects::IDynamicPropertyValue>::registered =
    TStaticFactory<Audio::AUHost::CAUPluginPropertyValue, DataModel::Objects::IDynamicPropertyValue>::Register();
template <>
bool TStaticFactory<Audio::AUHost::CAUPluginPropertyValue, Audio::PluginHost::IAudioPluginPropertyValue>::registered =
    TStaticFactory<Audio::AUHost::CAUPluginPropertyValue, Audio::PluginHost::IAudioPluginPropertyValue>::Register();

} // namespace Runtime
} // namespace Zolva
