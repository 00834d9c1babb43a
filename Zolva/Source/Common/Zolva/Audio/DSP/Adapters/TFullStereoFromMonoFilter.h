#pragma once

#include "Zolva/Audio/DSP/Properties/CFilterPropertiesAdapter.h"
#include "Zolva/Audio/DSP/Properties/CFilterPropertiesVariationsAdapter.h"
#include "Zolva/Audio/DSP/Configuration/IFilterInputsInfo.h"
#include "Zolva/Audio/DSP/Adapters/TStereoFromMonoFilter.h"

namespace Zolva {
namespace Audio {
namespace DSP {

// A filter pair as TStereoFromMonoFilter, but each channel filter has its own inputs: the input parameter,
// string, curve and surface descriptors are shown twice (" (L)" copies first, then " (R)"), and each filter gets
// its own half of the input values and of their changes within a block: with n inputs of a kind per filter, the
// left filter reads entries 0 to n - 1 and the right one n to 2n - 1. Input custom properties are shown once (the
// left filter's list) and both filters read that one list.
//
// The variations view is presized by Initialize (maxChangePoints per kind), so the block operations allocate
// nothing. One block at a time, on the caller's thread.
template <class T>
class TFullStereoFromMonoFilter : public TStereoFromMonoFilter<T>
{
    typedef TStereoFromMonoFilter<T> Base;

public:
    TFullStereoFromMonoFilter()
        : Base(), m_InputParamsInfo(this->m_Left.GetInputParamsInfo()),
          m_InputStringsInfo(this->m_Left.GetInputStringsInfo()),
          m_InputCurvesInfo(this->m_Left.GetInputCurvesInfo()),
          m_InputSurfacesInfo(this->m_Left.GetInputSurfacesInfo())
    {
    }
    // Copies the channel filters (see the base) and the doubled input lists; the variations view starts unbound.
    TFullStereoFromMonoFilter(const TFullStereoFromMonoFilter& other)
        : IFilter(), Base(other), m_InputParamsInfo(other.m_InputParamsInfo),
          m_InputStringsInfo(other.m_InputStringsInfo), m_InputCurvesInfo(other.m_InputCurvesInfo),
          m_InputSurfacesInfo(other.m_InputSurfacesInfo)
    {
    }

    IFilter* Clone() const override { return new TFullStereoFromMonoFilter(*this); }
    void Initialize(double sampleRate, const CFilterInitParams& params) override
    {
        Base::Initialize(sampleRate, params);
        m_Variations.SetChangePointsCount(params.maxChangePoints);
    }

    const ParamsInfoList& GetInputParamsInfo() const override { return m_InputParamsInfo; }
    const StringsInfoList& GetInputStringsInfo() const override { return m_InputStringsInfo; }
    const CurvesInfoList& GetInputCurvesInfo() const override { return m_InputCurvesInfo; }
    const SurfacesInfoList& GetInputSurfacesInfo() const override { return m_InputSurfacesInfo; }
    // Each filter gets its window of the properties.
    void SetProperties(const IConstFilterProperties& properties) override
    {
        CFilterPropertiesAdapter window(properties);
        SelectChannel(window, 0);
        this->m_Left.SetProperties(window);
        SelectChannel(window, 1);
        this->m_Right.SetProperties(window);
    }

    void Process(const CProcessBlock& block) override
    {
        this->ProcessChannel(block, 0, SelectVariations(block, 0));
        this->ProcessChannel(block, 1, SelectVariations(block, 1));
    }
    bool ProcessSilence(const CProcessBlock& block) override
    {
        const bool left = this->ProcessChannelSilence(block, 0, SelectVariations(block, 0));
        const bool right = this->ProcessChannelSilence(block, 1, SelectVariations(block, 1));
        return left || right;
    }

protected:
    typename Base::CStereoParamsInfo m_InputParamsInfo;
    typename Base::CStereoStringsInfo m_InputStringsInfo;
    typename Base::CStereoCurvesInfo m_InputCurvesInfo;
    typename Base::CStereoSurfacesInfo m_InputSurfacesInfo;
    CFilterPropertiesVariationsAdapter m_Variations;

private:
    // Sets the window's ranges to channel filter `channel`'s part of the doubled inputs.
    template <class Window>
    void SelectChannel(Window& window, int channel) const
    {
        const TFilterInputsInfo<T> inputs(this->Channel(channel));
        inputs.ForEachChannelRange(channel, [&window](int kind, int offset, int count) {
            // The custom properties are shown once: both filters read them from the start.
            window.SetRange(kind, kind == kCustomPropertiesKind ? 0 : offset, count);
        });
    }
    // The view of the block's variations for one channel filter (bound at channel 0), or none without them.
    const IConstFilterPropertiesVariations* SelectVariations(const CProcessBlock& block, int channel)
    {
        if (!block.variations)
            return nullptr;
        if (channel == 0)
            m_Variations.SetVariations(*block.variations);
        SelectChannel(m_Variations, channel);
        return &m_Variations;
    }
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva
