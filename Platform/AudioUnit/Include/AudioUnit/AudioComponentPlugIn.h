#pragma once

// What a component's entry function answers: the plug-in behind one component instance. The stand-in calls Open
// once after the entry function, then the methods of the Audio Unit calls through Lookup, then Close once; after
// Close it no longer uses the plug-in (the plug-in frees itself there).

#include "AudioUnit/AudioUnitProperties.h"

struct AudioComponentPlugInInterface
{
    OSStatus (*Open)(void* self, AudioUnit instance);
    OSStatus (*Close)(void* self);
    // The method of a selector below (cast to its type), or null when the plug-in does not implement it.
    void* (*Lookup)(SInt16 selector);
    void* reserved;
};

// The entry function a 'thng' entry names: a new plug-in (its interface first), or null when it cannot be made.
typedef AudioComponentPlugInInterface* (*AudioComponentFactoryFunction)(const ComponentDescription* description);

enum
{
    kAudioUnitInitializeSelect = 1,
    kAudioUnitUninitializeSelect = 2,
    kAudioUnitGetPropertyInfoSelect = 3,
    kAudioUnitGetPropertySelect = 4,
    kAudioUnitSetPropertySelect = 5,
    kAudioUnitGetParameterSelect = 6,
    kAudioUnitSetParameterSelect = 7,
    kAudioUnitResetSelect = 9,
    kAudioUnitRenderSelect = 14,
    kMusicDeviceMIDIEventSelect = 0x0101,
    kMusicDeviceSysExSelect = 0x0102
};

// The methods, each with the plug-in as first argument.
typedef OSStatus (*AudioUnitInitializeProc)(void* self);
typedef OSStatus (*AudioUnitUninitializeProc)(void* self);
typedef OSStatus (*AudioUnitGetPropertyInfoProc)(void* self, AudioUnitPropertyID property, AudioUnitScope scope,
                                                 AudioUnitElement element, UInt32* outDataSize, Boolean* outWritable);
typedef OSStatus (*AudioUnitGetPropertyProc)(void* self, AudioUnitPropertyID property, AudioUnitScope scope,
                                             AudioUnitElement element, void* outData, UInt32* ioDataSize);
typedef OSStatus (*AudioUnitSetPropertyProc)(void* self, AudioUnitPropertyID property, AudioUnitScope scope,
                                             AudioUnitElement element, const void* inData, UInt32 inDataSize);
typedef OSStatus (*AudioUnitGetParameterProc)(void* self, AudioUnitParameterID parameter, AudioUnitScope scope,
                                              AudioUnitElement element, AudioUnitParameterValue* outValue);
typedef OSStatus (*AudioUnitSetParameterProc)(void* self, AudioUnitParameterID parameter, AudioUnitScope scope,
                                              AudioUnitElement element, AudioUnitParameterValue value,
                                              UInt32 bufferOffsetInFrames);
typedef OSStatus (*AudioUnitResetProc)(void* self, AudioUnitScope scope, AudioUnitElement element);
typedef OSStatus (*AudioUnitRenderProc)(void* self, AudioUnitRenderActionFlags* ioActionFlags,
                                        const AudioTimeStamp* timeStamp, UInt32 outputBus, UInt32 frames,
                                        AudioBufferList* ioData);
typedef OSStatus (*MusicDeviceMIDIEventProc)(void* self, UInt32 status, UInt32 data1, UInt32 data2,
                                             UInt32 offsetSampleFrame);
typedef OSStatus (*MusicDeviceSysExProc)(void* self, const UInt8* data, UInt32 length);
