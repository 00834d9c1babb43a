/*
 * Names and applies one factory preset by asking the unit itself. The name is looked up afresh by
 * number on each request, with the last text kept as a fallback, while applying sends just the
 * number back to the unit.
 */
#include "Zolva/Audio/PluginHost/AUHost/Module/CAUPreset.h"

#include <AudioUnit/AudioUnitProperties.h>
#include <CoreFoundation/CFArray.h>

#include "Zolva/GUI/Mac/CarbonBridge.h"

namespace Zolva {
namespace Audio {
namespace AUHost {

CAUPreset::CAUPreset() : m_Number(0), m_Instance(nullptr) {}

CAUPreset::CAUPreset(int number, AudioUnit instance, const char* name)
    : m_Number(number), m_Instance(instance), m_Name(name ? name : "")
{
}

// The text returned belongs to `m_Name`, which a later call may rewrite, so callers should copy
// what they want to keep.
const char* CAUPreset::GetName() const
{
    CFArrayRef presets = nullptr;
    UInt32 size = sizeof(presets);
    if (m_Instance &&
        AudioUnitGetProperty(m_Instance, kAudioUnitProperty_FactoryPresets, kAudioUnitScope_Global, 0, &presets,
                             &size) == noErr &&
        presets)
    {
        for (CFIndex i = 0; i < CFArrayGetCount(presets); ++i)
        {
            const AUPreset* preset = static_cast<const AUPreset*>(CFArrayGetValueAtIndex(presets, i));
            if (preset && preset->presetNumber == m_Number)
            {
                GUI::CFStringToString(preset->presetName, m_Name);
                break;
            }
        }
        // The unit handed over a reference to the array; the preset names inside are used only
        // before this release.
        CFRelease(presets);
    }
    return m_Name.GetString();
}

void CAUPreset::Apply()
{
    if (!m_Instance)
        return;
    // The name is left null because the number alone selects a factory preset.
    const AUPreset preset = {static_cast<SInt32>(m_Number), nullptr};
    AudioUnitSetProperty(m_Instance, kAudioUnitProperty_PresentPreset, kAudioUnitScope_Global, 0, &preset,
                         sizeof(preset));
}

} // namespace AUHost
} // namespace Audio
} // namespace Zolva
