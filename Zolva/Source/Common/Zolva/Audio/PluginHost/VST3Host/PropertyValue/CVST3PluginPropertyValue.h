#pragma once

#include <memory>
#include <string>

#include "VST3/FUID.h"
#include "Zolva/Audio/PluginHost/PropertyValue/CAudioPluginPropertyValue.h"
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
// "savedState", the state under "plugin<32 digits>", "pluginName". A path read from saved data is loaded only inside
// the plug-ins folder or when the user picked the file (PluginsFolderPolicy.h); otherwise the value stays Missing,
// no code of the bundle runs and one error goes to the hosting log. LoadPlugin and RelocatePlugin are the load
// dialogs' (the user's pick) and load what they are given.
//
// The folder is always the default VST 3 folder; no preferences. No lock: loading, reading and writing run on the
// thread that changes or saves the property (not the audio thread).
class CVST3PluginPropertyValue : public PluginHost::CAudioPluginPropertyValue
{
public:
    CVST3PluginPropertyValue();
    // Shares the plug-in, copies identity, name and kept state.
    CVST3PluginPropertyValue(const CVST3PluginPropertyValue& other);
    ~CVST3PluginPropertyValue() override;

    Runtime::IDynamicObject* GetObject(const char* id) override;
    const Runtime::IDynamicObject* GetObject(const char* id) const override;
    DataModel::Objects::IDynamicPropertyValue* Clone() const override;
    // The loaded plug-in's product name, else the remembered name, else the bundle's file name without extension.
    const char* GetPluginName() const override;
    // Nothing: the VST 3 folder is fixed.
    void ConnectPreferences(Runtime::INamedObjectsFactory& factory) override;
    void DisconnectPreferences() override;
    const char* GetTypeId() const override;
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    // Loads the class of the bundle; another class than the current one drops the kept state and the name. True
    // when a plug-in is loaded afterwards.
    bool LoadPlugin(const char* path, const ::VST3::FUID& classId);
    // Loads the current class from another bundle; true when it loaded.
    bool RelocatePlugin(const char* path);
    // The plug-ins folder, normalised.
    std::string GetVST3PluginsFolder() const;

    const std::string& GetPath() const { return m_Path; }
    // The name remembered for the plug-in (what "pluginName" last gave, or the last loaded plug-in's name).
    const std::string& GetRememberedName() const { return m_PluginName; }
    const ::VST3::FUID& GetClassId() const { return m_ClassId; }
    bool HasStateData() const { return m_pStateData != nullptr; }

    // The class id as saved: 32 upper-case hexadecimal digits, the bytes in memory order.
    static std::string ClassIdToText(const ::VST3::FUID& classId);
    // The class id of such a text; false (id untouched) unless it is exactly 32 hexadecimal digits.
    static bool ClassIdFromText(const char* text, ::VST3::FUID& classId);

private:
    CVST3PluginPropertyValue& operator=(const CVST3PluginPropertyValue&) = delete;

    // As the VST 2 kind's, comparing class ids; the class id given is stored as it is.
    void SetPlugin(Plugin::IAudioPlugin* adapter, const char* path, const ::VST3::FUID& classId);
    bool TakeLoadedPlugin(Plugin::IAudioPlugin* adapter, const char* path, const ::VST3::FUID& classId);
    Plugin::IAudioPlugin* LoadSavedPlugin(const std::string& path, const ::VST3::FUID& classId) const;
    std::string GetStateKey() const;

    std::string m_Path;
    std::string m_PluginName;
    ::VST3::FUID m_ClassId;
    std::unique_ptr<CVST3StateData> m_pStateData;
    mutable std::string m_ShownName;
};

} // namespace VST3Host
} // namespace Audio

namespace Runtime {

// "CVST3PluginPropertyValue", "{F3E2022D-A285-4F68-9D9A-9BD01C3C1479}": part of saved data, never change.
template <> const char* TTypeInfo<Audio::VST3Host::CVST3PluginPropertyValue>::s_pName;
template <> const char* TTypeInfo<Audio::VST3Host::CVST3PluginPropertyValue>::s_pId;

} // namespace Runtime
} // namespace Zolva
