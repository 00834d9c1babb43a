/*
 * Extends the one-channel equaliser to two channels by keeping a second delay line beside the
 * base's. Each lifecycle step runs the base version first and then sizes or clears the right line.
 * Processing passes both lines to the base's ProcessChannels in a single call.
 */
#include "COrvyEQStereo.h"

#include "Zolva/Audio/DSP/Properties/CFilterProductInfo.h"
#include "Zolva/Audio/DSP/Configuration/CProcessInfo.h"
#include "Zolva/Audio/DSP/Properties/MakerInfo.h"

namespace PluginsFilters {

using namespace Zolva::Audio::DSP;
using Zolva::Audio::DSP::Algorithm::CCircularAudioBuffer;

COrvyEQStereo::COrvyEQStereo() : COrvyEQ(Config{2, 1}), m_RightDelayLine(0)
{
}

COrvyEQStereo::COrvyEQStereo(const COrvyEQStereo& other)
    : IFilter(), COrvyEQ(other), m_RightDelayLine(other.m_RightDelayLine)
{
}

COrvyEQStereo::~COrvyEQStereo()
{
}

IFilter* COrvyEQStereo::Clone() const
{
    return new COrvyEQStereo(*this);
}

const IConstFilterProductInfo& COrvyEQStereo::GetFilterInfo() const
{
    static const CFilterProductInfo info(kMakerName, "Orvy EQ (Stereo)", "5.0", kMakerCopyright, "",
                                         kCategoryUnclassified);
    return info;
}

const IProcessInfo& COrvyEQStereo::GetProcessInfo() const
{
    static const CProcessInfo info(2, 2);
    return info;
}

void COrvyEQStereo::SkipSamples(int samplesCount)
{
    COrvyEQ::SkipSamples(samplesCount);
    // A count of zero or less leaves the right history as it was.
    if (samplesCount > 0)
        m_RightDelayLine.Clear();
}

void COrvyEQStereo::OnInitialize(const CFilterInitParams& params)
{
    COrvyEQ::OnInitialize(params);
    // The negated comparison also catches a NaN rate, which a plain "<= 0" test would let through
    // to the sizing below.
    if (!(m_SampleRate > 0.0))
        return;
    // The ring only grows, and a failed allocation leaves it empty: then the filter stays uninitialised.
    if (m_RightDelayLine.SetSize(m_DelayLine.m_Size))
        LeaveUninitialized();
}

void COrvyEQStereo::OnReset()
{
    COrvyEQ::OnReset();
    m_RightDelayLine.Clear();
}

void COrvyEQStereo::DoProcess(const Zolva::Containers::IConstVector<IAudioStream>& inputs,
                              Zolva::Containers::IVector<IAudioStream>& outputs, int samplesCount,
                              const IConstFilterPropertiesVariations* variations)
{
    if (inputs.GetCount() < 2 || outputs.GetCount() < 2)
        return;
    // The order matches the streams: entry 0 holds the history of stream 0, entry 1 that of stream
    // 1.
    CCircularAudioBuffer* const delayLines[2] = {&m_DelayLine, &m_RightDelayLine};
    ProcessChannels(inputs, outputs, samplesCount, variations, delayLines, 2);
}

} // namespace PluginsFilters
