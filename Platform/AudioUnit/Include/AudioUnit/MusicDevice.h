#pragma once

// MIDI into a unit (instruments and units that take MIDI), handed to the plug-in like the other Audio Unit calls.

#include "AudioUnit/AUComponent.h"

#ifdef __cplusplus
extern "C" {
#endif

// One channel message: status byte, two data bytes and its frame offset in the next render.
OSStatus MusicDeviceMIDIEvent(AudioUnit unit, UInt32 status, UInt32 data1, UInt32 data2, UInt32 offsetSampleFrame);
// One system-exclusive message of `length` bytes (0xF0 ... 0xF7).
OSStatus MusicDeviceSysEx(AudioUnit unit, const UInt8* data, UInt32 length);

#ifdef __cplusplus
}
#endif
