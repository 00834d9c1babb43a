#pragma once

#include "Zolva/Audio/MIDI/CMIDIEvent.h"
#include "Zolva/Audio/MIDI/IMIDITarget.h"
#include "Zolva/Core/Containers/IConstVector.h"
#include "Zolva/Core/Core/Vectors/Array.h"

namespace Zolva {
namespace Audio {
namespace MIDI {

// Keeps the MIDI events handed to it, in arrival order, in storage of a capacity fixed at construction, until its
// owner hands them on (GetEvents to another target's SendEvents) and empties it (Clear). A full buffer drops further
// events and says so through the result. Used for the MIDI a hosted plug-in sends between audio blocks.
//
// Threads: no lock; the owner serialises its use (a hosted processor's MIDI lock). Adding, reading and clearing
// neither allocate nor block, so they may run on the audio thread; only construction allocates.
class CBufferMIDITarget : public virtual IMIDITarget
{
public:
    // Empty, with room for `capacity` events (none for 0 or less).
    explicit CBufferMIDITarget(int capacity);
    ~CBufferMIDITarget() override;

    CBufferMIDITarget(const CBufferMIDITarget&) = delete;
    CBufferMIDITarget& operator=(const CBufferMIDITarget&) = delete;

    // Appends a copy of the event (count, four bytes, time); false, keeping nothing, when the buffer is full.
    bool AddEvent(const IConstMIDIEvent& event);
    // Appends the first events of the list that fit; true when every event was kept.
    bool AddEvents(const Zolva::Containers::IConstVector<IConstMIDIEvent>& events);

    // IMIDITarget: AddEvent and AddEvents.
    bool SendEvent(const IConstMIDIEvent& event) override;
    bool SendEvents(const Zolva::Containers::IConstVector<IConstMIDIEvent>& events) override;

    // The stored events, read-only: the count is the current event count and item i the i-th event kept.
    const Zolva::Containers::IConstVector<IConstMIDIEvent>& GetEvents() const;
    // Empties the buffer; the capacity stays.
    void Clear();

    int GetCapacity() const;

private:
    // The first m_Count events of the storage.
    class CStoredEvents : public virtual Zolva::Containers::IConstVector<IConstMIDIEvent>
    {
    public:
        explicit CStoredEvents(const CBufferMIDITarget& owner) : m_Owner(owner) {}
        int GetCount() const override { return m_Owner.m_Count; }
        const IConstMIDIEvent& GetItem(int index) const override { return m_Owner.m_Events[index]; }

    private:
        const CBufferMIDITarget& m_Owner;
    };

    // Sized to the capacity once; m_Count of its records are events.
    Zolva::Core::Array<CMIDIEvent> m_Events;
    int m_Count;
    CStoredEvents m_View;
};

} // namespace MIDI
} // namespace Audio
} // namespace Zolva
