/*
 * Builds a list of separately allocated preset copies. Both sources, a plain array and another
 * ILegacyPresets, are wrapped in a small function that returns preset i, and CopyPresets does the
 * copying and counting for either. An empty list keeps a null array and zero counts.
 */
#include "Zolva/Audio/DSP/Presets/CLegacyPresets.h"

namespace Zolva {
namespace Audio {
namespace DSP {

template <class PresetAt>
void CLegacyPresets::CopyPresets(int count, PresetAt presetAt)
{
    if (count <= 0)
        return;
    m_Presets = new CLegacyPreset*[count];
    m_ValuePresetsCount = count;
    for (int i = 0; i < count; ++i)
    {
        m_Presets[i] = new CLegacyPreset(presetAt(i));
        // The count starts at the full number and loses one for each other type: types 0, 1, 0
        // give 3, then 2.
        if (m_Presets[i]->GetType() != ILegacyPreset::kValuesPreset)
            --m_ValuePresetsCount;
    }
    m_Count = count;
}

CLegacyPresets::CLegacyPresets(int count, const CLegacyPreset* presets)
    : m_Presets(nullptr), m_Count(0), m_ValuePresetsCount(0)
{
    if (presets)
        CopyPresets(count, [presets](int i) -> const ILegacyPreset& { return presets[i]; });
}

CLegacyPresets::CLegacyPresets(const ILegacyPresets& other) : m_Presets(nullptr), m_Count(0), m_ValuePresetsCount(0)
{
    CopyPresets(other.GetCount(), [&other](int i) -> const ILegacyPreset& { return other.GetPreset(i); });
}

// The cast selects the ILegacyPresets constructor; without it this constructor would delegate to
// itself.
CLegacyPresets::CLegacyPresets(const CLegacyPresets& other) : CLegacyPresets(static_cast<const ILegacyPresets&>(other))
{
}

CLegacyPresets::~CLegacyPresets()
{
    for (int i = 0; i < m_Count; ++i)
        delete m_Presets[i];
    delete[] m_Presets;
}

int CLegacyPresets::GetCount() const
{
    return m_Count;
}

int CLegacyPresets::GetValuePresetsCount() const
{
    return m_ValuePresetsCount;
}

const ILegacyPreset& CLegacyPresets::GetPreset(int index) const
{
    return *m_Presets[index];
}

} // namespace DSP
} // namespace Audio
} // namespace Zolva
