/*
 * Routes the MIDI a hosted unit sends into the current block's target or into a buffer kept for a
 * later block. Install and Remove bracket the block and switch m_pTarget, while Receive chooses
 * the destination once and holds the lock until its last packet, so the target cannot change under
 * it.
 */
#include "Zolva/Audio/PluginHost/AUHost/Processor/CAUMIDIOutput.h"

#include <algorithm>
#include <cstring>

#include "Zolva/Audio/MIDI/CMIDIEvent.h"

namespace Zolva {
namespace Audio {
namespace AUHost {

namespace {

const int kAUMIDIBufferCapacity = 2048;

} // namespace

CAUMIDIOutput::CAUMIDIOutput() : m_pTarget(nullptr), m_Buffer(kAUMIDIBufferCapacity) {}

void CAUMIDIOutput::LockSpinning()
{
    while (!m_Lock.TryLock())
    {
    }
}

bool CAUMIDIOutput::Install(MIDI::IMIDITarget* target)
{
    if ((!target && !m_pTarget) || !m_Lock.TryLock())
        return false;
    m_pTarget = target;
    // Sent under the lock, so that no new event can overtake the buffered ones.
    if (m_pTarget && m_Buffer.GetEvents().GetCount() > 0)
    {
        m_pTarget->SendEvents(m_Buffer.GetEvents());
        m_Buffer.Clear();
    }
    m_Lock.Unlock();
    return true;
}

void CAUMIDIOutput::Remove(bool installed)
{
    if (!installed || !m_pTarget)
        return;
    // A single try is not enough here: if it failed, the pointer would outlive the block.
    LockSpinning();
    m_pTarget = nullptr;
    m_Lock.Unlock();
}

OSStatus CAUMIDIOutput::Receive(const AudioTimeStamp* timeStamp, const MIDIPacketList* packets,
                                double blockSampleTime)
{
    if (!packets || packets->numPackets == 0)
        return -1;
    LockSpinning();
    MIDI::IMIDITarget& target = m_pTarget ? *m_pTarget : static_cast<MIDI::IMIDITarget&>(m_Buffer);
    const MIDIPacket* packet = &packets->packet[0];
    for (UInt32 i = 0; i < packets->numPackets; ++i, packet = MIDIPacketNext(packet))
    {
        const UInt16 length = packet->length;
        if (length == 0)
            continue;
        MIDI::CMIDIEvent event;
        // A three-byte note message fits whole; a longer packet keeps its first four bytes.
        const int count = std::min<int>(length, 4);
        std::memcpy(event.GetData(), packet->data, static_cast<size_t>(count));
        event.SetSize(count);
        double time = static_cast<double>(packet->timeStamp);
        if (timeStamp && (timeStamp->mFlags & kAudioTimeStampSampleTimeValid))
            time = timeStamp->mSampleTime - blockSampleTime;
        event.SetTime(time);
        target.SendEvent(event);
    }
    m_Lock.Unlock();
    return noErr;
}

} // namespace AUHost
} // namespace Audio
} // namespace Zolva
