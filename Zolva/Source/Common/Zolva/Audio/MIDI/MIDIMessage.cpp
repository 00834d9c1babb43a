/*
 * Packs and unpacks the fields of channel messages in an event's raw bytes. Byte 0 holds the type
 * in its high nibble and the channel in its low nibble, so the setter of one masks out and keeps
 * the other, and the two can be set in either order. The 7-bit fields go through two helpers that
 * check storage and size, while pitch bend spreads 14 bits over both data bytes and makes its own
 * check. The event's size must cover a data byte before that byte is written, or the write is
 * dropped.
 */
#include "Zolva/Audio/MIDI/MIDIMessage.h"

namespace Zolva {
namespace Audio {
namespace MIDI {

namespace {

// Status nibble of each type code 0-6.
const unsigned char kStatusOfType[] = {0x80, 0x90, 0xB0, 0xC0, 0xE0, 0xA0, 0xD0};

// Data byte `index` (1 or 2) when the event has data and its count covers the byte; -1 otherwise.
int ReadDataByte(const IConstMIDIEvent& event, int index)
{
    const unsigned char* data = event.GetData();
    if (!data || event.GetSize() <= index)
        return -1;
    return data[index] & 0x7F;
}

void WriteDataByte(IMIDIEvent& event, int index, int value)
{
    unsigned char* data = event.GetData();
    if (!data || static_cast<const IConstMIDIEvent&>(event).GetSize() <= index)
        return;
    data[index] = static_cast<unsigned char>(value & 0x7F);
}

} // namespace

EMIDIMessageType GetMessageType(const IConstMIDIEvent& event)
{
    const unsigned char* data = event.GetData();
    if (!data)
        return kMIDIOther;
    const unsigned char status = data[0] & 0xF0;
    // The table index is the type code, so the table must stay in the order of EMIDIMessageType.
    // Status 0x93 masks to 0x90, found at index 1, a note-on; the velocity is not looked at, so a
    // note-on of velocity 0 is still a note-on.
    for (int type = 0; type < kMIDIOther; ++type)
        if (kStatusOfType[type] == status)
            return static_cast<EMIDIMessageType>(type);
    return kMIDIOther;
}

void SetMessageType(IMIDIEvent& event, int type)
{
    unsigned char* data = event.GetData();
    if (!data || type < 0 || type >= kMIDIOther)
        return;
    data[0] = static_cast<unsigned char>((data[0] & 0x0F) | kStatusOfType[type]);
}

int GetChannel(const IConstMIDIEvent& event)
{
    const unsigned char* data = event.GetData();
    return data ? (data[0] & 0x0F) + 1 : 0;
}

void SetChannel(IMIDIEvent& event, int channel)
{
    unsigned char* data = event.GetData();
    if (!data || channel <= 0)
        return;
    // Channels count from 1 outside and from 0 in the byte: channel 10 is stored as 9, and 17
    // gives 16 & 0x0F = 0, which reads back as 1.
    data[0] = static_cast<unsigned char>((data[0] & 0xF0) | ((channel - 1) & 0x0F));
}

int GetNoteNumber(const IConstMIDIEvent& event)
{
    return ReadDataByte(event, 1);
}

int GetControllerNumber(const IConstMIDIEvent& event)
{
    return ReadDataByte(event, 1);
}

int GetProgramNumber(const IConstMIDIEvent& event)
{
    return ReadDataByte(event, 1);
}

int GetChannelPressure(const IConstMIDIEvent& event)
{
    return ReadDataByte(event, 1);
}

int GetNoteVelocity(const IConstMIDIEvent& event)
{
    return ReadDataByte(event, 2);
}

int GetControllerValue(const IConstMIDIEvent& event)
{
    return ReadDataByte(event, 2);
}

void SetNoteNumber(IMIDIEvent& event, int value)
{
    WriteDataByte(event, 1, value);
}

void SetControllerNumber(IMIDIEvent& event, int value)
{
    WriteDataByte(event, 1, value);
}

void SetProgramNumber(IMIDIEvent& event, int value)
{
    WriteDataByte(event, 1, value);
}

void SetChannelPressure(IMIDIEvent& event, int value)
{
    WriteDataByte(event, 1, value);
}

void SetNoteVelocity(IMIDIEvent& event, int value)
{
    WriteDataByte(event, 2, value);
}

void SetControllerValue(IMIDIEvent& event, int value)
{
    WriteDataByte(event, 2, value);
}

int GetPitchBend(const IConstMIDIEvent& event)
{
    const unsigned char* data = event.GetData();
    if (!data || event.GetSize() <= 2)
        return 0;
    // Byte 1 is the low half: bytes 0x00 and 0x40 give (64 << 7) - 8192 = 0, the centre.
    return (((data[2] & 0x7F) << 7) | (data[1] & 0x7F)) - 8192;
}

void SetPitchBend(IMIDIEvent& event, int value)
{
    unsigned char* data = event.GetData();
    if (!data || static_cast<const IConstMIDIEvent&>(event).GetSize() <= 2)
        return;
    // A value just above the range wraps: 8192 becomes 16384, whose two 7-bit halves are both 0,
    // and reads back as -8192.
    const long long shifted = static_cast<long long>(value) + 8192; // no overflow for any int
    data[1] = static_cast<unsigned char>(shifted & 0x7F);
    data[2] = static_cast<unsigned char>((shifted / 128) & 0x7F);
}

} // namespace MIDI
} // namespace Audio
} // namespace Zolva
