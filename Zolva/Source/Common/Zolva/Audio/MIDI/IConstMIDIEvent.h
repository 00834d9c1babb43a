#pragma once

namespace Zolva {
namespace Audio {
namespace MIDI {

// The read-only face of one MIDI message: up to four message bytes (byte 0 the status byte, bytes 1 and 2 the
// data bytes, byte 3 carried along), the number of valid bytes and the message's position in samples from the
// start of the audio block it belongs to. A record belongs to one thread at a time.
class IConstMIDIEvent
{
public:
    // The number of valid message bytes; not bounded by the four bytes of the record.
    virtual int GetSize() const = 0;
    // The four message bytes, whatever the size says; null when the event has no storage.
    virtual const unsigned char* GetData() const = 0;
    // Samples from the start of the block; fractional positions are allowed.
    virtual double GetTime() const = 0;
    virtual ~IConstMIDIEvent() {}
};

} // namespace MIDI
} // namespace Audio
} // namespace Zolva
