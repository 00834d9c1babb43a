#pragma once

#include "VST2/AEffect.h"
#include "Zolva/Audio/Plugin/IPreset.h"
#include "Zolva/Audio/PluginHost/VSTHost/Module/VSTStateKeys.h"

namespace Zolva {
namespace Audio {
namespace VSTHost {

// One program of a hosted VST 2 plug-in as a preset: its name is asked from the plug-in each time, applying it
// selects the program. The instance is not owned (the plug-in adapter that holds the presets closes it after
// them). The main thread.
class CVSTPreset : public Plugin::IPreset
{
public:
    CVSTPreset();
    CVSTPreset(int program, AEffect* effect);
    CVSTPreset(const CVSTPreset& other);
    CVSTPreset& operator=(const CVSTPreset& other);

    // effGetProgramNameIndexed into a cleared 96-byte buffer, always zero-terminated; empty without an instance.
    const char* GetName() const override;
    // effSetProgram with the program index, when the instance is set and the index is below its program count.
    void Apply() override;

    int GetProgram() const { return m_Program; }

private:
    int m_Program;
    AEffect* m_pEffect;
    mutable char m_Name[kVSTProgramNameBytes];
};

} // namespace VSTHost
} // namespace Audio
} // namespace Zolva
