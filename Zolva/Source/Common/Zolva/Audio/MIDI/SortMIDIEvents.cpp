/*
 * Sorts events by time with a comparison that stays consistent for NaN times, choosing the sort's
 * cache size by the number of events.
 */
#include "Zolva/Audio/MIDI/SortMIDIEvents.h"

#include "Zolva/Audio/MIDI/BlockMergeSort.h"

#include <cmath>

namespace Zolva {
namespace Audio {
namespace MIDI {

bool MIDIEventPrecedes(const CMIDIEvent& a, const CMIDIEvent& b)
{
    const double first = a.GetTime();
    const double second = b.GetTime();
    // Two NaN times precede neither way and so keep their order; a plain < would make NaN
    // equivalent to every time, which breaks sorting.
    if (std::isnan(first))
        return false;
    if (std::isnan(second))
        return true;
    return first < second;
}

void SortMIDIEvents(CMIDIEvent* events, int count)
{
    if (!events || count <= 0)
        return;
    if (count < 64)
        BlockMergeSort<64>(events, events + count, MIDIEventPrecedes);
    else if (count < 256)
        BlockMergeSort<256>(events, events + count, MIDIEventPrecedes);
    else
        BlockMergeSort<512>(events, events + count, MIDIEventPrecedes);
}

} // namespace MIDI
} // namespace Audio
} // namespace Zolva
