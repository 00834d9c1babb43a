#pragma once

#include <functional>
#include <string>

#include "Zolva/Audio/DSP/AudioInitInfo.h"
#include "Zolva/Audio/DSP/IAudioInitConfig.h"
#include "Zolva/Audio/PluginHost/PropertyValue/CDynamicIOMap.h"
#include "Zolva/Audio/PluginHost/PropertyValue/IAudioPluginPropertyValue.h"
#include "Zolva/Core/Core/Ownership/MTRefCountItem.h"
#include "Zolva/Core/Core/Ownership/OwnedPtr.h"

namespace Zolva {
namespace Audio {
namespace PluginHost {

// The part of a hosted plug-in's value that does not depend on the plug-in format; each format's kind adds the
// plug-in's identity, its loading, the saved form and the name (Clone, GetPluginName, ConnectPreferences,
// DisconnectPreferences, GetTypeId, Serialize, DeSerialize). Never registered or created by itself.
//
// The value holds the plug-in through a handle counted atomically, shared by every copy of the value (the data
// model's copies, undo states, the clipboard): copies may be made and destroyed on any thread, and whichever drops
// the last reference deletes the plug-in's adapter, which unloads the plug-in. The audio-init policy taken from the
// metadata (ConnectMetadata) is shared the same way.
//
// Whenever the audio set-up (Init) or the routing (SetIOMap) changes, the processor is initialised again
// (InitializePlugin): the set-up, through the policy when there is one, the routing's counts when it is defined,
// both clamped to the processor's largest configuration, and the configuration that fits them best.
//
// Threads: the value itself has no lock. Init runs on the thread of the instance's audio initialisation; SetIOMap,
// DeSerialize and the load run on the thread that changes the property. Nothing here calls the hosted processor's
// Process. The filter that runs the plug-in block by block must take it through GetPlugin, hold a reference
// (AddRef / Release) while it uses it, and never let Process overlap the Init calls this value makes: the hosted
// processors do not order Init, Start, Stop or their destruction against Process.
class CAudioPluginPropertyValue : public virtual IAudioPluginPropertyValue
{
public:
    // The plug-in's handle: deletes the adapter with its last reference.
    typedef Zolva::Core::MTRefCountItem<Plugin::IAudioPlugin*, Zolva::Core::OwnedPtr<Plugin::IAudioPlugin>>
        PluginHolder;
    typedef Zolva::Core::MTRefCountItem<DSP::IAudioInitConfig*, Zolva::Core::OwnedPtr<DSP::IAudioInitConfig>>
        InitConfigHolder;

    // The name of the metadata member that holds the audio-init policy.
    static constexpr const char* kAudioInitConfigName = "AudioInitConfig";
    // The saved form's keys common to the kinds.
    static constexpr const char* kIOMapKey = "ioMap";
    static constexpr const char* kTypeKey = "type";
    static constexpr const char* kSavedStateKey = "savedState";
    static constexpr const char* kStateKey = "plugin";
    static constexpr const char* kPluginNameKey = "pluginName";

    ~CAudioPluginPropertyValue() override;

    // The value itself for this class's id, the value's interfaces for theirs (IAudioPluginPropertyValue, IAudioInit,
    // IPreferencesConnect, IMetadataConnect), the plug-in for the IAudioPlugin id when there is one and its adapter
    // is run-time typed, the map for the CProcessorIOMap id while the map is defined; null for anything else
    // (IDynamicPropertyValue's id included) and for null. Kinds answer their own class id first.
    Runtime::IDynamicObject* GetObject(const char* id) override;
    const Runtime::IDynamicObject* GetObject(const char* id) const override;

    // Always false, also for a copy of this value: every assignment of a hosted plug-in counts as a change (undo and
    // the shell rely on it).
    bool IsEqual(const DataModel::Objects::IDynamicPropertyValue& other) const override;

    PluginHandle* GetPlugin() const override;
    const DSP::CProcessorIOMap& GetIOMap() const override;
    void SetIOMap(const DSP::CProcessorIOMap& map) override;

    // Takes the copy of the metadata's "AudioInitConfig" policy, dropping any earlier one; none when the metadata has
    // none. Does not re-initialise the plug-in: the policy serves from the next initialisation on.
    void ConnectMetadata(Runtime::IDynamicObject* metadata) override;
    void DisconnectMetadata() override;

    // Stores the set-up and re-initialises the plug-in, unless the record equals the stored one.
    void Init(const DSP::AudioInitInfo* info) override;

    // Initialises the hosted processor from the value's state; nothing without a plug-in.
    void InitializePlugin(bool resetDefaults);

    // The last set-up received (sample rate 0.0: none yet).
    const DSP::AudioInitInfo& GetAudioInitInfo() const;

protected:
    CAudioPluginPropertyValue();
    // Shares the other value's plug-in and policy; copies its set-up and map.
    CAudioPluginPropertyValue(const CAudioPluginPropertyValue& other);

    // Puts a loaded plug-in in (owned from now on, null for none), releasing the current one, and initialises it with
    // its defaults when a set-up is known.
    void SetPlugin(Plugin::IAudioPlugin* plugin);
    // The plug-in now held, null when none.
    Plugin::IAudioPlugin* GetPluginObject() const;
    // The name a kind shows: the held plug-in's, else the saved name, else the bundle's file name without extension
    // (kept in shown, which the answer points into).
    const char* GetShownPluginName(const std::string& savedName, const std::string& path, std::string& shown) const;
    // The saved form's "ioMap" as every kind reads it: into a copy of the map, which a complete stream without the
    // key leaves undefined; the copy replaces the map without initialising the plug-in (the kind decides). True when
    // the map changed.
    bool ReadIOMap(const Serialization::IReadDataStream& stream);
    // Writes the map under "ioMap"; the stream's answer.
    bool WriteIOMap(Serialization::IWriteDataStream& stream) const;
    // Writes "savedState" (true with a plug-in or kept state) and then, under the key, the plug-in's own state or
    // else the kept one. The answer is the state object's write (true when there is none).
    bool WriteSavedState(Serialization::IWriteDataStream& stream, const char* key,
                         const Serialization::ISerialize* kept) const;
    // Reads "savedState" (absent: the stream's incremental flag; `found` tells whether it was there) and, when it
    // is true, the state object under the key, else under the plain "plugin", into the plug-in or, without one, into
    // the kept state that `kept` gives (made on demand). The answer is whether the state read succeeded (true when
    // none was attempted).
    bool ReadSavedState(const Serialization::IReadDataStream& stream, const char* key,
                        const std::function<Serialization::IDeSerialize&()>& kept, bool& found);

private:
    CAudioPluginPropertyValue& operator=(const CAudioPluginPropertyValue&) = delete;

    void ReleasePlugin();
    void ReleaseInitConfig();

    DSP::AudioInitInfo m_AudioInit;
    PluginHolder* m_pPlugin;
    CDynamicIOMap m_IOMap;
    InitConfigHolder* m_pInitConfig;
};

} // namespace PluginHost
} // namespace Audio

namespace Runtime {

// "CAudioPluginPropertyValue", "{5E522DDD-C426-466f-ACBD-6CBAA35C2FE6}". Not registered with the class factory.
template <> const char* TTypeInfo<Audio::PluginHost::CAudioPluginPropertyValue>::s_pName;
template <> const char* TTypeInfo<Audio::PluginHost::CAudioPluginPropertyValue>::s_pId;

} // namespace Runtime
} // namespace Zolva
