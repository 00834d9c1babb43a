#include "Zolva/Audio/PluginHost/VSTHost/Processor/VSTTimeInfo.h"

#include <cmath>
#include <cstring>

#include "Zolva/Core/System/CPreciseCPUWatch.h"

namespace Zolva {
namespace Audio {
namespace VSTHost {

namespace {

const VstInt32 kVSTTransportBits = kVstTransportChanged | kVstTransportPlaying | kVstTransportRecording;
const VstInt32 kVSTCycleBits = kVstTransportCycleActive | kVstCyclePosValid;

// Transport time-code codes 0 to 10 as VST frame-rate codes.
const VstInt32 kVSTSmpteCodes[11] = {kVstSmpte24fps,    kVstSmpte24fps,  kVstSmpte25fps,   kVstSmpte2997fps,
                                     kVstSmpte2997dfps, kVstSmpte30fps,  kVstSmpte30dfps,  kVstSmpte239fps,
                                     kVstSmpte249fps,   kVstSmpte599fps, kVstSmpte60fps};

double VSTHostNanoseconds() { return static_cast<double>(System::CPreciseCPUWatch::GetCurrentNanoseconds()); }

// A double truncated into the 32-bit range (NaN gives 0), without undefined conversions.
VstInt32 TruncateToVstInt32(double value)
{
    // The negated comparison also catches NaN, which fails every ordered comparison; value !=
    // value then tells it apart from a number that is too small.
    if (!(value > -2147483648.0))
        return value != value ? 0 : INT32_MIN;
    if (!(value < 2147483647.0))
        return INT32_MAX;
    return static_cast<VstInt32>(value);
}

void ApplyVSTTimeInfoRules(VstTimeInfo& info)
{
    info.flags |= kVstNanosValid;
    if (info.tempo != 0.0)
        info.flags |= kVstTempoValid;
    else
    {
        info.tempo = 100.0;
        info.flags &= ~kVstTempoValid;
    }
    // One zero half discards both: 3/0 becomes 4/4 with the valid bit cleared, not 3/4.
    if (info.timeSigNumerator != 0 && info.timeSigDenominator != 0)
        info.flags |= kVstTimeSigValid;
    else
    {
        info.timeSigNumerator = 4;
        info.timeSigDenominator = 4;
        info.flags &= ~kVstTimeSigValid;
    }
    info.flags |= kVstPpqPosValid | kVstBarsValid;
}

} // namespace

VstInt32 VSTSmpteFrameRate(int transportCode)
{
    // The range test keeps the index inside the 11 entries of the table.
    return transportCode >= 0 && transportCode <= 10 ? kVSTSmpteCodes[transportCode] : kVstSmpte24fps;
}

void ResetVSTTimeInfo(VstTimeInfo& info, double sampleRate)
{
    std::memset(&info, 0, sizeof(info));
    info.sampleRate = sampleRate;
    info.nanoSeconds = VSTHostNanoseconds();
    ApplyVSTTimeInfoRules(info);
}

void UpdateVSTTimeInfo(VstTimeInfo& info, double sampleRate, const DSP::ITransportInfo* transport)
{
    if (!transport)
    {
        // The reset also clears the play and record bits, so the next update from a playing
        // transport reports a change.
        ResetVSTTimeInfo(info, sampleRate);
        return;
    }
    info.sampleRate = sampleRate;
    info.samplePos = static_cast<double>(transport->GetPositionInSamples());
    info.tempo = transport->GetTempo();
    info.timeSigNumerator = transport->GetTimeSignatureNumerator();
    info.timeSigDenominator = transport->GetTimeSignatureDenominator();
    info.ppqPos = transport->GetPositionInQuarterNotes();
    info.barStartPos = transport->GetBarStartInQuarterNotes();

    const VstInt32 state = (transport->IsPlaying() ? kVstTransportPlaying : 0) |
                           (transport->IsRecording() ? kVstTransportRecording : 0);
    // The old bits must be compared before they are overwritten. Going from stopped to playing
    // sets the changed bit; the next update, still playing, clears it again.
    if (state == (info.flags & (kVstTransportPlaying | kVstTransportRecording)))
        info.flags &= ~kVstTransportChanged;
    else
        info.flags = (info.flags & ~kVSTTransportBits) | state | kVstTransportChanged;

    // When looping ends only the two bits go; the last cycle start and end stay in the record.
    if (transport->IsLooping())
    {
        info.cycleStartPos = transport->GetLoopStartInQuarterNotes();
        info.cycleEndPos = transport->GetLoopEndInQuarterNotes();
        info.flags |= kVSTCycleBits;
    }
    else
        info.flags &= ~kVSTCycleBits;

    const int code = transport->GetSMPTEFrameRate();
    // VST counts this offset in 80ths of a frame: 2.5 becomes 200, and a remaining fraction is cut
    // towards zero.
    info.smpteOffset = TruncateToVstInt32(transport->GetSMPTEOffset() * 80.0);
    info.smpteFrameRate = VSTSmpteFrameRate(code);
    // Codes 0 and 1 both give 24 fps in the table; only this bit tells "no time code" from a real
    // 24 fps.
    if (code > 0 && code <= 10)
        info.flags |= kVstSmpteValid;
    else
        info.flags &= ~kVstSmpteValid;
    info.nanoSeconds = VSTHostNanoseconds();
    ApplyVSTTimeInfoRules(info);
}

} // namespace VSTHost
} // namespace Audio
} // namespace Zolva
