#pragma once

#include "Zolva/Audio/DSP/CFilterInitParams.h"
#include "Zolva/Audio/DSP/Streams/CAudioStreams.h"
#include "Zolva/Audio/DSP/Properties/CFilterProperties.h"
#include "Zolva/Audio/DSP/Properties/CFilterPropertiesVariations.h"
#include "Zolva/Audio/DSP/IFilter.h"
#include "Zolva/Audio/DSP/Configuration/IFilterInputsInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/IConstParamInfo.h"

#include <gtest/gtest.h>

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

// One row of a descriptor table: the fields of a parameter descriptor and, unless `text` is null, the text its
// converter shows for `sample`.
struct ExpectedParam
{
    const char* name;
    int type;
    double min, max, defaultValue;
    const char* unit;
    const char* comment;
    double sample;
    const char* text;
};

// Checks a descriptor list against the table, row by row.
inline void ExpectParamInfos(const Zolva::Audio::DSP::ParamsInfoList& infos, const std::vector<ExpectedParam>& rows)
{
    ASSERT_EQ(static_cast<int>(rows.size()), infos.GetCount());
    for (int i = 0; i < infos.GetCount(); ++i)
    {
        const ExpectedParam& row = rows[i];
        const Zolva::DataModel::Objects::IConstParamInfo& info = infos.GetItem(i);
        EXPECT_STREQ(row.name, info.GetName()) << i;
        EXPECT_EQ(row.type, info.GetType()) << i;
        EXPECT_EQ(row.min, info.GetMin()) << i;
        EXPECT_EQ(row.max, info.GetMax()) << i;
        EXPECT_EQ(row.defaultValue, info.GetDefaultValue()) << i;
        EXPECT_STREQ(row.unit, info.GetUnit()) << i;
        EXPECT_STREQ(row.comment, info.GetComment()) << i;
        if (row.text)
        {
            EXPECT_EQ(row.text, TextOf(info, row.sample)) << i;
        }
    }
}

// Checks a filter's identity (a component record of the maker: category 10, no short name of its own) and the
// channel counts of its maximum configuration.
inline void ExpectFilterIdentity(const Zolva::Audio::DSP::IFilter& filter, const char* name, const char* version,
                                 const char* description, int inputs, int outputs)
{
    const Zolva::Audio::DSP::IConstFilterProductInfo& info = filter.GetFilterInfo();
    EXPECT_STREQ("Vantrel Audio", info.GetManufacturer());
    EXPECT_STREQ(name, info.GetName());
    EXPECT_STREQ(name, info.GetShortName());
    EXPECT_STREQ(version, info.GetVersion());
    EXPECT_STREQ(description, info.GetComment());
    EXPECT_STRNE("", info.GetCopyright());
    EXPECT_EQ(10, info.GetCategory());
    EXPECT_EQ(inputs, filter.GetProcessInfo().GetInputs().GetCount());
    EXPECT_EQ(outputs, filter.GetProcessInfo().GetOutputs().GetCount());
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

// Initialisation parameters with the given fields; the change points keep their default.
inline Zolva::Audio::DSP::CFilterInitParams MakeInitParams(bool resetToDefaults, int maxBlockSize = -1,
                                                          int ioConfigurationIndex = -1, int inputsCount = -1,
                                                          int outputsCount = -1)
{
    Zolva::Audio::DSP::CFilterInitParams params;
    params.resetToDefaults = resetToDefaults;
    params.maxBlockSize = maxBlockSize;
    params.ioConfigurationIndex = ioConfigurationIndex;
    params.inputsCount = inputsCount;
    params.outputsCount = outputsCount;
    return params;
}

// Initialises a filter at the sample rate with every default applied, as the owner does.
inline void InitializeWithDefaults(Zolva::Audio::DSP::IFilter& filter, double sampleRate)
{
    filter.Initialize(sampleRate, MakeInitParams(true));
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
