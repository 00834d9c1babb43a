#pragma once

#include "VST2/VstTimeInfo.h"
#include "Zolva/Audio/DSP/ITransportInfo.h"

namespace Zolva {
namespace Audio {
namespace VSTHost {

// The time information record a hosted VST 2 plug-in reads (audioMasterGetTime), kept from the host's transport.
// Audio thread: no allocation, no lock. Host time is the monotonic clock in nanoseconds.

// The record zeroed, with the sample rate, the current host time and the common rules applied (tempo 100, 4/4,
// nanoseconds, ppq position and bar start valid).
void ResetVSTTimeInfo(VstTimeInfo& info, double sampleRate);
// The record updated from the transport: positions, tempo, meter, the play and record bits (the changed bit set
// for a change of them, cleared otherwise), the cycle, the time code, the host time, then the common rules. A null
// transport resets the record.
void UpdateVSTTimeInfo(VstTimeInfo& info, double sampleRate, const DSP::ITransportInfo* transport);
// The VST code of a transport's time-code frame rate (0 to 10); codes outside that range count as 0 (none).
VstInt32 VSTSmpteFrameRate(int transportCode);

} // namespace VSTHost
} // namespace Audio
} // namespace Zolva
