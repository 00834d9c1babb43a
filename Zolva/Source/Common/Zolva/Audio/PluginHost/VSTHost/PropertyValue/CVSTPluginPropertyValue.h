#pragma once

#include <string>

#include "Zolva/Audio/PluginHost/PropertyValue/TBundlePluginPropertyValue.h"
#include "Zolva/Audio/PluginHost/VSTHost/Module/CVSTStateData.h"
#include "Zolva/Core/System/CCriticalSection.h"
#include "Zolva/DataModel/Objects/CaptureObjects/ICaptureString.h"

namespace Zolva {
namespace Audio {
namespace VSTHost {

// A hosted VST 2 plug-in as the value of a custom property: the bundle path and unique id that name it, the name
// remembered for it, and its saved state kept while it cannot be loaded. Three states: Empty (nothing named),
// Loaded (a plug-in in the value, no kept state), Missing (a plug-in named that could not be loaded; its last state
// is kept and saved again unchanged, so a document opened where the plug-in is absent loses nothing).
//
// Saved form, in order: "ioMap", "type" ("vst"), "path" (relative to the plug-ins folder when inside it, without
// extension), "pluginID", "savedState", the state under "plugin<unsigned id>", "pluginName" (the bundle kinds'
// form, TBundlePluginPropertyValue). A bundle that gives another unique id than the one asked for is taken with its
// own id, except by RelocatePlugin, which refuses it.
//
// The plug-ins folder is the preference "vst_plugins_path" (or "vst_plugins_path_x86") taken at
// ConnectPreferences, else the default folder. The lock guards the preference only. Loading, reading and writing
// run on the thread that changes or saves the property (not the audio thread).
class CVSTPluginPropertyValue
    : public PluginHost::TBundlePluginPropertyValue<CVSTPluginPropertyValue, CVSTStateData, int>
{
public:
    typedef Zolva::Core::MTRefCountItem<DataModel::Objects::ICaptureString*,
                                        Zolva::Core::OwnedPtr<DataModel::Objects::ICaptureString>>
        PathPreferenceHolder;

    static constexpr const char* kPathPreferenceName = "vst_plugins_path";
    static constexpr const char* kPathPreferenceAltName = "vst_plugins_path_x86";

    CVSTPluginPropertyValue();
    // Shares the plug-in and the folder preference, copies identity, name and kept state.
    CVSTPluginPropertyValue(const CVSTPluginPropertyValue& other);
    ~CVSTPluginPropertyValue() override;

    void ConnectPreferences(Runtime::INamedObjectsFactory& factory) override;
    void DisconnectPreferences() override;

    // Loads the plug-in of the bundle (id: the plug-in chosen inside a shell bundle, or 0); a plug-in of another id
    // than the current one drops the kept state and the name. True when a plug-in is loaded afterwards.
    bool LoadPlugin(const char* path, int uniqueId) { return LoadBundlePlugin(path, uniqueId); }
    // Loads the plug-in of the current id from another bundle; a bundle that gives another id is refused (false).
    bool RelocatePlugin(const char* path) { return RelocateBundlePlugin(path); }
    // The plug-ins folder, normalised.
    std::string GetVSTPluginsFolder() const;

    int GetUniqueID() const { return m_Identity; }

    // The bundle kinds' hooks (TBundlePluginPropertyValue).
    static const char* const kValueType;
    static const bool kIdentityCountsInResult = false;
    static Plugin::IAudioPlugin* LoadBundle(const char* path, const int& id);
    // The adapter's own unique id; the given id for an adapter of another class.
    static int GetAdapterIdentity(Plugin::IAudioPlugin* adapter, const int& id);
    std::string GetBundlesFolder() const { return GetVSTPluginsFolder(); }
    const char* GetBundleExtension() const;
    // "pluginID" as an integer.
    void WriteIdentity(Serialization::IWriteDataStream& stream) const;
    static bool ReadIdentity(const Serialization::IReadDataStream& stream, int& id);
    // "plugin" and the id in unsigned decimal.
    std::string GetStateKey() const;

private:
    CVSTPluginPropertyValue& operator=(const CVSTPluginPropertyValue&) = delete;

    PathPreferenceHolder* m_pPathPreference;
    mutable System::CCriticalSection m_Lock;
};

} // namespace VSTHost
} // namespace Audio

namespace Runtime {

// "CVSTPluginPropertyValue", "{37B3E375-2258-4189-8507-350088B68F4C}": part of saved data, never change.
template <> const char* TTypeInfo<Audio::VSTHost::CVSTPluginPropertyValue>::s_pName;
template <> const char* TTypeInfo<Audio::VSTHost::CVSTPluginPropertyValue>::s_pId;

} // namespace Runtime
} // namespace Zolva
