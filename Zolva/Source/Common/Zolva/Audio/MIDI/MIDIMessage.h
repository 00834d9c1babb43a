#pragma once

#include "Zolva/Audio/MIDI/EMIDIMessageType.h"
#include "Zolva/Audio/MIDI/IMIDIEvent.h"

namespace Zolva {
namespace Audio {
namespace MIDI {

// Readers and writers of the fields of a channel message on any event. Each one does nothing (a reader answers
// its "absent" value) when the event has no data; the data-byte accessors also need the byte count to cover the
// byte: byte 1 needs a count above 1, byte 2 a count above 2. None looks at the message type first (the note
// number of a control change is its controller number), and none writes outside the four bytes, whatever the
// count says. Safe on the audio thread: no allocation, no lock.

// The type code of the status byte (the count is not consulted); kMIDIOther when there is no data.
EMIDIMessageType GetMessageType(const IConstMIDIEvent& event);
// Sets the status nibble of codes 0-6 and keeps the channel; any other code changes nothing.
void SetMessageType(IMIDIEvent& event, int type);

// The channel 1-16 (the count is not consulted); 0 when there is no data.
int GetChannel(const IConstMIDIEvent& event);
// Channels above 0 only; values above 16 wrap (17 is channel 1).
void SetChannel(IMIDIEvent& event, int channel);

// Byte 1 (7 bits); -1 unless the count is above 1.
int GetNoteNumber(const IConstMIDIEvent& event);
int GetControllerNumber(const IConstMIDIEvent& event);
int GetProgramNumber(const IConstMIDIEvent& event);
int GetChannelPressure(const IConstMIDIEvent& event);
// Byte 2 (7 bits); -1 unless the count is above 2.
int GetNoteVelocity(const IConstMIDIEvent& event);
int GetControllerValue(const IConstMIDIEvent& event);

// Write value & 0x7F into byte 1 when the count is above 1.
void SetNoteNumber(IMIDIEvent& event, int value);
void SetControllerNumber(IMIDIEvent& event, int value);
void SetProgramNumber(IMIDIEvent& event, int value);
void SetChannelPressure(IMIDIEvent& event, int value);
// Write value & 0x7F into byte 2 when the count is above 2.
void SetNoteVelocity(IMIDIEvent& event, int value);
void SetControllerValue(IMIDIEvent& event, int value);

// The 14-bit bend of bytes 1 and 2 less 8192 (-8192..8191, 0 = centre); 0 unless the count is above 2.
int GetPitchBend(const IConstMIDIEvent& event);
// Writes value + 8192 into bytes 1 (low 7 bits) and 2 (high 7 bits) when the count is above 2; no clamping.
void SetPitchBend(IMIDIEvent& event, int value);

} // namespace MIDI
} // namespace Audio
} // namespace Zolva
