/*
 * Fills the time information a plug-in reads with each block and moves it on between the parts of
 * a split block. The build step takes a snapshot of the transport; the advance step then works
 * from the context alone, using the sample rate, tempo, time signature and flags stored there. A
 * context must therefore be built before it is advanced.
 */
#include "Zolva/Audio/PluginHost/VST3Host/Processor/VST3ProcessContext.h"

#include <cmath>
#include <cstring>

#include "Zolva/Core/System/CPreciseCPUWatch.h"

namespace Zolva {
namespace Audio {
namespace VST3Host {

void BuildVST3ProcessContext(::VST3::ProcessContext& context, const DSP::ITransportInfo* transport, double sampleRate)
{
    typedef ::VST3::ProcessContext Context;
    std::memset(&context, 0, sizeof(context));
    context.sampleRate = sampleRate;
    if (transport)
    {
        // These flags tell the plug-in which fields it may read; without a transport they stay
        // clear and the fields stay zero.
        context.state = Context::kProjectTimeMusicValid | Context::kTempoValid | Context::kBarPositionValid |
                        Context::kTimeSigValid;
        context.projectTimeSamples = transport->GetPositionInSamples();
        context.tempo = transport->GetTempo();
        context.timeSigNumerator = transport->GetTimeSignatureNumerator();
        context.timeSigDenominator = transport->GetTimeSignatureDenominator();
        context.projectTimeMusic = transport->GetPositionInQuarterNotes();
        context.barPositionMusic = transport->GetBarStartInQuarterNotes();
        if (transport->IsPlaying())
            context.state |= Context::kPlaying;
        if (transport->IsRecording())
            context.state |= Context::kRecording;
        // The cycle bounds stay zero and unflagged when not looping.
        if (transport->IsLooping())
        {
            context.state |= Context::kCycleActive | Context::kCycleValid;
            context.cycleStartMusic = transport->GetLoopStartInQuarterNotes();
            context.cycleEndMusic = transport->GetLoopEndInQuarterNotes();
        }
    }
    context.systemTime = static_cast<::VST3::int64>(System::CPreciseCPUWatch::GetCurrentNanoseconds());
    context.state |= Context::kSystemTimeValid;
}

void AdvanceVST3ProcessContext(::VST3::ProcessContext& context, int samples)
{
    typedef ::VST3::ProcessContext Context;
    const double rate = context.sampleRate;
    if (context.state & (Context::kPlaying | Context::kRecording))
    {
        context.projectTimeSamples += samples;
        if (rate > 0.0)
        {
            // 24000 samples at 48000 Hz and tempo 120 are 0.5 s, so one quarter note.
            context.projectTimeMusic += samples / rate * context.tempo / 60.0;
            // Bar length in quarter notes: 6/8 gives 6 * 4 / 8 = 3. A zero denominator takes the
            // numerator as quarter notes instead of dividing by it. With 4/4, a bar start of 0 and
            // a position of 9.5, floor(9.5 / 4) = 2 bars move the start to 8.
            const double bar = context.timeSigDenominator != 0
                                   ? context.timeSigNumerator * 4.0 / context.timeSigDenominator
                                   : static_cast<double>(context.timeSigNumerator);
            // Whole bars at once: a tiny bar or a far jump never loops long.
            if (bar > 0.0 && std::isfinite(context.projectTimeMusic) &&
                context.projectTimeMusic >= context.barPositionMusic + bar)
                context.barPositionMusic += std::floor((context.projectTimeMusic - context.barPositionMusic) / bar) * bar;
        }
    }
    // A rate so small that the step leaves the 64-bit range leaves the system time alone.
    const double nanoseconds = rate > 0.0 ? samples / rate * 1000000000.0 : 0.0;
    // Converting a double outside the 64-bit range is undefined, and 9.0e18 lies just below that
    // limit. The fraction is dropped: 64 samples at 48000 Hz add 1333333 ns.
    if (nanoseconds > 0.0 && nanoseconds < 9.0e18)
        context.systemTime += static_cast<::VST3::int64>(nanoseconds);
}

} // namespace VST3Host
} // namespace Audio
} // namespace Zolva
