/*
 * Supplies the VST 3 specific steps that the shared bundle template needs: loading a class, naming
 * the folder and extension, and saving and reading the class id. The id's hexadecimal text is the
 * common form, used for the saved identity, for the key of the saved state and by the dialogs'
 * entries. Static initialisers at the end register the type with the factories.
 */
#include "Zolva/Audio/PluginHost/VST3Host/PropertyValue/CVST3PluginPropertyValue.h"

#include "Zolva/Audio/PluginHost/PropertyValue/PluginPathText.h"
#include "Zolva/Audio/PluginHost/PropertyValue/PluginsFolderPolicy.h"
#include "Zolva/Audio/PluginHost/VST3Host/Module/VST3PluginLoading.h"
#include "Zolva/Core/Runtime/TStaticFactory.h"
#include "Zolva/Core/Serialization/Encoding/HexText.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"

#include <cstring>
#include <memory>

namespace Zolva {
namespace Audio {
namespace VST3Host {

namespace {

// Shared by writing and reading; with another key, existing saved data would no longer yield its
// class id.
constexpr const char* kVST3ValueIdKey = "pluginID";

} // namespace

const char* const CVST3PluginPropertyValue::kValueType = "vst3";

CVST3PluginPropertyValue::CVST3PluginPropertyValue() {}

// The bases named before the template are virtual ones, which the most derived class must
// construct itself. They are default constructed; what is copied goes through the template's copy
// constructor.
CVST3PluginPropertyValue::CVST3PluginPropertyValue(const CVST3PluginPropertyValue& other)
    : Runtime::IDynamicObject(), Serialization::ISerialize(), Serialization::IDeSerialize(),
      Serialization::ISerializable(), Serialization::ITypeSerializable(), DataModel::Objects::IDynamicPropertyValue(),
      DSP::IAudioInit(), Plugin::IPreferencesConnect(), PluginHost::IPreferencesConnectFace(),
      Plugin::IMetadataConnect(), PluginHost::IMetadataConnectFace(), PluginHost::IAudioPluginPropertyValue(),
      TBundlePluginPropertyValue(other)
{
}

CVST3PluginPropertyValue::~CVST3PluginPropertyValue() {}

void CVST3PluginPropertyValue::ConnectPreferences(Runtime::INamedObjectsFactory&) {}

void CVST3PluginPropertyValue::DisconnectPreferences() {}

std::string CVST3PluginPropertyValue::GetVST3PluginsFolder() const
{
    return PluginHost::NormalizePluginsFolder(PluginHost::GetPluginsFolder(GetDefaultPluginsFolder()).c_str());
}

std::string CVST3PluginPropertyValue::ClassIdToText(const ::VST3::FUID& classId)
{
    // The encoder hands over an array that is released here, after the returned string has copied
    // it.
    std::unique_ptr<char[]> text(Serialization::EncodeHex(classId.toTUID(), sizeof(::VST3::TUID)));
    return text.get();
}

bool CVST3PluginPropertyValue::ClassIdFromText(const char* text, ::VST3::FUID& classId)
{
    // Two digits for each of the 16 bytes, so 32. The length is checked before decoding, so the
    // text can't overrun the local buffer.
    const unsigned digits = 2 * sizeof(::VST3::TUID);
    if (!text || std::strlen(text) != digits)
        return false;
    ::VST3::TUID bytes;
    // Decoding goes to a local buffer, so a bad digit leaves the caller's id as it was.
    if (Serialization::DecodeHex(bytes, text, digits) != sizeof(bytes))
        return false;
    classId = ::VST3::FUID(bytes);
    return true;
}

Plugin::IAudioPlugin* CVST3PluginPropertyValue::LoadBundle(const char* path, const ::VST3::FUID& classId)
{
    return LoadVST3Plugin(path, classId);
}

::VST3::FUID CVST3PluginPropertyValue::GetAdapterIdentity(Plugin::IAudioPlugin*, const ::VST3::FUID& classId)
{
    return classId;
}

const char* CVST3PluginPropertyValue::GetBundleExtension() const { return GetPluginFileExtension(); }

void CVST3PluginPropertyValue::WriteIdentity(Serialization::IWriteDataStream& stream) const
{
    stream.WriteString(kVST3ValueIdKey, ClassIdToText(m_Identity).c_str());
}

// The result tells whether the key was there, not whether its text was valid. With malformed text
// the caller's class id stays unchanged, so it should hold a sensible value beforehand.
bool CVST3PluginPropertyValue::ReadIdentity(const Serialization::IReadDataStream& stream, ::VST3::FUID& classId)
{
    std::unique_ptr<char[]> text;
    const bool found = stream.ReadString(kVST3ValueIdKey, text);
    if (found)
        ClassIdFromText(text.get(), classId);
    return found;
}

// The key follows the current identity, so a state saved for one class is not taken for that of
// another.
std::string CVST3PluginPropertyValue::GetStateKey() const
{
    return std::string(kStateKey) + ClassIdToText(m_Identity);
}

} // namespace VST3Host
} // namespace Audio

namespace Runtime {

// Name and id are set from literals and so are ready before the registrations below run.
template <> const char* TTypeInfo<Audio::VST3Host::CVST3PluginPropertyValue>::s_pName = "CVST3PluginPropertyValue";
template <>
const char* TTypeInfo<Audio::VST3Host::CVST3PluginPropertyValue>::s_pId = "{F3E2022D-A285-4F68-9D9A-9BD01C3C1479}";

// Registered while the library loads, under both interfaces (the data model's and the shell's).
template <>
bool TStaticFactory<Audio::VST3Host::CVST3PluginPropertyValue, DataModel::Objects::IDynamicPropertyValue>::registered =
    TStaticFactory<Audio::VST3Host::CVST3PluginPropertyValue, DataModel::Objects::IDynamicPropertyValue>::Register();
// As an explicit specialisation with an initialiser this is an ordinary definition, so Register
// runs although nothing reads the flag. The second registration lets the factory of the shell's
// interface create the type too.
template <>
bool TStaticFactory<Audio::VST3Host::CVST3PluginPropertyValue,
                    Audio::PluginHost::IAudioPluginPropertyValue>::registered =
    TStaticFactory<Audio::VST3Host::CVST3PluginPropertyValue, Audio::PluginHost::IAudioPluginPropertyValue>::Register();

} // namespace Runtime
} // namespace Zolva
