#pragma once

#include "VST2/VstTypes.h"

// Events between host and plug-in: a list (VstEvents) of pointers to records that start with the common header of
// VstEvent. The list is declared with room for two pointers; a sender allocates it with room for as many as it
// hands over (offsetof(VstEvents, events) + n * sizeof(VstEvent*)).

enum : VstInt32
{
    kVstMidiType = 1,
    kVstSysExType = 6
};

// The common header of every event; byteSize is the size of the whole record.
struct VstEvent
{
    VstInt32 type;
    VstInt32 byteSize;
    // Sample offset of the event within the block.
    VstInt32 deltaFrames;
    VstInt32 flags;
    char data[16];
};

// A MIDI message of up to four bytes (three used).
struct VstMidiEvent
{
    VstInt32 type;
    VstInt32 byteSize;
    VstInt32 deltaFrames;
    VstInt32 flags;
    VstInt32 noteLength;
    VstInt32 noteOffset;
    char midiData[4];
    char detune;
    char noteOffVelocity;
    char reserved1;
    char reserved2;
};

struct VstEvents
{
    VstInt32 numEvents;
    VstIntPtr reserved;
    VstEvent* events[2];
};
