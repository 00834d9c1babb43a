/*
 * Checks a fixed-capacity MIDI event buffer that copies events in until it is full and refuses the
 * rest. The tests feed it events whose time is their running number, so one helper can prove that
 * the kept events are the first ones, in order and without gaps. Single events and lists are both
 * tried, directly and through the target interface, and the add and clear calls must work without
 * allocating.
 */
#include "Zolva/Audio/MIDI/CBufferMIDITarget.h"

#include "Support/AllocationCounter.h"

#include "Zolva/Core/Containers/TConstVectorAdapter.h"
#include "Zolva/Core/Core/Vectors/Array.h"

#include <gtest/gtest.h>

namespace {

using Zolva::Audio::MIDI::CBufferMIDITarget;
using Zolva::Audio::MIDI::CMIDIEvent;
using Zolva::Audio::MIDI::IConstMIDIEvent;
// Presents an array of events as a list of the read-only interface. It is built from the array's
// address, so the tests keep the array in a named local.
typedef Zolva::Containers::TConstVectorAdapter<CMIDIEvent, IConstMIDIEvent, Zolva::Core::Array<CMIDIEvent>> EventList;

// Note-on events numbered from `first`: note = number % 128, time = number.
Zolva::Core::Array<CMIDIEvent> MakeEvents(int count, int first)
{
    Zolva::Core::Array<CMIDIEvent> events(count);
    for (int i = 0; i < count; ++i)
    {
        unsigned char* bytes = events[i].GetData();
        bytes[0] = 0x90;
        // Wrapped to stay a valid data byte: event 130 gets note 2. The time is not wrapped and
        // tells events with equal notes apart.
        bytes[1] = static_cast<unsigned char>((first + i) % 128);
        bytes[2] = 100;
        bytes[3] = 0x5A;
        events[i].SetTime(first + i);
    }
    return events;
}

// The buffer holds `count` events numbered from 0.
void ExpectNumbered(const CBufferMIDITarget& buffer, int count)
{
    // Checked first, so that the loop does not ask for items beyond the end.
    ASSERT_EQ(count, buffer.GetEvents().GetCount());
    for (int i = 0; i < count; ++i)
    {
        const IConstMIDIEvent& event = buffer.GetEvents().GetItem(i);
        ASSERT_EQ(double(i), event.GetTime());
        ASSERT_EQ(i % 128, event.GetData()[1]);
    }
}

TEST(CBufferMIDITarget, AddEventKeepsACopyUntilFull)
{
    CBufferMIDITarget buffer(2048);
    const Zolva::Core::Array<CMIDIEvent> events = MakeEvents(2049, 0);
    for (int i = 0; i < 2048; ++i)
        ASSERT_TRUE(buffer.AddEvent(events[i])) << i;
    EXPECT_FALSE(buffer.AddEvent(events[2048]));
    ExpectNumbered(buffer, 2048);

    const IConstMIDIEvent& kept = buffer.GetEvents().GetItem(5);
    EXPECT_EQ(3, kept.GetSize());
    EXPECT_EQ(0x90, kept.GetData()[0]);
    EXPECT_EQ(0x5A, kept.GetData()[3]) << "all four bytes are copied";

    buffer.Clear();
    EXPECT_EQ(0, buffer.GetEvents().GetCount());
    EXPECT_EQ(2048, buffer.GetCapacity());
    EXPECT_TRUE(buffer.AddEvent(events[0]));
}

TEST(CBufferMIDITarget, AddEventsKeepsTheFirstThatFit)
{
    const struct
    {
        const char* what;
        int held, added;
        bool result;
        int after;
    } cases[] = {
        {"10 events into 2040 of 2048 keep the first 8", 2040, 10, false, 2048},
        {"an empty list", 2040, 0, true, 2040},
        {"all fit exactly", 2038, 10, true, 2048},
        {"into a full buffer", 2048, 1, false, 2048},
    };
    for (const auto& c : cases)
    {
        CBufferMIDITarget buffer(2048);
        const Zolva::Core::Array<CMIDIEvent> held = MakeEvents(c.held, 0);
        ASSERT_TRUE(buffer.AddEvents(EventList(&held))) << c.what;
        // Numbering continues where the held events stop. With 2040 held and 10 added, numbers
        // 2040 to 2047 fit, and the buffer must read 0 to 2047 without a gap.
        const Zolva::Core::Array<CMIDIEvent> added = MakeEvents(c.added, c.held);
        Zolva::Audio::MIDI::IMIDITarget& target = buffer;
        EXPECT_EQ(c.result, target.SendEvents(EventList(&added))) << c.what;
        ExpectNumbered(buffer, c.after);
    }
}

TEST(CBufferMIDITarget, AddingAndClearingAllocateNothing)
{
    CBufferMIDITarget buffer(16);
    const Zolva::Core::Array<CMIDIEvent> events = MakeEvents(20, 0);
    const EventList list(&events);
    int allocations = -1;
    {
        ZolvaTest::CAllocationCounter counter;
        // Runs four events past the capacity of 16, so the refusal is measured as well.
        for (int i = 0; i < 20; ++i)
            buffer.AddEvent(events[i]);
        buffer.Clear();
        buffer.SendEvent(events[0]);
        buffer.AddEvents(list);
        allocations = counter.GetCount();
    }
    EXPECT_EQ(0, allocations);
    // After the clear, one sent event plus the first 15 of the list fill the buffer again.
    EXPECT_EQ(16, buffer.GetEvents().GetCount());
}

TEST(CBufferMIDITarget, ABufferWithoutCapacityKeepsNothing)
{
    CBufferMIDITarget buffer(0);
    EXPECT_FALSE(buffer.AddEvent(CMIDIEvent()));
    EXPECT_EQ(0, buffer.GetEvents().GetCount());
}

} // namespace
