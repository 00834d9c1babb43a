/*
 * Translates three kinds of MIDI message to the plug-in's note events and back. Both directions
 * first pick the event type from the status nibble or the type field, then go through a shared
 * template helper that is told which union member to touch and which float in it holds the amount.
 * Amounts are 0..127 on the MIDI side and 0..1 on the event side. Nothing is kept between calls,
 * so each conversion depends on its arguments alone.
 */
#include "Zolva/Audio/PluginHost/VST3Host/Processor/VST3MIDIConversion.h"

#include <cmath>
#include <cstring>

namespace Zolva {
namespace Audio {
namespace VST3Host {

namespace {

// Rounds to the nearest step, halves upwards: an event velocity of 0.5 arrives as 63.5 and becomes
// 64.
int ClampVST3MIDIByte(double value)
{
    // Only NaN differs from itself; it would pass both range tests below and reach lround, whose
    // result is then unspecified.
    if (!(value == value))
        return 0;
    if (value <= 0.0)
        return 0;
    if (value >= 127.0)
        return 127;
    return static_cast<int>(std::lround(value));
}

// The note events (note on, note off, poly pressure) share channel and pitch; their amount is the member named
// (velocity or pressure).
template <typename TNoteEvent>
bool SetVST3NoteFields(TNoteEvent& note, float TNoteEvent::*amountField, int16_t channel, int16_t pitch, float amount)
{
    note.channel = channel;
    note.pitch = pitch;
    note.*amountField = amount;
    return true;
}

template <typename TNoteEvent>
void GetVST3NoteFields(const TNoteEvent& note, float TNoteEvent::*amountField, int& channel, int& pitch,
                       double& amount)
{
    channel = note.channel;
    pitch = note.pitch;
    amount = note.*amountField;
}

} // namespace

bool ConvertMIDIToVST3Event(const MIDI::IConstMIDIEvent& message, ::VST3::int32 sampleOffset, ::VST3::Event& event)
{
    const unsigned char* bytes = message.GetData();
    if (!bytes || message.GetSize() < 3)
        return false;
    // The high nibble is the message kind, the low one the channel: 0x93 is a note on for channel
    // 3.
    const int kind = bytes[0] & 0xF0;
    const int16_t channel = static_cast<int16_t>(bytes[0] & 0x0F);
    const int16_t pitch = static_cast<int16_t>(bytes[1] & 0x7F);
    const float amount = static_cast<float>((bytes[2] & 0x7F) / 127.0);
    // Clears the whole event, union included, so the fields not set below stay zero. A message of
    // another kind therefore leaves a cleared event behind, while a too short one leaves it
    // untouched.
    std::memset(&event, 0, sizeof(event));
    event.busIndex = 0;
    event.sampleOffset = sampleOffset;
    event.ppqPosition = 0.0;
    event.flags = 0;
    switch (kind)
    {
    case 0x90:
        event.type = ::VST3::Event::kNoteOnEvent;
        return SetVST3NoteFields(event.noteOn, &::VST3::Event::NoteOnEvent::velocity, channel, pitch, amount);
    case 0x80:
        event.type = ::VST3::Event::kNoteOffEvent;
        return SetVST3NoteFields(event.noteOff, &::VST3::Event::NoteOffEvent::velocity, channel, pitch, amount);
    case 0xA0:
        event.type = ::VST3::Event::kPolyPressureEvent;
        return SetVST3NoteFields(event.polyPressure, &::VST3::Event::PolyPressureEvent::pressure, channel, pitch,
                                 amount);
    default:
        return false;
    }
}

bool ConvertVST3EventToMIDI(const ::VST3::Event& event, double blockOffset, MIDI::CMIDIEvent& message)
{
    int status = 0;
    int channel = 0;
    int pitch = 0;
    double amount = 0.0;
    switch (event.type)
    {
    case ::VST3::Event::kNoteOnEvent:
        status = 0x90;
        GetVST3NoteFields(event.noteOn, &::VST3::Event::NoteOnEvent::velocity, channel, pitch, amount);
        break;
    case ::VST3::Event::kNoteOffEvent:
        status = 0x80;
        GetVST3NoteFields(event.noteOff, &::VST3::Event::NoteOffEvent::velocity, channel, pitch, amount);
        break;
    case ::VST3::Event::kPolyPressureEvent:
        status = 0xA0;
        GetVST3NoteFields(event.polyPressure, &::VST3::Event::PolyPressureEvent::pressure, channel, pitch, amount);
        break;
    default:
        return false;
    }
    // A larger channel would spill into the kind: 16 (0x10) combined with 0x80 would turn a note
    // off into 0x90, a note on.
    if (channel < 0 || channel > 15)
        channel = 0;
    // Four bytes are written although the size is three, so the message's storage must hold at
    // least four.
    unsigned char* bytes = message.GetData();
    bytes[0] = static_cast<unsigned char>(status | channel);
    bytes[1] = static_cast<unsigned char>(pitch < 0 ? 0 : pitch > 127 ? 127 : pitch);
    bytes[2] = static_cast<unsigned char>(ClampVST3MIDIByte(amount * 127.0));
    bytes[3] = 0;
    message.SetSize(3);
    message.SetTime(static_cast<double>(event.sampleOffset) + blockOffset);
    return true;
}

} // namespace VST3Host
} // namespace Audio
} // namespace Zolva
