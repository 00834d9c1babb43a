#include "Zolva/Audio/Plugin/Presets/CAudioPluginLegacyPreset.h"

#include "Zolva/Audio/Plugin/Internals/CAudioPluginInternalsBase.h"
#include "Zolva/Core/Math/CRandomGenerator.h"
#include "Zolva/DataModel/Objects/Descriptors/HoldParamValue.h"

#include <cmath>
#include <cstdint>
#include <ctime>

namespace Zolva {
namespace Audio {
namespace Plugin {

namespace {

const DSP::ILegacyPreset* FindPreset(CAudioPluginInternalsBase* manager, int index)
{
    DSP::IFilter* filter = manager ? manager->GetFilter() : nullptr;
    if (!filter || index < 0 || index >= filter->GetLegacyPresets().GetCount())
        return nullptr;
    return &filter->GetLegacyPresets().GetPreset(index);
}

// Value i of the preset; 0 past its end (the preset has fewer values than the core has parameters).
double GetPresetValue(const DSP::ILegacyPreset& preset, int i)
{
    const Containers::IConstValueVector<double>& values = preset.GetValues();
    return i < values.GetCount() ? values.GetValue(i) : 0.0;
}

// The value is held to the parameter's descriptor (a built-in preset may hold any number).
void SetInGesture(DataModel::TICaptureObject<double, DataModel::Objects::IConstParamInfo>& param, double value)
{
    const double held = DataModel::Objects::HoldParamValue(value, param.GetInfo(), param.GetValue());
    param.BeginCapture();
    param.SetValue(held);
    param.EndCapture();
}

} // namespace

const char* CAudioPluginLegacyPreset::GetName() const
{
    const DSP::ILegacyPreset* preset = FindPreset(m_pManager, m_Index);
    const char* name = preset ? preset->GetName() : nullptr;
    return name ? name : "";
}

void CAudioPluginLegacyPreset::Apply()
{
    const DSP::ILegacyPreset* preset = FindPreset(m_pManager, m_Index);
    if (!preset)
        return;
    m_pManager->SetCurrentPresetIndex(m_Index);
    CAudioPluginInternalsBase::CaptureParams* params = m_pManager->GetHostInputParams();
    if (!params)
        return;
    if (params->GetCount() > 0)
        params->GetItem(0).SetValue(0.0);
    const int valuesCount = preset->GetValues().GetCount();
    switch (preset->GetType())
    {
    case 0:
        // A built-in preset never reads past its value count; the count of parameters is read at every step.
        for (int i = 1; i < params->GetCount() && i - 1 < valuesCount; ++i)
            SetInGesture(params->GetItem(i), GetPresetValue(*preset, i - 1));
        break;
    case 1:
    {
        Math::CRandomGenerator generator;
        generator.Seed(static_cast<uint32_t>(std::time(nullptr)));
        for (int i = 1; i < params->GetCount() && i - 1 < valuesCount; ++i)
        {
            const double value = GetPresetValue(*preset, i - 1);
            if (value == 0.0 || std::isnan(value))
                continue;
            const DataModel::Objects::IConstParamInfo& info = params->GetItem(i).GetInfo();
            SetInGesture(params->GetItem(i), generator.NextDouble(info.GetMin(), info.GetMax()));
        }
        break;
    }
    default:
        break;
    }
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
