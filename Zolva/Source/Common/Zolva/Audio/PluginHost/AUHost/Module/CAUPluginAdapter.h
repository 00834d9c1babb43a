#pragma once

#include <AudioUnit/AUComponent.h>

#include "Zolva/Audio/DSP/Properties/CFilterProductInfo.h"
#include "Zolva/Audio/Plugin/IAudioPlugin.h"
#include "Zolva/Audio/PluginHost/AUHost/Module/AUComponentId.h"
#include "Zolva/Audio/PluginHost/AUHost/Module/CAUPreset.h"
#include "Zolva/Core/CoreUtilities/TDynamicCollection.h"

namespace Zolva {
namespace Audio {
namespace AUHost {

class CAUAudioProcessor;
class CAUEditorAdapter;

// An opened Audio Unit as the framework's hosted plug-in: the product information (name, manufacturer and the
// category of the component type), the audio processor that owns and closes the instance, the editor when the
// unit has a view, and the unit's factory presets (read once, at construction). Made by CreateAUPlugin. The
// caller's thread (the user interface or model thread).
class CAUPluginAdapter : public Plugin::IAudioPlugin
{
public:
    typedef CoreUtilities::TDynamicCollection<CAUPreset, Plugin::IPreset> Presets;

    // Takes over the open instance.
    CAUPluginAdapter(AudioUnit instance, const char* productName, const char* manufacturer, const AUComponentId& id);
    // Deletes the editor, the presets, then the processor (which closes the instance).
    ~CAUPluginAdapter() override;
    CAUPluginAdapter(const CAUPluginAdapter&) = delete;
    CAUPluginAdapter& operator=(const CAUPluginAdapter&) = delete;

    // "version" 1, "bypassed", the identity ("auId.type", "auId.subType", "auId.manufacturer") and, when the unit
    // gives class info, "chunk" (a binary property list). True when every write succeeded.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // A state of another unit (all three identity keys present and different) answers false and changes nothing,
    // bypass included. Otherwise applies "bypassed" and hands "chunk" to the unit as its class info; a chunk that
    // is empty, above 64 MiB or not a property list is ignored and the result is false. Else true when "bypassed",
    // the identity and "chunk" were found, or the stream is incremental.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;
    const DSP::IConstFilterProductInfo& GetProductInfo() const override;
    Plugin::IAudioProcessor& GetAudioProcessor() override;
    Plugin::IPluginEditor* GetEditor() override;
    Containers::IVector<Plugin::IPreset>& GetPresets() override;

    const AUComponentId& GetComponentId() const { return m_Id; }
    CAUAudioProcessor& GetAUProcessor() { return *m_pProcessor; }

private:
    void BuildPresets();

    DSP::CFilterProductInfo m_ProductInfo;
    AudioUnit m_Instance;
    AUComponentId m_Id;
    CAUAudioProcessor* m_pProcessor;
    CAUEditorAdapter* m_pEditor;
    Presets m_Presets;
};

} // namespace AUHost
} // namespace Audio
} // namespace Zolva
