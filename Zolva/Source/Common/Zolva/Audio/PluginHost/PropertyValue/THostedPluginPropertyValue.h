#pragma once

#include <cstring>
#include <memory>
#include <string>

#include "Zolva/Audio/PluginHost/PropertyValue/CAudioPluginPropertyValue.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"

namespace Zolva {
namespace Audio {
namespace PluginHost {

// The stored form that the hosted plug-in kinds share, over the kind TKind (which derives from this) and its
// kept-state class TStateData (a CHostedStateData): the name remembered for the plug-in, the saved state kept while
// the plug-in is not loaded (the Missing state), the "type", "savedState", state object and "pluginName" keys, the
// run-time typing by TKind's class id, and copying (the plug-in shared, name and kept state copied).
//
// A kind adds its identity keys, the order of its saved form and its loading. Same threads as the base: loading,
// reading and writing run on the thread that changes or saves the property (not the audio thread).
template <class TKind, class TStateData>
class THostedPluginPropertyValue : public CAudioPluginPropertyValue
{
public:
    ~THostedPluginPropertyValue() override {}

    // The value itself for TKind's class id; the base's answer for any other.
    Runtime::IDynamicObject* GetObject(const char* id) override
    {
        return const_cast<Runtime::IDynamicObject*>(static_cast<const THostedPluginPropertyValue*>(this)->GetObject(id));
    }
    const Runtime::IDynamicObject* GetObject(const char* id) const override
    {
        if (id && std::strcmp(id, Runtime::TTypeInfo<TKind>::GetInstance().GetId()) == 0)
            return this;
        return CAudioPluginPropertyValue::GetObject(id);
    }
    // A copy of the same kind.
    DataModel::Objects::IDynamicPropertyValue* Clone() const override
    {
        return new TKind(static_cast<const TKind&>(*this));
    }
    const char* GetTypeId() const override { return Runtime::TTypeInfo<TKind>::GetInstance().GetId(); }

    // The name remembered for the plug-in (what "pluginName" last gave, or the last loaded plug-in's name).
    const std::string& GetRememberedName() const { return m_PluginName; }
    // Whether a state is kept for a plug-in that is not loaded (the Missing state).
    bool HasStateData() const { return m_pStateData != nullptr; }

protected:
    THostedPluginPropertyValue() {}
    // Shares the plug-in and the policy, copies the name and the kept state (a new state object of its own).
    THostedPluginPropertyValue(const THostedPluginPropertyValue& other)
        : Runtime::IDynamicObject(), Serialization::ISerialize(), Serialization::IDeSerialize(),
          Serialization::ISerializable(), Serialization::ITypeSerializable(),
          DataModel::Objects::IDynamicPropertyValue(), DSP::IAudioInit(), Plugin::IPreferencesConnect(),
          IPreferencesConnectFace(), Plugin::IMetadataConnect(), IMetadataConnectFace(), IAudioPluginPropertyValue(),
          CAudioPluginPropertyValue(other), m_PluginName(other.m_PluginName),
          m_pStateData(other.m_pStateData ? new TStateData(*other.m_pStateData) : nullptr)
    {
    }

    // The kept state, made empty when there is none.
    TStateData& KeepState()
    {
        if (!m_pStateData)
            m_pStateData.reset(new TStateData());
        return *m_pStateData;
    }

    // Before the plug-in goes without a successor: the value keeps a state (an empty one when it has none), and
    // takes the loaded plug-in's own when the identity stays the same, so that a failed reload loses nothing.
    void KeepLoadedState(bool sameIdentity)
    {
        TStateData& kept = KeepState();
        Plugin::IAudioPlugin* loaded = GetPluginObject();
        if (loaded && sameIdentity)
        {
            Serialization::CMemDataObject state;
            loaded->Serialize(state);
            kept.DeSerialize(state);
        }
    }

    // Releases the current plug-in and puts the adapter in (owned from now on; null for none): it gives the name,
    // is initialised when the set-up is known, and reads the kept state, which then goes.
    void PutPlugin(Plugin::IAudioPlugin* adapter)
    {
        SetPlugin(nullptr);
        if (!adapter)
            return;
        m_PluginName = adapter->GetProductInfo().GetName();
        SetPlugin(adapter);
        if (m_pStateData)
        {
            adapter->DeSerialize(m_pStateData->GetData());
            m_pStateData.reset();
        }
    }

    // Writes "type".
    bool WriteTypeKey(Serialization::IWriteDataStream& stream, const char* type) const
    {
        return stream.WriteString(kTypeKey, type);
    }
    // Reads "type" (its text is not used); answers whether it was found.
    static bool ReadTypeKey(const Serialization::IReadDataStream& stream)
    {
        std::unique_ptr<char[]> text;
        return stream.ReadString(kTypeKey, text);
    }
    // Reads "pluginName" into the remembered name; a complete stream without it empties the name, an incremental
    // one keeps it. Answers whether it was found.
    bool ReadPluginNameKey(const Serialization::IReadDataStream& stream)
    {
        std::unique_ptr<char[]> text;
        const bool found = stream.ReadString(kPluginNameKey, text);
        if (found)
            m_PluginName = text ? text.get() : "";
        else if (!stream.IsIncremental())
            m_PluginName.clear();
        return found;
    }
    // "savedState" and the state object under the key: the plug-in's own state, else the kept one.
    bool WriteState(Serialization::IWriteDataStream& stream, const char* key) const
    {
        return WriteSavedState(stream, key, m_pStateData.get());
    }
    // Reads "savedState" and the state object (ReadSavedState) into the plug-in or the kept state.
    bool ReadState(const Serialization::IReadDataStream& stream, const char* key, bool& found)
    {
        return ReadSavedState(stream, key, [this]() -> Serialization::IDeSerialize& { return KeepState(); }, found);
    }

    std::string m_PluginName;
    std::unique_ptr<TStateData> m_pStateData;

private:
    THostedPluginPropertyValue& operator=(const THostedPluginPropertyValue&) = delete;
};

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
