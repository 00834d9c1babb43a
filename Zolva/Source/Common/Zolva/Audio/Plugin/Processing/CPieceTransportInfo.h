#pragma once

#include "Zolva/Audio/DSP/ITransportInfo.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

// The host's transport as one piece of a block sees it (CBlockPiece): while the transport plays, the positions
// are the block's moved on by the piece's offset in samples (seconds by the sample rate, quarter notes by the
// tempo as well), and the bar start follows the position into later bars of the meter; a stopped transport, the
// tempo, the meter, the loop and the time code are the block's. Without a block transport (or a sample rate) it
// answers as the block's would. Not owned; lives with its piece on the audio thread; no allocation, no lock.
class CPieceTransportInfo : public DSP::ITransportInfo
{
public:
    CPieceTransportInfo();
    ~CPieceTransportInfo() override;

    // The block's transport (may be null), the piece's first sample in the block and the sample rate (Hz).
    void Set(const DSP::ITransportInfo* block, int offset, double sampleRate);

    double GetTempo() const override;
    int GetTimeSignatureNumerator() const override;
    int GetTimeSignatureDenominator() const override;
    bool IsPlaying() const override;
    bool IsLooping() const override;
    bool IsRecording() const override;
    std::int64_t GetPositionInSamples() const override;
    double GetPositionInSeconds() const override;
    double GetPositionInQuarterNotes() const override;
    double GetBarStartInQuarterNotes() const override;
    double GetLoopStartInQuarterNotes() const override;
    double GetLoopEndInQuarterNotes() const override;
    int GetSMPTEFrameRate() const override;
    double GetSMPTEOffset() const override;

private:
    // The offset that moves the positions: the piece's while the transport plays, else 0.
    int MovingOffset() const;
    double OffsetInSeconds() const;

    const DSP::ITransportInfo* m_pBlock;
    int m_Offset;
    double m_SampleRate;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
