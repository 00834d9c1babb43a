#pragma once

#include "Zolva/Audio/Plugin/IPreset.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

class CAudioPluginInternalsBase;

// A built-in preset of the instance's DSP core, by its position in the core's list (which is also its position in
// the combined presets list). The core's preset is read again at every call, never copied. Applying it records it
// as the current preset, switches bypass off and sets the parameters: type 0 sets every DSP parameter to the
// preset's value, type 1 draws a new value inside its range for every parameter whose preset value is not 0.
class CAudioPluginLegacyPreset : public virtual IPreset
{
public:
    CAudioPluginLegacyPreset() : m_pManager(nullptr), m_Index(0) {}
    CAudioPluginLegacyPreset(const CAudioPluginLegacyPreset& other)
        : IPreset(), m_pManager(other.m_pManager), m_Index(other.m_Index)
    {
    }
    CAudioPluginLegacyPreset& operator=(const CAudioPluginLegacyPreset& other)
    {
        m_pManager = other.m_pManager;
        m_Index = other.m_Index;
        return *this;
    }

    void Init(CAudioPluginInternalsBase* manager, int index)
    {
        m_pManager = manager;
        m_Index = index;
    }

    // The core's name for the preset; "" without a manager or out of range.
    const char* GetName() const override;
    void Apply() override;

private:
    CAudioPluginInternalsBase* m_pManager;
    int m_Index;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
