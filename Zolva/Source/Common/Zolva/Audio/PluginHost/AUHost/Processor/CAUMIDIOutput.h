#pragma once

#include <AudioUnit/AudioUnitProperties.h>

#include "Zolva/Audio/MIDI/CBufferMIDITarget.h"
#include "Zolva/Audio/MIDI/IMIDITarget.h"
#include "Zolva/Core/System/CCriticalSection.h"

namespace Zolva {
namespace Audio {
namespace AUHost {

// Where the MIDI a hosted Audio Unit sends goes: during a block into the block's MIDI target, between blocks into a
// buffer of 2048 events that the next block's target receives first. Owned by the processor.
//
// Threads: Install and Remove run on the host's audio thread at the start and end of a block and take the lock only
// with try-locks (Remove spins on it: the sender's walk is short and allocates nothing). Receive (the unit's MIDI
// output callback) may run on any thread and holds the lock for its packet walk.
class CAUMIDIOutput
{
public:
    CAUMIDIOutput();
    CAUMIDIOutput(const CAUMIDIOutput&) = delete;
    CAUMIDIOutput& operator=(const CAUMIDIOutput&) = delete;

    // Makes the block's target (may be null) current and hands it what was buffered since the last block. A sender
    // walking its packets on another thread right now keeps the target out for this block (its MIDI waits in the
    // buffer for the next); without a target now or before nothing is done and no lock is taken. True when the
    // target was installed.
    bool Install(MIDI::IMIDITarget* target);
    // After the block: the target goes again (when one was installed), so that later MIDI is buffered.
    void Remove(bool installed);
    // The unit's packets, at most four bytes each, into the current target or the buffer. Times are taken from the
    // callback's sample time relative to the block's (`blockSampleTime`) when it is valid, else from the packets.
    // -1 for no packets.
    OSStatus Receive(const AudioTimeStamp* timeStamp, const MIDIPacketList* packets, double blockSampleTime);

private:
    void LockSpinning();

    System::CCriticalSection m_Lock;
    MIDI::IMIDITarget* m_pTarget;
    MIDI::CBufferMIDITarget m_Buffer;
};

} // namespace AUHost
} // namespace Audio
} // namespace Zolva
