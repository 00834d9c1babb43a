#include "Zolva/Audio/PluginHost/VSTHost/PropertyValue/CVSTPluginPropertyValue.h"

#include "Zolva/Audio/PluginHost/PropertyValue/PluginPathText.h"
#include "Zolva/Audio/PluginHost/PropertyValue/PluginsFolderPolicy.h"
#include "Zolva/Audio/PluginHost/VSTHost/Module/CVSTPluginAdapter.h"
#include "Zolva/Audio/PluginHost/VSTHost/Module/VSTPluginLoading.h"
#include "Zolva/Core/Core/CAutoLock.h"
#include "Zolva/Core/Runtime/TStaticFactory.h"
#include "Zolva/Core/Runtime/TypeTexts.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"

#include <cstdio>
#include <cstring>

namespace Zolva {
namespace Audio {
namespace VSTHost {

namespace {

constexpr const char* kVSTValueIdKey = "pluginID";

} // namespace

const char* const CVSTPluginPropertyValue::kValueType = "vst";

CVSTPluginPropertyValue::CVSTPluginPropertyValue() : m_pPathPreference(nullptr) {}

CVSTPluginPropertyValue::CVSTPluginPropertyValue(const CVSTPluginPropertyValue& other)
    : Runtime::IDynamicObject(), Serialization::ISerialize(), Serialization::IDeSerialize(),
      Serialization::ISerializable(), Serialization::ITypeSerializable(), DataModel::Objects::IDynamicPropertyValue(),
      DSP::IAudioInit(), Plugin::IPreferencesConnect(), PluginHost::IPreferencesConnectFace(),
      Plugin::IMetadataConnect(), PluginHost::IMetadataConnectFace(), PluginHost::IAudioPluginPropertyValue(),
      TBundlePluginPropertyValue(other), m_pPathPreference(nullptr)
{
    Core::CAutoLock lock(other.m_Lock);
    m_pPathPreference = other.m_pPathPreference;
    if (m_pPathPreference)
        m_pPathPreference->AddRef();
}

CVSTPluginPropertyValue::~CVSTPluginPropertyValue()
{
    DisconnectPreferences();
    m_pStateData.reset();
}

void CVSTPluginPropertyValue::ConnectPreferences(Runtime::INamedObjectsFactory& factory)
{
    Core::CAutoLock lock(m_Lock);
    if (m_pPathPreference)
        return;
    void* found = factory.CreateNamedObject(kPathPreferenceName, Runtime::TypeTexts::ICaptureStringId);
    if (!found)
        found = factory.CreateNamedObject(kPathPreferenceAltName, Runtime::TypeTexts::ICaptureStringId);
    if (found)
        m_pPathPreference = new PathPreferenceHolder(static_cast<DataModel::Objects::ICaptureString*>(found));
}

void CVSTPluginPropertyValue::DisconnectPreferences()
{
    Core::CAutoLock lock(m_Lock);
    if (m_pPathPreference)
        m_pPathPreference->Release();
    m_pPathPreference = nullptr;
}

std::string CVSTPluginPropertyValue::GetVSTPluginsFolder() const
{
    std::string folder;
    {
        Core::CAutoLock lock(m_Lock);
        const DataModel::Objects::ICaptureString* preference =
            m_pPathPreference ? m_pPathPreference->Get() : nullptr;
        if (preference)
        {
            const char* text = preference->GetValue();
            folder = text ? text : "";
        }
        else
            folder = PluginHost::GetPluginsFolder(GetDefaultPluginsFolder());
    }
    return PluginHost::NormalizePluginsFolder(folder.c_str());
}

Plugin::IAudioPlugin* CVSTPluginPropertyValue::LoadBundle(const char* path, const int& id)
{
    return LoadVSTPlugin(path, id);
}

int CVSTPluginPropertyValue::GetAdapterIdentity(Plugin::IAudioPlugin* adapter, const int& id)
{
    const CVSTPluginAdapter* vst = dynamic_cast<const CVSTPluginAdapter*>(adapter);
    return vst ? vst->GetUniqueID() : id;
}

const char* CVSTPluginPropertyValue::GetBundleExtension() const { return GetPluginFileExtension(); }

void CVSTPluginPropertyValue::WriteIdentity(Serialization::IWriteDataStream& stream) const
{
    stream.WriteInt(kVSTValueIdKey, m_Identity);
}

bool CVSTPluginPropertyValue::ReadIdentity(const Serialization::IReadDataStream& stream, int& id)
{
    return stream.ReadInt(kVSTValueIdKey, id);
}

std::string CVSTPluginPropertyValue::GetStateKey() const
{
    char key[32];
    std::snprintf(key, sizeof(key), "%s%u", kStateKey, static_cast<unsigned>(m_Identity));
    return key;
}

} // namespace VSTHost
} // namespace Audio

namespace Runtime {

template <> const char* TTypeInfo<Audio::VSTHost::CVSTPluginPropertyValue>::s_pName = "CVSTPluginPropertyValue";
template <>
const char* TTypeInfo<Audio::VSTHost::CVSTPluginPropertyValue>::s_pId = "{37B3E375-2258-4189-8507-350088B68F4C}";

// Registered while the library loads, under both interfaces: the data model re-creates a saved value through the
// first, the shell through the second.
template <>
bool TStaticFactory<Audio::VSTHost::CVSTPluginPropertyValue, DataModel::Objects::IDynamicPropertyValue>::registered =
    TStaticFactory<Audio::VSTHost::CVSTPluginPropertyValue, DataModel::Objects::IDynamicPropertyValue>::Register();
template <>
bool TStaticFactory<Audio::VSTHost::CVSTPluginPropertyValue, Audio::PluginHost::IAudioPluginPropertyValue>::registered =
    TStaticFactory<Audio::VSTHost::CVSTPluginPropertyValue, Audio::PluginHost::IAudioPluginPropertyValue>::Register();

} // namespace Runtime
} // namespace Zolva
