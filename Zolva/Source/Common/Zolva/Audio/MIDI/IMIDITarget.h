#pragma once

#include "Zolva/Audio/MIDI/IConstMIDIEvent.h"
#include "Zolva/Core/Containers/IConstVector.h"

namespace Zolva {
namespace Audio {
namespace MIDI {

// Anything that receives MIDI events: the host's MIDI output, the event buffers of hosted plug-ins, a filter's
// MIDI output target. The receiver copies what it takes; the caller keeps its events. Called on the audio thread
// of a block: implementations neither block nor allocate there.
class IMIDITarget
{
public:
    // True when the event was taken, false when the receiver is full.
    virtual bool SendEvent(const IConstMIDIEvent& event) = 0;
    // True when every event of the list was taken.
    virtual bool SendEvents(const Zolva::Containers::IConstVector<IConstMIDIEvent>& events) = 0;
    virtual ~IMIDITarget() {}
};

} // namespace MIDI
} // namespace Audio
} // namespace Zolva
