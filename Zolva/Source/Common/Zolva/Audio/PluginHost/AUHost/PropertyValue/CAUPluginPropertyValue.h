#pragma once

#include <string>

#include "Zolva/Audio/PluginHost/AUHost/Module/AUComponentId.h"
#include "Zolva/Audio/PluginHost/AUHost/Module/CAUStateData.h"
#include "Zolva/Audio/PluginHost/PropertyValue/THostedPluginPropertyValue.h"

namespace Zolva {
namespace Audio {
namespace AUHost {

// A hosted Audio Unit as the value of a custom property: the component identity (type, subtype, manufacturer) that
// names it, its name, and its saved state kept while it cannot be opened (states Empty, Loaded and Missing as for
// the VST kinds, except that a failed load keeps no state of the unit loaded before). Units are opened by identity
// through the registered components only; no file is named.
//
// Saved form, in order: "ioMap", "type" ("au"), "pluginName", "pluginID.type", "pluginID.subType",
// "pluginID.manufacturer", "savedState", the state under "plugin<type>_<manufacturer>_<subtype>" (unsigned
// decimal; note the order). An undo snapshot without "pluginName" keeps the name; a read that changes the I/O map
// without opening another unit re-initialises the unit, as the VST kinds do.
//
// No lock: loading, reading and writing run on the thread that changes or saves the property (not the audio thread).
class CAUPluginPropertyValue
    : public PluginHost::THostedPluginPropertyValue<CAUPluginPropertyValue, CAUStateData>
{
public:
    CAUPluginPropertyValue();
    // Shares the plug-in, copies identity, name and kept state.
    CAUPluginPropertyValue(const CAUPluginPropertyValue& other);
    ~CAUPluginPropertyValue() override;

    // The loaded unit's product name, else the remembered name (empty too).
    const char* GetPluginName() const override;
    // Nothing: units have no folder.
    void ConnectPreferences(Runtime::INamedObjectsFactory& factory) override;
    void DisconnectPreferences() override;
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    // Releases the current unit and its state, takes identity and name, and opens the unit; without it the value
    // keeps an empty state (Missing). True when a unit is loaded afterwards.
    bool LoadPlugin(const AUComponentId& id, const char* name);

    const AUComponentId& GetComponentId() const { return m_ComponentId; }
    // "plugin" + type + "_" + manufacturer + "_" + subtype, each in unsigned decimal.
    static std::string GetStateKey(const AUComponentId& id);

private:
    CAUPluginPropertyValue& operator=(const CAUPluginPropertyValue&) = delete;

    AUComponentId m_ComponentId;
};

} // namespace AUHost
} // namespace Audio

namespace Runtime {

// "CAUPluginPropertyValue", "{79935EFF-4C1D-46F0-8D57-A07A821A3345}": part of saved data, never change.
template <> const char* TTypeInfo<Audio::AUHost::CAUPluginPropertyValue>::s_pName;
template <> const char* TTypeInfo<Audio::AUHost::CAUPluginPropertyValue>::s_pId;

} // namespace Runtime
} // namespace Zolva
