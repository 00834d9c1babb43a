/*
 * Answers each query by asking the block's transport at that moment and, for positions, adding the
 * piece's offset. Set stores only the pointer, so the block's transport must outlive the queries
 * made through the piece. MovingOffset alone decides whether positions move, which keeps samples,
 * seconds, quarter notes and the bar start in step with each other.
 */
#include "Zolva/Audio/Plugin/Processing/CPieceTransportInfo.h"

#include <cmath>

namespace Zolva {
namespace Audio {
namespace Plugin {

CPieceTransportInfo::CPieceTransportInfo() : m_pBlock(nullptr), m_Offset(0), m_SampleRate(0.0)
{
}

CPieceTransportInfo::~CPieceTransportInfo() = default;

void CPieceTransportInfo::Set(const DSP::ITransportInfo* block, int offset, double sampleRate)
{
    m_pBlock = block;
    m_Offset = offset;
    m_SampleRate = sampleRate;
}

int CPieceTransportInfo::MovingOffset() const
{
    // An unknown sample rate also gives 0: the sample position could still be moved then, but the
    // seconds could not, and the two would disagree.
    return m_pBlock && m_pBlock->IsPlaying() && m_SampleRate > 0.0 ? m_Offset : 0;
}

double CPieceTransportInfo::OffsetInSeconds() const
{
    const int offset = MovingOffset();
    // A non-zero offset implies a sample rate above 0, so the division needs no check of its own.
    return offset ? offset / m_SampleRate : 0.0;
}

double CPieceTransportInfo::GetTempo() const
{
    return m_pBlock ? m_pBlock->GetTempo() : 0.0;
}

int CPieceTransportInfo::GetTimeSignatureNumerator() const
{
    return m_pBlock ? m_pBlock->GetTimeSignatureNumerator() : 0;
}

int CPieceTransportInfo::GetTimeSignatureDenominator() const
{
    return m_pBlock ? m_pBlock->GetTimeSignatureDenominator() : 0;
}

bool CPieceTransportInfo::IsPlaying() const
{
    return m_pBlock && m_pBlock->IsPlaying();
}

bool CPieceTransportInfo::IsLooping() const
{
    return m_pBlock && m_pBlock->IsLooping();
}

bool CPieceTransportInfo::IsRecording() const
{
    return m_pBlock && m_pBlock->IsRecording();
}

std::int64_t CPieceTransportInfo::GetPositionInSamples() const
{
    return m_pBlock ? m_pBlock->GetPositionInSamples() + MovingOffset() : 0;
}

double CPieceTransportInfo::GetPositionInSeconds() const
{
    return m_pBlock ? m_pBlock->GetPositionInSeconds() + OffsetInSeconds() : 0.0;
}

double CPieceTransportInfo::GetPositionInQuarterNotes() const
{
    if (!m_pBlock)
        return 0.0;
    const double tempo = m_pBlock->GetTempo();
    // At 48000 Hz an offset of 24000 samples is 0.5 s, which at a tempo of 120 moves the position
    // on by 0.5 * 120 / 60 = 1 quarter note.
    const double moved = tempo > 0.0 ? OffsetInSeconds() * tempo / 60.0 : 0.0;
    return m_pBlock->GetPositionInQuarterNotes() + moved;
}

double CPieceTransportInfo::GetBarStartInQuarterNotes() const
{
    if (!m_pBlock)
        return 0.0;
    double start = m_pBlock->GetBarStartInQuarterNotes();
    const int numerator = m_pBlock->GetTimeSignatureNumerator();
    const int denominator = m_pBlock->GetTimeSignatureDenominator();
    // An unmoved piece keeps the host's bar start exactly, and a meter without positive parts
    // would give no usable bar length to divide by.
    if (!MovingOffset() || numerator <= 0 || denominator <= 0)
        return start;
    // The bar length in quarter notes: 6/8 gives 6 * 4 / 8 = 3.
    const double bar = numerator * 4.0 / denominator;
    const double position = GetPositionInQuarterNotes();
    // The bars the piece's start lies past the block's bar start (none when the block's answers disagree).
    const double bars = std::floor((position - start) / bar);
    // With a bar start of 8 in 4/4 and a position of 13, floor(5 / 4) = 1 bar moves the start to
    // 12. A NaN fails the first test and an infinity the second, so neither reaches the result.
    if (bars >= 1.0 && std::isfinite(bars))
        start += bars * bar;
    return start;
}

double CPieceTransportInfo::GetLoopStartInQuarterNotes() const
{
    return m_pBlock ? m_pBlock->GetLoopStartInQuarterNotes() : 0.0;
}

double CPieceTransportInfo::GetLoopEndInQuarterNotes() const
{
    return m_pBlock ? m_pBlock->GetLoopEndInQuarterNotes() : 0.0;
}

int CPieceTransportInfo::GetSMPTEFrameRate() const
{
    return m_pBlock ? m_pBlock->GetSMPTEFrameRate() : 0;
}

double CPieceTransportInfo::GetSMPTEOffset() const
{
    return m_pBlock ? m_pBlock->GetSMPTEOffset() : 0.0;
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
