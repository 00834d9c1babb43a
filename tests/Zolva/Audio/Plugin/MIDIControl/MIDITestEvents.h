#pragma once

// MIDI events the instance tests feed: a program change and a controller message on a channel (1 to 16).

#include "Zolva/Audio/MIDI/CMIDIEvent.h"
#include "Zolva/Audio/MIDI/MIDIMessage.h"

namespace ZolvaTest {

inline Zolva::Audio::MIDI::CMIDIEvent ProgramChange(int channel, int program)
{
    Zolva::Audio::MIDI::CMIDIEvent event;
    Zolva::Audio::MIDI::SetMessageType(event, Zolva::Audio::MIDI::kMIDIProgramChange);
    Zolva::Audio::MIDI::SetChannel(event, channel);
    event.SetSize(2);
    Zolva::Audio::MIDI::SetProgramNumber(event, program);
    return event;
}

inline Zolva::Audio::MIDI::CMIDIEvent Controller(int channel, int number, int value)
{
    Zolva::Audio::MIDI::CMIDIEvent event;
    Zolva::Audio::MIDI::SetMessageType(event, Zolva::Audio::MIDI::kMIDIControlChange);
    Zolva::Audio::MIDI::SetChannel(event, channel);
    Zolva::Audio::MIDI::SetControllerNumber(event, number);
    Zolva::Audio::MIDI::SetControllerValue(event, value);
    return event;
}

} // namespace ZolvaTest
