#pragma once

namespace Zolva {
namespace Audio {
namespace MIDI {

// The kinds of channel message the framework tells apart. The codes do not follow the order of the status
// nibbles (see MIDIMessage.h).
enum EMIDIMessageType
{
    kMIDINoteOff = 0,             // 0x80
    kMIDINoteOn = 1,              // 0x90
    kMIDIControlChange = 2,       // 0xB0
    kMIDIProgramChange = 3,       // 0xC0
    kMIDIPitchBend = 4,           // 0xE0
    kMIDIPolyKeyPressure = 5,     // 0xA0
    kMIDIChannelPressure = 6,     // 0xD0
    kMIDIOther = 7                // every other status
};

} // namespace MIDI
} // namespace Audio
} // namespace Zolva
