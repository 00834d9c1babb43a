/*
 * Checks the four-byte MIDI event record and the free functions that read and write its fields.
 * The status byte holds the message type in its high nibble and the channel in its low nibble, and
 * the tests compare raw bytes to show that changing one leaves the other alone. The event's size
 * decides which data bytes an accessor may use: readers answer a fixed absent value and writers do
 * nothing when the byte is not covered. An event with no storage at all must behave in the same
 * quiet way.
 */
#include "Zolva/Audio/MIDI/CMIDIEvent.h"
#include "Zolva/Audio/MIDI/IMIDITarget.h"
#include "Zolva/Audio/MIDI/MIDIMessage.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Zolva::Audio::MIDI;

namespace {

// The fourth byte is not set here and stays zero, which lets a test notice a stray write to it.
CMIDIEvent MakeEvent(unsigned char status, unsigned char data1, unsigned char data2, int size)
{
    CMIDIEvent event;
    event.GetData()[0] = status;
    event.GetData()[1] = data1;
    event.GetData()[2] = data2;
    event.SetSize(size);
    return event;
}

std::vector<unsigned char> Bytes(const IConstMIDIEvent& event)
{
    // Reads four bytes whatever size the event reports, so it suits only events that have storage.
    const unsigned char* data = event.GetData();
    return std::vector<unsigned char>(data, data + 4);
}

// An event without storage, as an interface implementation may have.
class CNoDataEvent : public IMIDIEvent
{
public:
    // Claims three bytes although GetData gives null, so accessors cannot rely on the size alone.
    int GetSize() const override { return 3; }
    const unsigned char* GetData() const override { return nullptr; }
    double GetTime() const override { return 0.0; }
    void SetSize(int) override {}
    unsigned char* GetData() override { return nullptr; }
    void SetTime(double) override {}
};

} // namespace

TEST(CMIDIEventTest, DefaultEventIsAThreeByteMessageOfZeros)
{
    const CMIDIEvent event;
    EXPECT_EQ(3, event.GetSize());
    EXPECT_EQ(0.0, event.GetTime());
    EXPECT_EQ((std::vector<unsigned char>{0, 0, 0, 0}), Bytes(event));
    EXPECT_EQ(kMIDIOther, GetMessageType(event));
    EXPECT_EQ(1, GetChannel(event));
    EXPECT_EQ(0, GetNoteNumber(event));
    EXPECT_EQ(0, GetNoteVelocity(event));
    // Both data bytes are zero, the lowest 14-bit value, and the centre of 8192 is subtracted: 0 -
    // 8192.
    EXPECT_EQ(-8192, GetPitchBend(event));
}

TEST(CMIDIEventTest, CopiesCarryAllFourBytesWhateverTheCount)
{
    CMIDIEvent source = MakeEvent(0xC5, 0x11, 0x22, 1);
    source.GetData()[3] = 0x33;
    source.SetTime(12.5);

    const CMIDIEvent copy(source);
    // The cast selects the constructor taking the interface; without it the plain copy constructor
    // would be tested twice.
    const CMIDIEvent fromInterface(static_cast<const IConstMIDIEvent&>(source));
    CMIDIEvent assigned;
    assigned = source;
    for (const CMIDIEvent* event : std::vector<const CMIDIEvent*>{&copy, &fromInterface, &assigned})
    {
        EXPECT_EQ((std::vector<unsigned char>{0xC5, 0x11, 0x22, 0x33}), Bytes(*event));
        EXPECT_EQ(1, event->GetSize());
        EXPECT_EQ(12.5, event->GetTime());
    }
}

TEST(CMIDIEventTest, MessageTypeCodesMapToStatusNibbles)
{
    struct Case
    {
        unsigned char status;
        EMIDIMessageType type;
    };
    const Case cases[] = {{0x80, kMIDINoteOff},         {0x9F, kMIDINoteOn},        {0xB3, kMIDIControlChange},
                          {0xC0, kMIDIProgramChange},   {0xE1, kMIDIPitchBend},     {0xA2, kMIDIPolyKeyPressure},
                          {0xD4, kMIDIChannelPressure}, {0xF0, kMIDIOther},         {0x70, kMIDIOther}};
    for (const Case& c : cases)
    {
        const CMIDIEvent event = MakeEvent(c.status, 0, 0, 0); // the count is not consulted
        EXPECT_EQ(c.type, GetMessageType(event)) << std::hex << int(c.status);
        // Starts with only the channel nibble, so the full status must come from the type code:
        // 0x0F with note-on becomes 0x9F.
        CMIDIEvent written = MakeEvent(c.status & 0x0F, 0, 0, 3);
        if (c.type != kMIDIOther)
        {
            SetMessageType(written, c.type);
            EXPECT_EQ(c.status, written.GetData()[0]);
        }
    }
}

TEST(CMIDIEventTest, SetMessageTypeKeepsTheChannelAndIgnoresUnknownCodes)
{
    CMIDIEvent event = MakeEvent(0x93, 0, 0, 3);
    SetMessageType(event, 5);
    // The high nibble is not simply the code plus 8: code 5 gives 0xA and code 6 gives 0xD, so a
    // table or a switch is needed.
    EXPECT_EQ(0xA3, event.GetData()[0]);
    EXPECT_EQ(kMIDIPolyKeyPressure, GetMessageType(event));
    SetMessageType(event, 6);
    EXPECT_EQ(0xD3, event.GetData()[0]);
    for (int code : {7, 8, -1})
    {
        SetMessageType(event, code);
        EXPECT_EQ(0xD3, event.GetData()[0]) << code;
    }
}

TEST(CMIDIEventTest, ChannelsAreOneBasedAndWrap)
{
    CMIDIEvent event = MakeEvent(0x93, 0, 0, 3);
    EXPECT_EQ(4, GetChannel(event));
    // Channels below 1 are ignored rather than wrapped, so the status stays 0x93.
    SetChannel(event, 0);
    SetChannel(event, -3);
    EXPECT_EQ(0x93, event.GetData()[0]);
    SetChannel(event, 16);
    EXPECT_EQ(0x9F, event.GetData()[0]);
    EXPECT_EQ(16, GetChannel(event));
    // Above 16 the number wraps: 17 - 1 = 16, whose low four bits are 0, which is channel 1 again.
    SetChannel(event, 17);
    EXPECT_EQ(0x90, event.GetData()[0]);
}

TEST(CMIDIEventTest, DataBytesNeedTheCountToCoverThem)
{
    CMIDIEvent program = MakeEvent(0xC0, 0x85, 0x66, 2); // a two-byte program change
    // The top bit of a data byte is masked off: 0x85 becomes 5. Size 2 covers this byte but not
    // the one after it.
    EXPECT_EQ(5, GetProgramNumber(program));
    EXPECT_EQ(5, GetNoteNumber(program));
    EXPECT_EQ(5, GetControllerNumber(program));
    EXPECT_EQ(5, GetChannelPressure(program));
    EXPECT_EQ(-1, GetControllerValue(program));
    EXPECT_EQ(-1, GetNoteVelocity(program));
    // The absent pitch bend is 0, the centre position, because -1 would be a real bend value.
    EXPECT_EQ(0, GetPitchBend(program));
    SetNoteVelocity(program, 9);
    SetControllerValue(program, 9);
    SetPitchBend(program, 100);
    EXPECT_EQ((std::vector<unsigned char>{0xC0, 0x85, 0x66, 0}), Bytes(program));
    SetProgramNumber(program, 200);
    // Writers mask to seven bits as well: 200 - 128 = 72.
    EXPECT_EQ(72, program.GetData()[1]);

    CMIDIEvent single = MakeEvent(0xF8, 0x10, 0x20, 1);
    EXPECT_EQ(-1, GetNoteNumber(single));
    SetNoteNumber(single, 3);
    SetChannelPressure(single, 3);
    SetControllerNumber(single, 3);
    EXPECT_EQ(0x10, single.GetData()[1]);

    // A count above four acts as a three-byte message and never reaches beyond the record.
    CMIDIEvent large = MakeEvent(0xB0, 1, 2, 100);
    SetControllerValue(large, 200);
    EXPECT_EQ(72, GetControllerValue(large));
    EXPECT_EQ(0, large.GetData()[3]);
}

TEST(CMIDIEventTest, PitchBendRoundTripsWithoutClamping)
{
    struct Case
    {
        int value;
        unsigned char low, high;
        int readBack;
    };
    // The stored value is u = value + 8192, with its low seven bits in the first data byte and u /
    // 128, masked to seven bits, in the second. For 1, u is 8193, giving 0x01 and 0x40. For 8192,
    // u is 16384 and both bytes mask to zero. For -8193, division rounds towards zero, so the high
    // byte is 0 where a right shift would give 0x7F, and reading back yields 127 - 8192 = -8065.
    const Case cases[] = {{0, 0x00, 0x40, 0},       {8191, 0x7F, 0x7F, 8191}, {-8192, 0x00, 0x00, -8192},
                          {1, 0x01, 0x40, 1},       {8192, 0x00, 0x00, -8192}, // wraps: no clamping
                          {-8193, 0x7F, 0x00, -8065}};                          // u = -1: (-1 / 128) = 0
    for (const Case& c : cases)
    {
        CMIDIEvent event = MakeEvent(0xE0, 0, 0, 3);
        SetPitchBend(event, c.value);
        EXPECT_EQ(c.low, event.GetData()[1]) << c.value;
        EXPECT_EQ(c.high, event.GetData()[2]) << c.value;
        EXPECT_EQ(c.readBack, GetPitchBend(event)) << c.value;
    }
}

TEST(CMIDIEventTest, EventsWithoutDataAnswerTheAbsentValues)
{
    CNoDataEvent event;
    const IConstMIDIEvent& constEvent = event;
    EXPECT_EQ(kMIDIOther, GetMessageType(constEvent));
    // Real channels run from 1 to 16, so 0 can stand for "none".
    EXPECT_EQ(0, GetChannel(constEvent));
    EXPECT_EQ(-1, GetNoteNumber(constEvent));
    EXPECT_EQ(-1, GetControllerValue(constEvent));
    EXPECT_EQ(0, GetPitchBend(constEvent));
    // Writers do nothing (and do not crash).
    SetMessageType(event, 1);
    SetChannel(event, 2);
    SetNoteNumber(event, 3);
    SetNoteVelocity(event, 4);
    SetPitchBend(event, 5);

    // Copying from a source with null data must leave zeroed bytes instead of reading through the
    // pointer.
    const CMIDIEvent copy(constEvent);
    EXPECT_EQ((std::vector<unsigned char>{0, 0, 0, 0}), Bytes(copy));
}

TEST(CMIDIEventTest, OutgoingControllerMessageIsBuiltInAReusedRecord)
{
    // A default event already has size 3, so both controller setters take effect without a call to
    // SetSize.
    CMIDIEvent event;
    SetMessageType(event, kMIDIControlChange);
    SetChannel(event, 10);
    SetControllerNumber(event, 7);
    SetControllerValue(event, 127);
    event.SetTime(0.0);
    EXPECT_EQ((std::vector<unsigned char>{0xB9, 7, 127, 0}), Bytes(event));
    EXPECT_EQ(kMIDIControlChange, GetMessageType(event));
    EXPECT_EQ(10, GetChannel(event));
}
