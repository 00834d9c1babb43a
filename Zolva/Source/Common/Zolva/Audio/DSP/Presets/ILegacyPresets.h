#pragma once

#include "Zolva/Audio/DSP/Presets/ILegacyPreset.h"

namespace Zolva {
namespace Audio {
namespace DSP {

// The legacy presets a filter offers (see ILegacyPreset).
class ILegacyPresets
{
public:
    virtual int GetCount() const = 0;
    // The number of presets of type 0.
    virtual int GetValuePresetsCount() const = 0;
    // Preset `index`, 0 <= index < GetCount(); not checked.
    virtual const ILegacyPreset& GetPreset(int index) const = 0;
    virtual ~ILegacyPresets() {}
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva
