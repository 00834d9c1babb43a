#pragma once

#include <memory>
#include <string>

#include "Zolva/Audio/PluginHost/PropertyValue/CAudioPluginPropertyValue.h"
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
// extension), "pluginID", "savedState", the state under "plugin<unsigned id>", "pluginName". A path read from saved
// data is loaded only inside the plug-ins folder or when the user picked the file (PluginsFolderPolicy.h);
// otherwise the value stays Missing, no code of the bundle runs and one error goes to the hosting log. LoadPlugin and
// RelocatePlugin are the load dialogs' (the user's pick) and load what they are given.
//
// The plug-ins folder is the preference "vst_plugins_path" (or "vst_plugins_path_x86") taken at
// ConnectPreferences, else the default folder. The lock guards the preference only. Loading, reading and writing
// run on the thread that changes or saves the property (not the audio thread).
class CVSTPluginPropertyValue : public PluginHost::CAudioPluginPropertyValue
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

    Runtime::IDynamicObject* GetObject(const char* id) override;
    const Runtime::IDynamicObject* GetObject(const char* id) const override;
    DataModel::Objects::IDynamicPropertyValue* Clone() const override;
    // The loaded plug-in's product name, else the remembered name, else the bundle's file name without extension.
    const char* GetPluginName() const override;
    void ConnectPreferences(Runtime::INamedObjectsFactory& factory) override;
    void DisconnectPreferences() override;
    const char* GetTypeId() const override;
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    // Loads the plug-in of the bundle (id: the plug-in chosen inside a shell bundle, or 0); a plug-in of another id
    // than the current one drops the kept state and the name. True when a plug-in is loaded afterwards.
    bool LoadPlugin(const char* path, int uniqueId);
    // Loads the plug-in of the current id from another bundle; a bundle that gives another id is refused (false).
    bool RelocatePlugin(const char* path);
    // The plug-ins folder, normalised.
    std::string GetVSTPluginsFolder() const;

    const std::string& GetPath() const { return m_Path; }
    // The name remembered for the plug-in (what "pluginName" last gave, or the last loaded plug-in's name).
    const std::string& GetRememberedName() const { return m_PluginName; }
    int GetUniqueID() const { return m_UniqueID; }
    // Whether a state is kept for a plug-in that is not loaded (the Missing state).
    bool HasStateData() const { return m_pStateData != nullptr; }

private:
    CVSTPluginPropertyValue& operator=(const CVSTPluginPropertyValue&) = delete;

    // Puts the adapter (owned from now on; null for none) in as the plug-in of the path and id; see the .cpp.
    void SetPlugin(Plugin::IAudioPlugin* adapter, const char* path, int id);
    // The state object's key: "plugin" and the id in unsigned decimal.
    std::string GetStateKey() const;
    // LoadVSTPlugin for a path named by saved data: refused (null, reported) outside the plug-ins folder.
    Plugin::IAudioPlugin* LoadSavedPlugin(const std::string& path, int id) const;
    // LoadPlugin's steps after the loader answered.
    bool TakeLoadedPlugin(Plugin::IAudioPlugin* adapter, const char* path, int id);

    std::string m_Path;
    std::string m_PluginName;
    int m_UniqueID;
    PathPreferenceHolder* m_pPathPreference;
    mutable System::CCriticalSection m_Lock;
    std::unique_ptr<CVSTStateData> m_pStateData;
    // GetPluginName's text when it is made from the path.
    mutable std::string m_ShownName;
};

} // namespace VSTHost
} // namespace Audio

namespace Runtime {

// "CVSTPluginPropertyValue", "{37B3E375-2258-4189-8507-350088B68F4C}": part of saved data, never change.
template <> const char* TTypeInfo<Audio::VSTHost::CVSTPluginPropertyValue>::s_pName;
template <> const char* TTypeInfo<Audio::VSTHost::CVSTPluginPropertyValue>::s_pId;

} // namespace Runtime
} // namespace Zolva
