#pragma once

// MIDI packet lists as units send them: packets follow each other without padding (hence byte packing; read the
// fields through the packed records, never through pointers of their own type).

#include "AudioUnit/MacTypes.h"

typedef UInt64 MIDITimeStamp;

#pragma pack(push, 1)
struct MIDIPacket
{
    MIDITimeStamp timeStamp;
    UInt16 length;
    UInt8 data[256];
};

struct MIDIPacketList
{
    UInt32 numPackets;
    MIDIPacket packet[1];
};
#pragma pack(pop)

// The packet after `packet`: it starts right after the packet's `length` bytes of data.
#define MIDIPacketNext(packet) ((const MIDIPacket*)&(packet)->data[(packet)->length])
