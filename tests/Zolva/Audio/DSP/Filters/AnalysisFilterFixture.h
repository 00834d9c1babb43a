#pragma once

#include "Zolva/Audio/DSP/CAudioStreams.h"
#include "Zolva/Audio/DSP/CFilterProperties.h"
#include "Zolva/Audio/DSP/CFilterPropertiesVariations.h"
#include "Zolva/Audio/DSP/IFilter.h"
#include "Zolva/Audio/DSP/IFilterInputsInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstParamInfo.h"

#include <string>

#include <utility>
#include <vector>

namespace ZolvaTest {

typedef std::vector<std::pair<int, double>> ParamValues;

// The text the descriptor's converter shows for the value.
inline std::string TextOf(const Zolva::DataModel::Objects::IConstParamInfo& info, double value)
{
    char* text = nullptr;
    info.GetValueToText()->ValueToText(value, text);
    std::string result(text ? text : "");
    delete[] text;
    return result;
}

// Applies every input's default with the given parameter values in place of theirs, as the owner would outside a
// block.
inline void ApplyParams(Zolva::Audio::DSP::IFilter& filter, const ParamValues& values)
{
    using namespace Zolva::Audio::DSP;
    CFilterProperties properties;
    properties.InitializeWithDefaults(TFilterInputsInfo<IFilter>(filter));
    for (const auto& value : values)
        properties.GetParamsValues().SetValue(value.first, value.second);
    filter.SetProperties(properties);
}

// Initialises a filter at the sample rate with every default applied, as the owner does.
inline void InitializeWithDefaults(Zolva::Audio::DSP::IFilter& filter, double sampleRate)
{
    Zolva::Audio::DSP::CFilterInitParams params;
    params.resetToDefaults = true;
    filter.Initialize(sampleRate, params);
}

// Block variations whose start values are the defaults with `start` applied and whose end values are the
// defaults with `end` applied.
struct Variations
{
    Variations(const Zolva::Audio::DSP::IFilter& filter, const ParamValues& start, const ParamValues& end)
    {
        using namespace Zolva::Audio::DSP;
        m_Variations.InitializeWithDefaults(TFilterInputsInfo<IFilter>(filter), 2);
        Set(m_Variations.GetWritableStartProperties(), start);
        Set(m_Variations.GetWritableEndProperties(), end);
    }

    static void Set(Zolva::Audio::DSP::CFilterProperties& properties, const ParamValues& values)
    {
        for (const auto& value : values)
        {
            properties.GetParamsValues().SetValue(value.first, value.second);
            properties.GetDirtyFlags(Zolva::Audio::DSP::kParamsKind).GetItem(value.first).SetDirty();
        }
    }

    Zolva::Audio::DSP::CFilterPropertiesVariations m_Variations;
};

// A block of `channels` input streams over owned buffers, filled with one value per channel, and as many outputs.
struct ConstantBlock
{
    ConstantBlock(int channels, int samples, std::vector<float> values = {})
        : m_Inputs(channels, samples), m_Outputs(channels, samples)
    {
        m_Block.inputs = &m_Inputs;
        m_Block.outputs = &m_Outputs;
        m_Block.samplesCount = samples;
        for (int c = 0; c < channels; ++c)
        {
            for (int k = 0; k < samples; ++k)
                m_Outputs.GetStream(c).m_Buffer[k] = 0.0f;
            Fill(c, c < static_cast<int>(values.size()) ? values[c] : 0.0f);
        }
    }

    void Fill(int channel, float value)
    {
        Zolva::Audio::DSP::CAudioStream& stream = m_Inputs.GetStream(channel);
        for (int k = 0; k < stream.m_Size; ++k)
            stream.m_Buffer[k] = value;
        stream.m_Silent = false;
    }

    float* Samples(int channel) { return m_Inputs.GetStream(channel).m_Buffer; }

    Zolva::Audio::DSP::CAudioStreams m_Inputs;
    Zolva::Audio::DSP::CAudioStreams m_Outputs;
    Zolva::Audio::DSP::CProcessBlock m_Block;
};

} // namespace ZolvaTest
