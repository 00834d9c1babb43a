/*
 * Sets up and copies the state shared by the bypass operations, keeping each manager's scratch
 * streams its own.
 */
#include "Zolva/Audio/DSP/Bypass/CFilterBypassManagerBase.h"

namespace Zolva {
namespace Audio {
namespace DSP {

// Starts active and steady with a step of 0, so switches are immediate until a ramp time is set.
CFilterBypassManagerBase::CFilterBypassManagerBase(CStreams& scratchStreams)
    : m_ScratchStreams(scratchStreams), m_SampleRate(0.0), m_State(kSteady), m_Gain(0.0f), m_Step(0.0f),
      m_Active(true), m_pFilter(nullptr), m_Latency(0)
{
}

CFilterBypassManagerBase::~CFilterBypassManagerBase()
{
}

// The scratch reference stays bound to this manager's own streams.
void CFilterBypassManagerBase::CopyStateFrom(const CFilterBypassManagerBase& other)
{
    if (this == &other)
        return;
    m_SampleRate = other.m_SampleRate;
    m_State = other.m_State;
    m_Gain = other.m_Gain;
    m_Step = other.m_Step;
    m_Active = other.m_Active;
    m_pFilter = other.m_pFilter;
    m_DelayLines = other.m_DelayLines;
    m_Latency = other.m_Latency;
}

} // namespace DSP
} // namespace Audio
} // namespace Zolva
