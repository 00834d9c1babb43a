/*
 * Keeps a VST 2 plug-in as a property value that still holds its path, id and state when the
 * plug-in cannot be loaded. A picked file arrives through LoadPlugin or RelocatePlugin, a saved
 * one through DeSerialize and the path check in LoadSavedPlugin; all end in SetPlugin, which swaps
 * the adapter and either stores a state or hands the stored one over. TakeLoadedPlugin runs before
 * it where the id may change, to drop what belonged to another plug-in. The folder preference is
 * shared by reference count between copies and is the only thing under the lock.
 */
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

// These keys are part of the saved form; with other texts, existing documents would no longer give
// their path and id.
constexpr const char* kVSTValuePathKey = "path";
constexpr const char* kVSTValueIdKey = "pluginID";
constexpr const char* kVSTValueType = "vst";

// The adapter's own unique id; the given id for an adapter of another class.
int VSTValueAdapterId(Plugin::IAudioPlugin* adapter, int id)
{
    // The cast of a null adapter gives null, so the given id comes back in that case too.
    const CVSTPluginAdapter* vst = dynamic_cast<const CVSTPluginAdapter*>(adapter);
    return vst ? vst->GetUniqueID() : id;
}

} // namespace

CVSTPluginPropertyValue::CVSTPluginPropertyValue() : m_UniqueID(0), m_pPathPreference(nullptr) {}

CVSTPluginPropertyValue::CVSTPluginPropertyValue(const CVSTPluginPropertyValue& other)
    : Runtime::IDynamicObject(), Serialization::ISerialize(), Serialization::IDeSerialize(),
      Serialization::ISerializable(), Serialization::ITypeSerializable(), DataModel::Objects::IDynamicPropertyValue(),
      DSP::IAudioInit(), Plugin::IPreferencesConnect(), PluginHost::IPreferencesConnectFace(),
      Plugin::IMetadataConnect(), PluginHost::IMetadataConnectFace(), PluginHost::IAudioPluginPropertyValue(),
      PluginHost::CAudioPluginPropertyValue(other), m_Path(other.m_Path), m_PluginName(other.m_PluginName),
      m_UniqueID(other.m_UniqueID), m_pPathPreference(nullptr)
{
    {
        // The source's lock is the one needed: without it a disconnect on the source could release
        // the holder between reading the pointer and AddRef. The new object is not yet visible to
        // others.
        Core::CAutoLock lock(other.m_Lock);
        m_pPathPreference = other.m_pPathPreference;
        if (m_pPathPreference)
            m_pPathPreference->AddRef();
    }
    // The kept state is copied, not shared, because SetPlugin drops it as soon as one of the two
    // values gets its plug-in.
    if (other.m_pStateData)
        m_pStateData.reset(new CVSTStateData(*other.m_pStateData));
}

CVSTPluginPropertyValue::~CVSTPluginPropertyValue()
{
    DisconnectPreferences();
    m_pStateData.reset();
}

Runtime::IDynamicObject* CVSTPluginPropertyValue::GetObject(const char* id)
{
    // Forwards to the const overload so that the lookup exists once; casting const away is valid
    // because this object was reached as non-const.
    return const_cast<Runtime::IDynamicObject*>(static_cast<const CVSTPluginPropertyValue*>(this)->GetObject(id));
}

const Runtime::IDynamicObject* CVSTPluginPropertyValue::GetObject(const char* id) const
{
    // Ids are compared as text, not by address; an id that does not match is passed on to the base
    // class.
    if (id && std::strcmp(id, Runtime::TTypeInfo<CVSTPluginPropertyValue>::GetInstance().GetId()) == 0)
        return this;
    return CAudioPluginPropertyValue::GetObject(id);
}

DataModel::Objects::IDynamicPropertyValue* CVSTPluginPropertyValue::Clone() const
{
    return new CVSTPluginPropertyValue(*this);
}

const char* CVSTPluginPropertyValue::GetPluginName() const
{
    return GetShownPluginName(m_PluginName, m_Path, m_ShownName);
}

void CVSTPluginPropertyValue::ConnectPreferences(Runtime::INamedObjectsFactory& factory)
{
    Core::CAutoLock lock(m_Lock);
    // The first preference found stays until DisconnectPreferences; connecting again does not
    // replace it.
    if (m_pPathPreference)
        return;
    void* found = factory.CreateNamedObject(kPathPreferenceName, Runtime::TypeTexts::ICaptureStringId);
    if (!found)
        found = factory.CreateNamedObject(kPathPreferenceAltName, Runtime::TypeTexts::ICaptureStringId);
    // The cast from void* is unchecked and relies on the factory returning the type whose id it
    // was asked for. With neither name found the pointer stays null and the default folder is
    // used.
    if (found)
        m_pPathPreference = new PathPreferenceHolder(static_cast<DataModel::Objects::ICaptureString*>(found));
}

void CVSTPluginPropertyValue::DisconnectPreferences()
{
    Core::CAutoLock lock(m_Lock);
    if (m_pPathPreference)
        m_pPathPreference->Release();
    // Clearing the pointer makes a second call do nothing, which the destructor needs after an
    // explicit disconnect.
    m_pPathPreference = nullptr;
}

const char* CVSTPluginPropertyValue::GetTypeId() const
{
    return Runtime::TTypeInfo<CVSTPluginPropertyValue>::GetInstance().GetId();
}

std::string CVSTPluginPropertyValue::GetVSTPluginsFolder() const
{
    std::string folder;
    {
        // The lock is held until the text is copied, so a disconnect cannot release the preference
        // while it is read. A preference with null text gives an empty folder, not the default
        // one.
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

std::string CVSTPluginPropertyValue::GetStateKey() const
{
    char key[32];
    // The id is printed unsigned, so -1 gives 4294967295. Reading must build the same key, or the
    // saved state is not found.
    std::snprintf(key, sizeof(key), "%s%u", kStateKey, static_cast<unsigned>(m_UniqueID));
    return key;
}

// Puts a plug-in into the value.
// 1. Without an adapter the value keeps a state: an empty one when it has none, and the loaded plug-in's own when the
//    id stays the same (so that a failed reload of the same plug-in loses nothing).
// 2. The path and id are taken, the current plug-in is released.
// 3. An adapter gives its own id and name, is initialised when the set-up is known, and reads the kept state, which
//    then goes.
void CVSTPluginPropertyValue::SetPlugin(Plugin::IAudioPlugin* adapter, const char* path, int id)
{
    if (!adapter)
    {
        if (!m_pStateData)
            m_pStateData.reset(new CVSTStateData());
        Plugin::IAudioPlugin* loaded = GetPluginObject();
        // This has to come before the lines below, which overwrite the id compared here and
        // release the plug-in whose state is taken.
        if (loaded && id == m_UniqueID)
        {
            Serialization::CMemDataObject state;
            loaded->Serialize(state);
            m_pStateData->DeSerialize(state);
        }
    }
    m_Path = path ? path : "";
    m_UniqueID = id;
    CAudioPluginPropertyValue::SetPlugin(nullptr);
    if (!adapter)
        return;
    // The id asked for may be replaced: a request for 0 answered by a plug-in with id 1234 stores
    // 1234.
    m_UniqueID = VSTValueAdapterId(adapter, id);
    m_PluginName = adapter->GetProductInfo().GetName();
    CAudioPluginPropertyValue::SetPlugin(adapter);
    if (m_pStateData)
    {
        // The state is read only after the base class has taken the adapter, and is then dropped
        // so that no outdated copy stays beside the live plug-in.
        adapter->DeSerialize(m_pStateData->GetData());
        m_pStateData.reset();
    }
}

bool CVSTPluginPropertyValue::TakeLoadedPlugin(Plugin::IAudioPlugin* adapter, const char* path, int id)
{
    if (adapter)
    {
        // The adapter's own id is compared, not the requested one: a value of id 1234 asked to
        // load id 0 keeps its name and any kept state if the bundle turns out to hold 1234.
        id = VSTValueAdapterId(adapter, id);
        if (id != m_UniqueID)
            m_pStateData.reset();
    }
    // Must run before SetPlugin, which overwrites the id it compares with.
    if (id != m_UniqueID)
        m_PluginName.clear();
    SetPlugin(adapter, path, id);
    return GetPluginObject() != nullptr;
}

bool CVSTPluginPropertyValue::LoadPlugin(const char* path, int uniqueId)
{
    PluginHost::NotePickedPluginPath(path);
    // A failed load still changes the value: the null adapter goes on to SetPlugin, which takes
    // the new path and id. RelocatePlugin, in contrast, leaves the value as it was.
    return TakeLoadedPlugin(LoadVSTPlugin(path, uniqueId), path, uniqueId);
}

bool CVSTPluginPropertyValue::RelocatePlugin(const char* path)
{
    PluginHost::NotePickedPluginPath(path);
    Plugin::IAudioPlugin* adapter = LoadVSTPlugin(path, m_UniqueID);
    if (!adapter)
        return false;
    if (VSTValueAdapterId(adapter, m_UniqueID) != m_UniqueID)
    {
        // The refused adapter was not handed to the value, so it has to be deleted here.
        delete adapter;
        return false;
    }
    SetPlugin(adapter, path, m_UniqueID);
    return true;
}

Plugin::IAudioPlugin* CVSTPluginPropertyValue::LoadSavedPlugin(const std::string& path, int id) const
{
    const std::string folder = GetVSTPluginsFolder();
    // A refused path gives null just like a failed load, so DeSerialize still records the path and
    // id.
    if (!PluginHost::CheckSavedPluginPath(path.c_str(), folder.c_str()))
        return nullptr;
    return LoadVSTPlugin(path.c_str(), id);
}

bool CVSTPluginPropertyValue::Serialize(Serialization::IWriteDataStream& stream) const
{
    const std::string saved = PluginHost::MakeSavedPluginPath(m_Path.c_str(), GetVSTPluginsFolder());
    WriteIOMap(stream);
    stream.WriteString(kTypeKey, kVSTValueType);
    stream.WriteString(kVSTValuePathKey, saved.c_str());
    stream.WriteInt(kVSTValueIdKey, m_UniqueID);
    // The key is built from the same id that was just written, so a reader can find the state from
    // that id.
    WriteSavedState(stream, GetStateKey().c_str(), m_pStateData.get());
    stream.WriteString(kPluginNameKey, GetPluginName());
    return true;
}

bool CVSTPluginPropertyValue::DeSerialize(const Serialization::IReadDataStream& stream)
{
    const bool incremental = stream.IsIncremental();
    bool mapChanged = ReadIOMap(stream);
    std::unique_ptr<char[]> text;
    stream.ReadString(kTypeKey, text);

    // A full read starts from id 0, an incremental one from the current id, so that a change of
    // the path alone keeps the id.
    int id = incremental ? m_UniqueID : 0;
    text.reset();
    const bool pathFound = stream.ReadString(kVSTValuePathKey, text);
    const bool idFound = stream.ReadInt(kVSTValueIdKey, id);
    std::string candidate = m_Path;
    if (pathFound)
        candidate = PluginHost::MakeReadPluginPath(text.get(), GetVSTPluginsFolder(), GetPluginFileExtension());

    // Reading back the same path and id leaves a running plug-in in place; only its state and name
    // are then read.
    if ((pathFound || idFound) && (candidate != m_Path || id != m_UniqueID))
    {
        TakeLoadedPlugin(LoadSavedPlugin(candidate, id), candidate.c_str(), id);
        // The channel map was read before the load, so a plug-in set just now needs no second
        // initialisation for it.
        mapChanged = false;
    }

    bool savedStateFound = false;
    // Must follow the load, which may have changed the id that the key is made from.
    const bool stateRead = ReadSavedState(stream, GetStateKey().c_str(), [this]() -> Serialization::IDeSerialize& {
        if (!m_pStateData)
            m_pStateData.reset(new CVSTStateData());
        return *m_pStateData;
    }, savedStateFound);

    text.reset();
    // The saved name replaces the one taken from the adapter. If it is absent, a full read clears
    // the name and an incremental read keeps it.
    if (stream.ReadString(kPluginNameKey, text))
        m_PluginName = text ? text.get() : "";
    else if (!incremental)
        m_PluginName.clear();

    // A sample rate above 0 means the audio set-up is known; before that there is nothing to
    // initialise with.
    if (mapChanged && GetAudioInitInfo().sampleRate > 0.0)
        InitializePlugin(false);
    // A full read needs the path and a state that was found and read; whether the plug-in loaded
    // does not count. An incremental read may lack any of them and still succeeds.
    return (pathFound && savedStateFound && stateRead) || incremental;
}

} // namespace VSTHost
} // namespace Audio

namespace Runtime {

template <> const char* TTypeInfo<Audio::VSTHost::CVSTPluginPropertyValue>::s_pName = "CVSTPluginPropertyValue";
// GetTypeId, GetObject and the constructor of CVSTHostedPluginKind all use this one text.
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
