#pragma once

#include "Zolva/Audio/MIDI/CMIDIEvent.h"

namespace Zolva {
namespace Audio {
namespace MIDI {

// The order of events: true when a's time is less than b's. A time that is not a number counts as +infinity, so
// the order is total (NaN events go last, in their input order).
bool MIDIEventPrecedes(const CMIDIEvent& a, const CMIDIEvent& b);

// Sorts count events in place by time, stably (events of equal time keep their order), without allocating: a
// block merge sort with a cache of 64, 256 or 512 events on the stack chosen by the count. A null array or a
// count of 0 or less does nothing. For the audio thread: no heap, no lock.
void SortMIDIEvents(CMIDIEvent* events, int count);

} // namespace MIDI
} // namespace Audio
} // namespace Zolva
