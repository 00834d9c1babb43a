#include "Zolva/Audio/PluginHost/VST3Host/PropertyValue/CVST3PluginPropertyValue.h"

#include "Zolva/Audio/PluginHost/PropertyValue/PluginPathText.h"
#include "Zolva/Audio/PluginHost/PropertyValue/PluginsFolderPolicy.h"
#include "Zolva/Audio/PluginHost/VST3Host/Module/VST3PluginLoading.h"
#include "Zolva/Core/Runtime/TStaticFactory.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"

#include <cstring>

namespace Zolva {
namespace Audio {
namespace VST3Host {

namespace {

constexpr const char* kVST3ValuePathKey = "path";
constexpr const char* kVST3ValueIdKey = "pluginID";
constexpr const char* kVST3ValueType = "vst3";

int VST3ValueHexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

} // namespace

CVST3PluginPropertyValue::CVST3PluginPropertyValue() {}

CVST3PluginPropertyValue::CVST3PluginPropertyValue(const CVST3PluginPropertyValue& other)
    : Runtime::IDynamicObject(), Serialization::ISerialize(), Serialization::IDeSerialize(),
      Serialization::ISerializable(), Serialization::ITypeSerializable(), DataModel::Objects::IDynamicPropertyValue(),
      DSP::IAudioInit(), Plugin::IPreferencesConnect(), PluginHost::IPreferencesConnectFace(),
      Plugin::IMetadataConnect(), PluginHost::IMetadataConnectFace(), PluginHost::IAudioPluginPropertyValue(),
      PluginHost::CAudioPluginPropertyValue(other), m_Path(other.m_Path), m_PluginName(other.m_PluginName),
      m_ClassId(other.m_ClassId)
{
    if (other.m_pStateData)
        m_pStateData.reset(new CVST3StateData(*other.m_pStateData));
}

CVST3PluginPropertyValue::~CVST3PluginPropertyValue() {}

Runtime::IDynamicObject* CVST3PluginPropertyValue::GetObject(const char* id)
{
    return const_cast<Runtime::IDynamicObject*>(static_cast<const CVST3PluginPropertyValue*>(this)->GetObject(id));
}

const Runtime::IDynamicObject* CVST3PluginPropertyValue::GetObject(const char* id) const
{
    if (id && std::strcmp(id, Runtime::TTypeInfo<CVST3PluginPropertyValue>::GetInstance().GetId()) == 0)
        return this;
    return CAudioPluginPropertyValue::GetObject(id);
}

DataModel::Objects::IDynamicPropertyValue* CVST3PluginPropertyValue::Clone() const
{
    return new CVST3PluginPropertyValue(*this);
}

const char* CVST3PluginPropertyValue::GetPluginName() const
{
    return GetShownPluginName(m_PluginName, m_Path, m_ShownName);
}

void CVST3PluginPropertyValue::ConnectPreferences(Runtime::INamedObjectsFactory&) {}

void CVST3PluginPropertyValue::DisconnectPreferences() {}

const char* CVST3PluginPropertyValue::GetTypeId() const
{
    return Runtime::TTypeInfo<CVST3PluginPropertyValue>::GetInstance().GetId();
}

std::string CVST3PluginPropertyValue::GetVST3PluginsFolder() const
{
    return PluginHost::NormalizePluginsFolder(PluginHost::GetPluginsFolder(GetDefaultPluginsFolder()).c_str());
}

std::string CVST3PluginPropertyValue::ClassIdToText(const ::VST3::FUID& classId)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    const ::VST3::TUID& bytes = classId.toTUID();
    for (int i = 0; i < 16; ++i)
    {
        const unsigned char byte = static_cast<unsigned char>(bytes[i]);
        text += digits[byte >> 4];
        text += digits[byte & 0x0F];
    }
    return text;
}

bool CVST3PluginPropertyValue::ClassIdFromText(const char* text, ::VST3::FUID& classId)
{
    if (!text || std::strlen(text) != 32)
        return false;
    ::VST3::TUID bytes;
    for (int i = 0; i < 16; ++i)
    {
        const int high = VST3ValueHexDigit(text[2 * i]);
        const int low = VST3ValueHexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return false;
        bytes[i] = static_cast<char>((high << 4) | low);
    }
    classId = ::VST3::FUID(bytes);
    return true;
}

std::string CVST3PluginPropertyValue::GetStateKey() const
{
    return std::string(kStateKey) + ClassIdToText(m_ClassId);
}

void CVST3PluginPropertyValue::SetPlugin(Plugin::IAudioPlugin* adapter, const char* path,
                                         const ::VST3::FUID& classId)
{
    if (!adapter)
    {
        if (!m_pStateData)
            m_pStateData.reset(new CVST3StateData());
        Plugin::IAudioPlugin* loaded = GetPluginObject();
        if (loaded && classId == m_ClassId)
        {
            Serialization::CMemDataObject state;
            loaded->Serialize(state);
            m_pStateData->DeSerialize(state);
        }
    }
    m_Path = path ? path : "";
    m_ClassId = classId;
    CAudioPluginPropertyValue::SetPlugin(nullptr);
    if (!adapter)
        return;
    m_PluginName = adapter->GetProductInfo().GetName();
    CAudioPluginPropertyValue::SetPlugin(adapter);
    if (m_pStateData)
    {
        adapter->DeSerialize(m_pStateData->GetData());
        m_pStateData.reset();
    }
}

bool CVST3PluginPropertyValue::TakeLoadedPlugin(Plugin::IAudioPlugin* adapter, const char* path,
                                                const ::VST3::FUID& classId)
{
    if (classId != m_ClassId)
    {
        if (adapter)
            m_pStateData.reset();
        m_PluginName.clear();
    }
    SetPlugin(adapter, path, classId);
    return GetPluginObject() != nullptr;
}

bool CVST3PluginPropertyValue::LoadPlugin(const char* path, const ::VST3::FUID& classId)
{
    PluginHost::NotePickedPluginPath(path);
    return TakeLoadedPlugin(LoadVST3Plugin(path, classId), path, classId);
}

bool CVST3PluginPropertyValue::RelocatePlugin(const char* path)
{
    PluginHost::NotePickedPluginPath(path);
    Plugin::IAudioPlugin* adapter = LoadVST3Plugin(path, m_ClassId);
    if (!adapter)
        return false;
    const ::VST3::FUID classId = m_ClassId;
    SetPlugin(adapter, path, classId);
    return true;
}

Plugin::IAudioPlugin* CVST3PluginPropertyValue::LoadSavedPlugin(const std::string& path,
                                                                const ::VST3::FUID& classId) const
{
    const std::string folder = GetVST3PluginsFolder();
    if (!PluginHost::CheckSavedPluginPath(path.c_str(), folder.c_str()))
        return nullptr;
    return LoadVST3Plugin(path.c_str(), classId);
}

bool CVST3PluginPropertyValue::Serialize(Serialization::IWriteDataStream& stream) const
{
    const std::string saved = PluginHost::MakeSavedPluginPath(m_Path.c_str(), GetVST3PluginsFolder());
    WriteIOMap(stream);
    stream.WriteString(kTypeKey, kVST3ValueType);
    stream.WriteString(kVST3ValuePathKey, saved.c_str());
    stream.WriteString(kVST3ValueIdKey, ClassIdToText(m_ClassId).c_str());
    WriteSavedState(stream, GetStateKey().c_str(), m_pStateData.get());
    stream.WriteString(kPluginNameKey, GetPluginName());
    return true;
}

bool CVST3PluginPropertyValue::DeSerialize(const Serialization::IReadDataStream& stream)
{
    const bool incremental = stream.IsIncremental();
    bool mapChanged = ReadIOMap(stream);
    std::unique_ptr<char[]> text;
    stream.ReadString(kTypeKey, text);

    ::VST3::FUID classId = incremental ? m_ClassId : ::VST3::FUID();
    text.reset();
    const bool pathFound = stream.ReadString(kVST3ValuePathKey, text);
    std::string candidate = m_Path;
    if (pathFound)
        candidate = PluginHost::MakeReadPluginPath(text.get(), GetVST3PluginsFolder(), GetPluginFileExtension());
    text.reset();
    const bool idFound = stream.ReadString(kVST3ValueIdKey, text);
    if (idFound)
        ClassIdFromText(text.get(), classId);

    if ((pathFound || idFound) && (candidate != m_Path || classId != m_ClassId))
    {
        TakeLoadedPlugin(LoadSavedPlugin(candidate, classId), candidate.c_str(), classId);
        mapChanged = false;
    }

    bool savedStateFound = false;
    const bool stateRead = ReadSavedState(stream, GetStateKey().c_str(), [this]() -> Serialization::IDeSerialize& {
        if (!m_pStateData)
            m_pStateData.reset(new CVST3StateData());
        return *m_pStateData;
    }, savedStateFound);

    text.reset();
    if (stream.ReadString(kPluginNameKey, text))
        m_PluginName = text ? text.get() : "";
    else if (!incremental)
        m_PluginName.clear();

    if (mapChanged && GetAudioInitInfo().sampleRate > 0.0)
        InitializePlugin(false);
    return (pathFound && idFound && savedStateFound && stateRead) || incremental;
}

} // namespace VST3Host
} // namespace Audio

namespace Runtime {

template <> const char* TTypeInfo<Audio::VST3Host::CVST3PluginPropertyValue>::s_pName = "CVST3PluginPropertyValue";
template <>
const char* TTypeInfo<Audio::VST3Host::CVST3PluginPropertyValue>::s_pId = "{F3E2022D-A285-4F68-9D9A-9BD01C3C1479}";

// Registered while the library loads, under both interfaces (the data model's and the shell's).
template <>
bool TStaticFactory<Audio::VST3Host::CVST3PluginPropertyValue, DataModel::Objects::IDynamicPropertyValue>::registered =
    TStaticFactory<Audio::VST3Host::CVST3PluginPropertyValue, DataModel::Objects::IDynamicPropertyValue>::Register();
template <>
bool TStaticFactory<Audio::VST3Host::CVST3PluginPropertyValue,
                    Audio::PluginHost::IAudioPluginPropertyValue>::registered =
    TStaticFactory<Audio::VST3Host::CVST3PluginPropertyValue, Audio::PluginHost::IAudioPluginPropertyValue>::Register();

} // namespace Runtime
} // namespace Zolva
