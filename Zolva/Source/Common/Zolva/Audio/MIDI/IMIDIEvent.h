#pragma once

#include "Zolva/Audio/MIDI/IConstMIDIEvent.h"

namespace Zolva {
namespace Audio {
namespace MIDI {

// The writable face of one MIDI message.
class IMIDIEvent : public virtual IConstMIDIEvent
{
public:
    using IConstMIDIEvent::GetData;

    // Stores the count as given; no check against the four bytes of the record.
    virtual void SetSize(int size) = 0;
    // The four message bytes, writable; null when the event has no storage.
    virtual unsigned char* GetData() = 0;
    virtual void SetTime(double time) = 0;
};

} // namespace MIDI
} // namespace Audio
} // namespace Zolva
