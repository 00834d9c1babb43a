#pragma once

#include "Zolva/Audio/DSP/Presets/CLegacyPreset.h"
#include "Zolva/Audio/DSP/Presets/ILegacyPresets.h"

namespace Zolva {
namespace Audio {
namespace DSP {

// A list of legacy presets that owns a copy of each preset. Built once and only read afterwards.
class CLegacyPresets : public ILegacyPresets
{
public:
    // Copies `count` presets from `presets`; a null array or a count of 0 or less gives an empty list.
    explicit CLegacyPresets(int count = 0, const CLegacyPreset* presets = nullptr);
    explicit CLegacyPresets(const ILegacyPresets& other);
    CLegacyPresets(const CLegacyPresets& other);
    CLegacyPresets& operator=(const CLegacyPresets&) = delete;
    ~CLegacyPresets() override;

    int GetCount() const override;
    int GetValuePresetsCount() const override;
    const ILegacyPreset& GetPreset(int index) const override;

private:
    // Fills the empty list with copies of presetAt(0 .. count - 1).
    template <class PresetAt>
    void CopyPresets(int count, PresetAt presetAt);

    CLegacyPreset** m_Presets;
    int m_Count;
    int m_ValuePresetsCount;
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva
