#pragma once

#include <string>

#include "VST3/FUID.h"
#include "Zolva/Audio/PluginHost/PropertyValue/TBundlePluginPropertyValue.h"
#include "Zolva/Audio/PluginHost/VST3Host/Module/CVST3StateData.h"

namespace Zolva {
namespace Audio {
namespace VST3Host {

// A hosted VST 3 plug-in as the value of a custom property: the bundle path and class id that name it, the name
// remembered for it, and its saved state kept while it cannot be loaded (states Empty, Loaded and Missing as for the
// VST 2 kind).
//
// Saved form, in order: "ioMap", "type" ("vst3"), "path" (relative to the plug-ins folder when inside it, without
// extension), "pluginID" (the 16 bytes of the class id in memory order as 32 upper-case hexadecimal digits),
// "savedState", the state under "plugin<32 digits>", "pluginName" (the bundle kinds' form,
// TBundlePluginPropertyValue); reading counts "pluginID" in its result.
//
// The folder is always the default VST 3 folder; no preferences. No lock: loading, reading and writing run on the
// thread that changes or saves the property (not the audio thread).
class CVST3PluginPropertyValue
    : public PluginHost::TBundlePluginPropertyValue<CVST3PluginPropertyValue, CVST3StateData, ::VST3::FUID>
{
public:
    CVST3PluginPropertyValue();
    // Shares the plug-in, copies identity, name and kept state.
    CVST3PluginPropertyValue(const CVST3PluginPropertyValue& other);
    ~CVST3PluginPropertyValue() override;

    // Nothing: the VST 3 folder is fixed.
    void ConnectPreferences(Runtime::INamedObjectsFactory& factory) override;
    void DisconnectPreferences() override;

    // Loads the class of the bundle; another class than the current one drops the kept state and the name. True
    // when a plug-in is loaded afterwards.
    bool LoadPlugin(const char* path, const ::VST3::FUID& classId) { return LoadBundlePlugin(path, classId); }
    // Loads the current class from another bundle; true when it loaded.
    bool RelocatePlugin(const char* path) { return RelocateBundlePlugin(path); }
    // The plug-ins folder, normalised.
    std::string GetVST3PluginsFolder() const;

    const ::VST3::FUID& GetClassId() const { return m_Identity; }

    // The class id as saved: 32 upper-case hexadecimal digits, the bytes in memory order.
    static std::string ClassIdToText(const ::VST3::FUID& classId);
    // The class id of such a text; false (id untouched) unless it is exactly 32 hexadecimal digits.
    static bool ClassIdFromText(const char* text, ::VST3::FUID& classId);

    // The bundle kinds' hooks (TBundlePluginPropertyValue).
    static const char* const kValueType;
    static const bool kIdentityCountsInResult = true;
    static Plugin::IAudioPlugin* LoadBundle(const char* path, const ::VST3::FUID& classId);
    // The class id asked for: a loaded class is the one asked for.
    static ::VST3::FUID GetAdapterIdentity(Plugin::IAudioPlugin* adapter, const ::VST3::FUID& classId);
    std::string GetBundlesFolder() const { return GetVST3PluginsFolder(); }
    const char* GetBundleExtension() const;
    // "pluginID" as text (ClassIdToText).
    void WriteIdentity(Serialization::IWriteDataStream& stream) const;
    // Found when "pluginID" is there, whether or not its text is a class id.
    static bool ReadIdentity(const Serialization::IReadDataStream& stream, ::VST3::FUID& classId);
    // "plugin" and the class id as text.
    std::string GetStateKey() const;

private:
    CVST3PluginPropertyValue& operator=(const CVST3PluginPropertyValue&) = delete;
};

} // namespace VST3Host
} // namespace Audio

namespace Runtime {

// "CVST3PluginPropertyValue", "{F3E2022D-A285-4F68-9D9A-9BD01C3C1479}": part of saved data, never change.
template <> const char* TTypeInfo<Audio::VST3Host::CVST3PluginPropertyValue>::s_pName;
template <> const char* TTypeInfo<Audio::VST3Host::CVST3PluginPropertyValue>::s_pId;

} // namespace Runtime
} // namespace Zolva
