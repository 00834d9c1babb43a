#pragma once

#include "VST3/IEventList.h"
#include "Zolva/Audio/MIDI/CMIDIEvent.h"
#include "Zolva/Audio/MIDI/IConstMIDIEvent.h"

namespace Zolva {
namespace Audio {
namespace VST3Host {

// The plug-in's event for a note on (0x9n), note off (0x8n) or polyphonic pressure (0xAn) message: bus 0, flags 0,
// musical position 0, channel n, the note number as pitch, byte 2 / 127 as velocity or pressure, note id 0, tuning
// and length 0, at the sample offset given. False for any other message (and for one of fewer than three bytes or
// without storage). Audio thread: no allocation.
bool ConvertMIDIToVST3Event(const MIDI::IConstMIDIEvent& message, ::VST3::int32 sampleOffset, ::VST3::Event& event);

// The message for a plug-in's note on, note off or polyphonic pressure event: three bytes, status 0x9n, 0x8n or
// 0xAn with the event's channel when it lies in 0..15 (else 0), the pitch held within 0..127, the velocity or
// pressure times 127 rounded and held within 0..127 (0 for a value that is not a number), at the event's sample
// offset plus `blockOffset`. False for any other event type. Audio thread: no allocation.
bool ConvertVST3EventToMIDI(const ::VST3::Event& event, double blockOffset, MIDI::CMIDIEvent& message);

} // namespace VST3Host
} // namespace Audio
} // namespace Zolva
