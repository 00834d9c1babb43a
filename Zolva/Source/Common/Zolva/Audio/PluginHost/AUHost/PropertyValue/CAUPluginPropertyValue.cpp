/*
 * Opens an Audio Unit by its identity and keeps it as a property value that can be cloned, saved
 * and read back. A caller's choice and a read that brings another identity both go through
 * LoadPlugin, which puts either a unit or an empty kept state in place. Reading has a fixed order,
 * I/O map, name, identity and then state, because the key of the state is built from the identity
 * in force by then.
 */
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
    // The bits survive the detour through a signed integer: a code of 0xFFFFFFFF is written as -1
    // and comes back as 0xFFFFFFFF. A failed read leaves the code as it was.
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
      PluginHost::CAudioPluginPropertyValue(other), m_PluginName(other.m_PluginName),
      m_ComponentId(other.m_ComponentId)
{
    // The kept state is duplicated, so a later read into one value does not change the state of
    // its clone.
    if (other.m_pStateData)
        m_pStateData.reset(new CAUStateData(*other.m_pStateData));
}

CAUPluginPropertyValue::~CAUPluginPropertyValue() {}

Runtime::IDynamicObject* CAUPluginPropertyValue::GetObject(const char* id)
{
    return const_cast<Runtime::IDynamicObject*>(static_cast<const CAUPluginPropertyValue*>(this)->GetObject(id));
}

const Runtime::IDynamicObject* CAUPluginPropertyValue::GetObject(const char* id) const
{
    if (id && std::strcmp(id, Runtime::TTypeInfo<CAUPluginPropertyValue>::GetInstance().GetId()) == 0)
        return this;
    return CAudioPluginPropertyValue::GetObject(id);
}

DataModel::Objects::IDynamicPropertyValue* CAUPluginPropertyValue::Clone() const
{
    return new CAUPluginPropertyValue(*this);
}

const char* CAUPluginPropertyValue::GetPluginName() const
{
    if (Plugin::IAudioPlugin* plugin = GetPluginObject())
        return plugin->GetProductInfo().GetName();
    return m_PluginName.c_str();
}

void CAUPluginPropertyValue::ConnectPreferences(Runtime::INamedObjectsFactory&) {}

void CAUPluginPropertyValue::DisconnectPreferences() {}

const char* CAUPluginPropertyValue::GetTypeId() const
{
    return Runtime::TTypeInfo<CAUPluginPropertyValue>::GetInstance().GetId();
}

std::string CAUPluginPropertyValue::GetStateKey(const AUComponentId& id)
{
    // Three numbers of at most ten digits, two underscores and the terminator take 33 characters,
    // which leaves 31 for the prefix. Type 1, manufacturer 2 and subtype 3 give "plugin1_2_3".
    char key[64];
    std::snprintf(key, sizeof(key), "%s%u_%u_%u", kStateKey, static_cast<unsigned>(id.type),
                  static_cast<unsigned>(id.manufacturer), static_cast<unsigned>(id.subType));
    return key;
}

bool CAUPluginPropertyValue::LoadPlugin(const AUComponentId& id, const char* name)
{
    // The old unit is let go before the name is read, so `name` must not point to text that goes
    // away with that unit.
    SetPlugin(nullptr);
    m_pStateData.reset();
    m_PluginName = name ? name : "";
    m_ComponentId = id;
    Plugin::IAudioPlugin* adapter = CreateAUPlugin(id);
    if (adapter)
        SetPlugin(adapter);
    else
        m_pStateData.reset(new CAUStateData());
    return GetPluginObject() != nullptr;
}

bool CAUPluginPropertyValue::Serialize(Serialization::IWriteDataStream& stream) const
{
    bool written = WriteIOMap(stream);
    // Each write stands before `&& written`, so the entries after a failed one are still attempted
    // and the answer stays false.
    written = stream.WriteString(kTypeKey, kAUValueType) && written;
    written = stream.WriteString(kPluginNameKey, m_PluginName.c_str()) && written;
    written = stream.WriteInt(kAUValueTypeIdKey, static_cast<int>(m_ComponentId.type)) && written;
    written = stream.WriteInt(kAUValueSubTypeIdKey, static_cast<int>(m_ComponentId.subType)) && written;
    written = stream.WriteInt(kAUValueManufacturerIdKey, static_cast<int>(m_ComponentId.manufacturer)) && written;
    written = WriteSavedState(stream, GetStateKey(m_ComponentId).c_str(), m_pStateData.get()) && written;
    return written;
}

bool CAUPluginPropertyValue::DeSerialize(const Serialization::IReadDataStream& stream)
{
    const bool incremental = stream.IsIncremental();
    bool mapChanged = ReadIOMap(stream);
    std::unique_ptr<char[]> text;
    const bool typeFound = stream.ReadString(kTypeKey, text);

    text.reset();
    const bool nameFound = stream.ReadString(kPluginNameKey, text);
    if (nameFound)
        m_PluginName = text ? text.get() : "";
    else if (!incremental)
        m_PluginName.clear();

    // Starting from the current identity lets a snapshot carry only the codes that changed: with
    // just a new subtype present, type and manufacturer stay as they are, and the differing
    // subtype alone causes a load.
    AUComponentId id = m_ComponentId;
    const bool typeIdFound = ReadAUValueCode(stream, kAUValueTypeIdKey, id.type);
    const bool subTypeFound = ReadAUValueCode(stream, kAUValueSubTypeIdKey, id.subType);
    const bool manufacturerFound = ReadAUValueCode(stream, kAUValueManufacturerIdKey, id.manufacturer);
    if (id != m_ComponentId)
    {
        // LoadPlugin assigns m_PluginName, so it gets a copy rather than a pointer into the string
        // being replaced.
        const std::string name = m_PluginName;
        LoadPlugin(id, name.c_str());
        // The map was read before the load, and the initialisation further down is meant for a
        // unit that stayed.
        mapChanged = false;
    }

    bool savedStateFound = false;
    // Must follow the identity, since the key has to name the unit now chosen. The state object is
    // created only when asked for; after a failed load the empty one made there is reused.
    const bool stateRead =
        ReadSavedState(stream, GetStateKey(m_ComponentId).c_str(), [this]() -> Serialization::IDeSerialize& {
            if (!m_pStateData)
                m_pStateData.reset(new CAUStateData());
            return *m_pStateData;
        }, savedStateFound);

    // Without a positive sample rate the changed map is only stored and no initialisation is
    // started.
    if (mapChanged && GetAudioInitInfo().sampleRate > 0.0)
        InitializePlugin(false);
    // A full read needs all of these entries; an incremental one answers true whatever it found.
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
