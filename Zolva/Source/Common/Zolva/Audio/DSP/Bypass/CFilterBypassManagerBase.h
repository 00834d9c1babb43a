#pragma once

#include "Zolva/Audio/DSP/Streams/CDynamicAudioStream.h"
#include "Zolva/Audio/DSP/IFilter.h"
#include "Zolva/Core/CoreUtilities/TDynamicCollection.h"

namespace Zolva {
namespace Audio {
namespace DSP {

// The state of a bypass manager (see CFilterBypassManager, which holds the operations): the transition state,
// the crossfade gain and its per-sample step, the bypass flag, the bound filter (not owned), the delay lines of
// the dry signal and the latency they compensate. The scratch streams belong to the derived manager, which
// hands them in at construction.
class CFilterBypassManagerBase
{
public:
    typedef Zolva::CoreUtilities::TDynamicCollection<CDynamicAudioStream, IAudioStream> CStreams;

    // The transition states.
    enum EState
    {
        // The filter's input is faded; the outputs carry the delayed dry input.
        kInputFade = 0,
        // The outputs are crossfaded between the delayed dry input and the filter's output.
        kOutputCrossfade = 1,
        // No transition: the active flag alone decides.
        kSteady = 2
    };

    explicit CFilterBypassManagerBase(CStreams& scratchStreams);
    CFilterBypassManagerBase(const CFilterBypassManagerBase&) = delete;
    CFilterBypassManagerBase& operator=(const CFilterBypassManagerBase&) = delete;
    virtual ~CFilterBypassManagerBase();

    int GetState() const { return m_State; }
    float GetGain() const { return m_Gain; }
    // Gain change per sample; positive towards the filter's output, negative towards the dry signal.
    float GetStep() const { return m_Step; }
    // False while bypassed.
    bool IsActive() const { return m_Active; }
    IFilter* GetFilter() const { return m_pFilter; }
    double GetSampleRate() const { return m_SampleRate; }

protected:
    // Takes every member but the scratch streams (the delay lines deeply).
    void CopyStateFrom(const CFilterBypassManagerBase& other);

    CStreams& m_ScratchStreams;
    double m_SampleRate;
    int m_State;
    float m_Gain;
    float m_Step;
    bool m_Active;
    IFilter* m_pFilter;
    CStreams m_DelayLines;
    int m_Latency;
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva
