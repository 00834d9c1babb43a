/*
 * Checks the conversion between three-byte MIDI messages and VST 3 events in both directions, each
 * from a table of cases. Towards the plug-in, status, note and value become an event at a given
 * sample offset on bus 0. Back from the plug-in, an event becomes a message whose time is the
 * block's start time plus the event's offset, with values outside the MIDI range brought back into
 * it. Messages and events that are not notes or poly pressure are refused by a false result, and
 * the loops then skip the field checks.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Zolva/Audio/MIDI/CMIDIEvent.h"
#include "Zolva/Audio/PluginHost/VST3Host/Processor/VST3MIDIConversion.h"

using namespace Zolva::Audio::VST3Host;
using Zolva::Audio::MIDI::CMIDIEvent;

TEST(VST3MIDIConversion, MessagesToPluginEvents)
{
    struct Case
    {
        unsigned char status, data1, data2;
        bool converted;
        int type, channel, pitch;
        float amount;
    };
    // The status byte splits into kind and channel: 0x8F is a note-off on channel 15, 0xA2 a poly
    // pressure on channel 2. The third byte is scaled by 127, so 127 gives 1.0. Controller 0xB0
    // and pitch bend 0xE0 must be refused.
    const Case cases[] = {
        {0x90, 60, 127, true, ::VST3::Event::kNoteOnEvent, 0, 60, 1.0f},
        {0x8F, 10, 0, true, ::VST3::Event::kNoteOffEvent, 15, 10, 0.0f},
        {0xA2, 64, 127, true, ::VST3::Event::kPolyPressureEvent, 2, 64, 1.0f},
        {0xB0, 7, 100, false, 0, 0, 0, 0.0f},
        {0xE0, 0, 64, false, 0, 0, 0, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.status));
        CMIDIEvent message;
        message.GetData()[0] = c.status;
        message.GetData()[1] = c.data1;
        message.GetData()[2] = c.data2;
        ::VST3::Event event;
        ASSERT_EQ(c.converted, ConvertMIDIToVST3Event(message, 17, event));
        if (!c.converted)
            continue;
        EXPECT_EQ(c.type, event.type);
        EXPECT_EQ(17, event.sampleOffset);
        EXPECT_EQ(0, event.busIndex);
        // Channel and pitch lead all three event structures, so they can be read through noteOn
        // whatever the type is.
        EXPECT_EQ(c.channel, event.noteOn.channel);
        EXPECT_EQ(c.pitch, event.noteOn.pitch);
        // The amount has no common place: noteOn has a tuning field before its velocity, so each
        // type is read through its own member.
        const float amount = c.type == ::VST3::Event::kNoteOnEvent    ? event.noteOn.velocity
                             : c.type == ::VST3::Event::kNoteOffEvent ? event.noteOff.velocity
                                                                      : event.polyPressure.pressure;
        EXPECT_FLOAT_EQ(c.amount, amount);
    }
    // A message shorter than three bytes is no note.
    CMIDIEvent shortMessage;
    shortMessage.GetData()[0] = 0x90;
    shortMessage.SetSize(2);
    ::VST3::Event event;
    EXPECT_FALSE(ConvertMIDIToVST3Event(shortMessage, 0, event));
}

TEST(VST3MIDIConversion, PluginEventsToMessagesAreHeldInRange)
{
    struct Case
    {
        int type, channel, pitch;
        float amount;
        bool converted;
        unsigned char bytes[3];
    };
    // NaN compares false with everything, so a range check made of plain comparisons would let it
    // through; the table expects it to become 0.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Channels wrap while the other values are clamped: channel 16 gives 0x90, not 0x9F, pitch 200
    // gives 127 and -5 gives 0. Amounts are rounded: 0.5 * 127 = 63.5 is sent as 64.
    const Case cases[] = {
        {::VST3::Event::kNoteOnEvent, 0, 60, 1.0f, true, {0x90, 60, 127}},
        {::VST3::Event::kNoteOnEvent, 16, 200, 2.0f, true, {0x90, 127, 127}},
        {::VST3::Event::kNoteOffEvent, 3, -5, -1.0f, true, {0x83, 0, 0}},
        {::VST3::Event::kPolyPressureEvent, 15, 64, nan, true, {0xAF, 64, 0}},
        {::VST3::Event::kNoteOnEvent, 1, 64, 0.5f, true, {0x91, 64, 64}},
        {::VST3::Event::kDataEvent, 0, 0, 0.0f, false, {0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pitch);
        ::VST3::Event event{};
        event.type = static_cast<uint16_t>(c.type);
        event.sampleOffset = 5;
        // The member filled must match the type. The data event also lands in the last branch,
        // where the contents do not matter because its type is refused.
        if (c.type == ::VST3::Event::kNoteOffEvent)
            event.noteOff = ::VST3::Event::NoteOffEvent{static_cast<int16_t>(c.channel), static_cast<int16_t>(c.pitch),
                                                        c.amount, 0, 0.0f};
        else if (c.type == ::VST3::Event::kPolyPressureEvent)
            event.polyPressure = ::VST3::Event::PolyPressureEvent{static_cast<int16_t>(c.channel),
                                                                  static_cast<int16_t>(c.pitch), c.amount, 0};
        else
            event.noteOn = ::VST3::Event::NoteOnEvent{static_cast<int16_t>(c.channel), static_cast<int16_t>(c.pitch),
                                                      0.0f, c.amount, 0, 0};
        CMIDIEvent message;
        ASSERT_EQ(c.converted, ConvertVST3EventToMIDI(event, 1024.0, message));
        if (!c.converted)
            continue;
        EXPECT_EQ(3, message.GetSize());
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(c.bytes[i], message.GetData()[i]) << "byte " << i;
        // Block start 1024 plus sample offset 5.
        EXPECT_DOUBLE_EQ(1029.0, message.GetTime());
    }
}
