#pragma once

#include <cstdint>

namespace Zolva {
namespace Audio {
namespace DSP {

// The host's transport as a filter sees it during one block: tempo, meter, play, loop and record state and the
// positions. Built by the host adapter for each block; an answer the host cannot give is 0, 0.0 or false. Read
// on the audio thread.
class ITransportInfo
{
public:
    // Beats per minute.
    virtual double GetTempo() const = 0;
    virtual int GetTimeSignatureNumerator() const = 0;
    virtual int GetTimeSignatureDenominator() const = 0;
    virtual bool IsPlaying() const = 0;
    virtual bool IsLooping() const = 0;
    virtual bool IsRecording() const = 0;
    virtual std::int64_t GetPositionInSamples() const = 0;
    virtual double GetPositionInSeconds() const = 0;
    virtual double GetPositionInQuarterNotes() const = 0;
    virtual double GetBarStartInQuarterNotes() const = 0;
    virtual double GetLoopStartInQuarterNotes() const = 0;
    virtual double GetLoopEndInQuarterNotes() const = 0;
    // 0 when there is no time code.
    virtual int GetSMPTEFrameRate() const = 0;
    virtual double GetSMPTEOffset() const = 0;
    virtual ~ITransportInfo() {}
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva
