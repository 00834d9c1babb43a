/*
 * Answers transport questions by asking the host accessor and turning its ticks and samples into
 * quarter notes and seconds. The simple getters query the host on every call, while the loop and
 * bar getters go through FetchLoop and FetchBar, which fill mutable fields once. Those results are
 * not refreshed, so an object must not outlive the block it was built for.
 */
#include "ZolvaExt/RTASPlugin/CRTASTransportInfo.h"

#include "RTAS/CEffectMIDITransport.h"

#include <cmath>

namespace ZolvaExt {
namespace RTASPlugin {

// No host query happens here; the accessor is only stored, so it must stay valid as long as this
// object.
CRTASTransportInfo::CRTASTransportInfo(const CEffectMIDITransport* transport, double sampleRate)
    : m_pTransport(transport), m_LoopFetched(false), m_LoopValid(false), m_BarFetched(false), m_BarValid(false),
      m_Looping(false), m_BarStart(0.0), m_LoopStart(0.0),
      m_LoopEnd(0.0), m_TimeCodeFrameRate(0), m_TimeCodeOffset(0.0), m_SampleRate(sampleRate),
      m_TicksPerQuarterNote(960000.0)
{
}

CRTASTransportInfo::~CRTASTransportInfo() {}

double CRTASTransportInfo::GetTempo() const
{
    double tempo = 0.0;
    if (!m_pTransport || m_pTransport->GetCurrentTempo(&tempo) != kRTASNoError)
        return 0.0;
    return tempo;
}

int CRTASTransportInfo::GetTimeSignatureNumerator() const
{
    int32_t numerator = 0;
    int32_t denominator = 0;
    if (!m_pTransport || m_pTransport->GetCurrentMeter(&numerator, &denominator) != kRTASNoError)
        return 0;
    return numerator;
}

int CRTASTransportInfo::GetTimeSignatureDenominator() const
{
    int32_t numerator = 0;
    int32_t denominator = 0;
    if (!m_pTransport || m_pTransport->GetCurrentMeter(&numerator, &denominator) != kRTASNoError)
        return 0;
    return denominator;
}

bool CRTASTransportInfo::IsPlaying() const
{
    bool playing = false;
    if (!m_pTransport || m_pTransport->IsTransportPlaying(&playing) != kRTASNoError)
        return false;
    return playing;
}

bool CRTASTransportInfo::IsLooping() const
{
    FetchLoop();
    return m_LoopValid && m_Looping;
}

bool CRTASTransportInfo::IsRecording() const
{
    return false;
}

std::int64_t CRTASTransportInfo::GetPositionInSamples() const
{
    if (!m_pTransport)
        return 0;
    int64_t position = 0;
    // The host reports running and stopped positions through separate calls, so the play state is
    // asked first.
    const int32_t result = IsPlaying() ? m_pTransport->GetCurrentRTASSampleLocation(&position)
                                       : m_pTransport->GetStoppedSampleLocation(&position);
    return result == kRTASNoError ? position : 0;
}

double CRTASTransportInfo::GetPositionInSeconds() const
{
    // A zero sample rate would make the division below meaningless.
    if (m_SampleRate == 0.0)
        return 0.0;
    return static_cast<double>(GetPositionInSamples()) / m_SampleRate;
}

double CRTASTransportInfo::GetPositionInQuarterNotes() const
{
    int64_t ticks = 0;
    if (!m_pTransport || m_pTransport->GetCurrentTickPosition(&ticks) != kRTASNoError)
        return 0.0;
    return static_cast<double>(ticks) / m_TicksPerQuarterNote;
}

double CRTASTransportInfo::GetBarStartInQuarterNotes() const
{
    FetchBar();
    return m_BarValid ? m_BarStart : 0.0;
}

double CRTASTransportInfo::GetLoopStartInQuarterNotes() const
{
    FetchLoop();
    return m_LoopValid ? m_LoopStart : 0.0;
}

double CRTASTransportInfo::GetLoopEndInQuarterNotes() const
{
    FetchLoop();
    return m_LoopValid ? m_LoopEnd : 0.0;
}

int CRTASTransportInfo::GetSMPTEFrameRate() const
{
    return m_TimeCodeFrameRate;
}

double CRTASTransportInfo::GetSMPTEOffset() const
{
    return m_TimeCodeOffset;
}

void CRTASTransportInfo::FetchLoop() const
{
    if (m_LoopFetched)
        return;
    // Set before the query so that a failure is remembered too: m_LoopValid stays false and the
    // host is not asked again.
    m_LoopFetched = true;
    bool looping = false;
    int64_t start = 0;
    int64_t end = 0;
    if (!m_pTransport || m_pTransport->GetCurrentLoop(&looping, &start, &end) != kRTASNoError)
        return;
    m_Looping = looping;
    m_LoopStart = static_cast<double>(start) / m_TicksPerQuarterNote;
    m_LoopEnd = static_cast<double>(end) / m_TicksPerQuarterNote;
    m_LoopValid = true;
}

// Steps back from the current tick position to the bar's first tick. In 6/8 at tick 4420000, with
// beat 4 and 100000 ticks into it, a beat is 480000 ticks, so (4420000 - 100000 - 1440000) /
// 960000 gives 3.0 quarter notes.
void CRTASTransportInfo::FetchBar() const
{
    if (m_BarFetched)
        return;
    m_BarFetched = true;
    int64_t ticks = 0;
    if (!m_pTransport || m_pTransport->GetCurrentTickPosition(&ticks) != kRTASNoError)
        return;
    int32_t bar = 0;
    int32_t beat = 0;
    int64_t ticksIntoBeat = 0;
    if (m_pTransport->GetBarBeatPosition(GetPositionInSamples(), &bar, &beat, &ticksIntoBeat) != kRTASNoError)
        return;
    // A beat lasts one note of the meter's denominator: a quarter note in x/4, an eighth in x/8.
    const int denominator = GetTimeSignatureDenominator();
    // The denominator is 0 when the meter query fails; a beat then counts as a quarter note, which
    // also avoids dividing by zero.
    const double ticksPerBeat = denominator > 0 ? m_TicksPerQuarterNote * 4.0 / denominator : m_TicksPerQuarterNote;
    // Beats count from 1, so the first beat subtracts nothing; adding 0.5 before the floor rounds
    // to whole ticks.
    const double beatTicks = std::floor((beat - 1) * ticksPerBeat + 0.5);
    m_BarStart = (static_cast<double>(ticks - ticksIntoBeat) - beatTicks) / m_TicksPerQuarterNote;
    m_BarValid = true;
}

} // namespace RTASPlugin
} // namespace ZolvaExt
