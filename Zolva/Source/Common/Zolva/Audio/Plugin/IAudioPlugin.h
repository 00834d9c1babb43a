#pragma once

#include "Zolva/Audio/DSP/Properties/IConstFilterProductInfo.h"
#include "Zolva/Audio/Plugin/IAudioProcessor.h"
#include "Zolva/Audio/Plugin/IPluginEditor.h"
#include "Zolva/Audio/Plugin/IPreset.h"
#include "Zolva/Core/Containers/IVector.h"
#include "Zolva/Core/Serialization/ISerializable.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

// A plug-in as host-side code sees it, the framework's own or a hosted one: its state (ISerializable), product
// information, processor, editor (null when it has none) and presets.
class IAudioPlugin : public virtual Serialization::ISerializable
{
public:
    // The id under which a holder of a plug-in (a hosted plug-in's property value) answers with the plug-in.
    static constexpr const char* InterfaceId = "{E900AD5C-B0A3-480f-A963-328411029EE6}";

    virtual const DSP::IConstFilterProductInfo& GetProductInfo() const = 0;
    virtual IAudioProcessor& GetAudioProcessor() = 0;
    virtual IPluginEditor* GetEditor() = 0;
    virtual Containers::IVector<IPreset>& GetPresets() = 0;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
