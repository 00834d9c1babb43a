#pragma once

#include <memory>
#include <string>

#include "Zolva/Audio/PluginHost/PropertyValue/PluginPathText.h"
#include "Zolva/Audio/PluginHost/PropertyValue/PluginsFolderPolicy.h"
#include "Zolva/Audio/PluginHost/PropertyValue/THostedPluginPropertyValue.h"

namespace Zolva {
namespace Audio {
namespace PluginHost {

// The hosted plug-in kinds named by a bundle path and an identity of type TId inside it (the VST 2 unique id, the
// VST 3 class id): loading, relocating, the Missing state's kept state, and the saved form "ioMap", "type", "path"
// (relative to the plug-ins folder when inside it, without extension), the identity, "savedState", the state object,
// "pluginName". A path read from saved data is loaded only inside the plug-ins folder or when the user picked the
// file (PluginsFolderPolicy.h); otherwise the value stays Missing, no code of the bundle runs and one error goes to
// the hosting log. LoadPlugin and RelocatePlugin are the load dialogs' (the user's pick) and load what they are given.
//
// TKind supplies, as members this class may call:
//   static const char* const kValueType;                         the "type" text
//   static const bool kIdentityCountsInResult;                   whether DeSerialize needs the identity key
//   static Plugin::IAudioPlugin* LoadBundle(const char*, const TId&);   the format's loader (null: not loaded)
//   static TId GetAdapterIdentity(Plugin::IAudioPlugin*, const TId&);   the identity a loaded adapter has
//   std::string GetBundlesFolder() const;                         the plug-ins folder, normalised
//   const char* GetBundleExtension() const;                       the bundles' file extension
//   void WriteIdentity(Serialization::IWriteDataStream&) const;   writes the identity key(s)
//   static bool ReadIdentity(const Serialization::IReadDataStream&, TId&);  reads them over the value given
//   std::string GetStateKey() const;                              the state object's key for the identity
//
// Same threads as the base: loading, reading and writing run on the thread that changes or saves the property.
template <class TKind, class TStateData, class TId>
class TBundlePluginPropertyValue : public THostedPluginPropertyValue<TKind, TStateData>
{
    typedef THostedPluginPropertyValue<TKind, TStateData> Base;

public:
    // The loaded plug-in's product name, else the remembered name, else the bundle's file name without extension.
    const char* GetPluginName() const override { return this->GetShownPluginName(this->m_PluginName, m_Path, m_ShownName); }

    bool Serialize(Serialization::IWriteDataStream& stream) const override
    {
        const std::string saved = MakeSavedPluginPath(m_Path.c_str(), Kind().GetBundlesFolder());
        this->WriteIOMap(stream);
        this->WriteTypeKey(stream, TKind::kValueType);
        stream.WriteString(kPathKey, saved.c_str());
        Kind().WriteIdentity(stream);
        this->WriteState(stream, Kind().GetStateKey().c_str());
        stream.WriteString(CAudioPluginPropertyValue::kPluginNameKey, GetPluginName());
        return true;
    }

    // Reads the saved form; a path or identity other than the current one loads that plug-in (or leaves the value
    // Missing). True when "path" (and, where the kind counts it, the identity), "savedState" and every state read
    // attempted were found; otherwise whether the stream is incremental.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override
    {
        const bool incremental = stream.IsIncremental();
        bool mapChanged = this->ReadIOMap(stream);
        Base::ReadTypeKey(stream);

        TId id = incremental ? m_Identity : TId();
        std::unique_ptr<char[]> text;
        const bool pathFound = stream.ReadString(kPathKey, text);
        const bool idFound = TKind::ReadIdentity(stream, id);
        std::string candidate = m_Path;
        if (pathFound)
            candidate = MakeReadPluginPath(text.get(), Kind().GetBundlesFolder(), Kind().GetBundleExtension());

        if ((pathFound || idFound) && (candidate != m_Path || id != m_Identity))
        {
            TakeLoadedPlugin(LoadSavedPlugin(candidate, id), candidate.c_str(), id);
            mapChanged = false;
        }

        bool savedStateFound = false;
        const bool stateRead = this->ReadState(stream, Kind().GetStateKey().c_str(), savedStateFound);
        this->ReadPluginNameKey(stream);

        if (mapChanged && this->GetAudioInitInfo().sampleRate > 0.0)
            this->InitializePlugin(false);
        const bool identityRead = idFound || !TKind::kIdentityCountsInResult;
        return (pathFound && identityRead && savedStateFound && stateRead) || incremental;
    }

    const std::string& GetPath() const { return m_Path; }

protected:
    TBundlePluginPropertyValue() : m_Identity() {}
    // Shares the plug-in, copies path, identity, name and kept state.
    TBundlePluginPropertyValue(const TBundlePluginPropertyValue& other)
        : Runtime::IDynamicObject(), Serialization::ISerialize(), Serialization::IDeSerialize(),
          Serialization::ISerializable(), Serialization::ITypeSerializable(),
          DataModel::Objects::IDynamicPropertyValue(), DSP::IAudioInit(), Plugin::IPreferencesConnect(),
          IPreferencesConnectFace(), Plugin::IMetadataConnect(), IMetadataConnectFace(), IAudioPluginPropertyValue(),
          Base(other), m_Path(other.m_Path), m_Identity(other.m_Identity)
    {
    }

    // Loads the identity from the bundle the user picked; another identity than the current one drops the kept
    // state and the name. True when a plug-in is loaded afterwards.
    bool LoadBundlePlugin(const char* path, const TId& id)
    {
        NotePickedPluginPath(path);
        return TakeLoadedPlugin(TKind::LoadBundle(path, id), path, id);
    }

    // Loads the current identity from another bundle the user picked; a bundle that gives another identity is
    // refused (false).
    bool RelocateBundlePlugin(const char* path)
    {
        NotePickedPluginPath(path);
        Plugin::IAudioPlugin* adapter = TKind::LoadBundle(path, m_Identity);
        if (!adapter)
            return false;
        if (TKind::GetAdapterIdentity(adapter, m_Identity) != m_Identity)
        {
            delete adapter;
            return false;
        }
        const TId id = m_Identity;
        SetBundlePlugin(adapter, path, id);
        return true;
    }

    std::string m_Path;
    TId m_Identity;

private:
    const TKind& Kind() const { return static_cast<const TKind&>(*this); }

    // Puts a plug-in into the value: without an adapter the value keeps a state (the loaded plug-in's own when the
    // identity stays the same); the path and identity are taken, an adapter giving its own identity.
    void SetBundlePlugin(Plugin::IAudioPlugin* adapter, const char* path, const TId& id)
    {
        if (!adapter)
            this->KeepLoadedState(id == m_Identity);
        m_Path = path ? path : "";
        m_Identity = adapter ? TKind::GetAdapterIdentity(adapter, id) : id;
        this->PutPlugin(adapter);
    }

    // After the loader answered: an adapter of another identity than the current one drops the kept state; another
    // identity drops the name.
    bool TakeLoadedPlugin(Plugin::IAudioPlugin* adapter, const char* path, TId id)
    {
        if (adapter)
        {
            id = TKind::GetAdapterIdentity(adapter, id);
            if (id != m_Identity)
                this->m_pStateData.reset();
        }
        if (id != m_Identity)
            this->m_PluginName.clear();
        SetBundlePlugin(adapter, path, id);
        return this->GetPluginObject() != nullptr;
    }

    // The loader for a path named by saved data: refused (null, reported) outside the plug-ins folder.
    Plugin::IAudioPlugin* LoadSavedPlugin(const std::string& path, const TId& id) const
    {
        const std::string folder = Kind().GetBundlesFolder();
        if (!CheckSavedPluginPath(path.c_str(), folder.c_str()))
            return nullptr;
        return TKind::LoadBundle(path.c_str(), id);
    }

    static constexpr const char* kPathKey = "path";

    TBundlePluginPropertyValue& operator=(const TBundlePluginPropertyValue&) = delete;

    // GetPluginName's text when it is made from the path.
    mutable std::string m_ShownName;
};

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
