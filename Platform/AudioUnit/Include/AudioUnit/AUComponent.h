#pragma once

// The Audio Unit calls of the stand-in. Each call is handed to the opened plug-in's method for its selector
// (AudioUnit/AudioComponentPlugIn.h); a plug-in without that method answers badComponentSelector, a null unit
// badComponentInstance. The stand-in adds no checks of its own: what a unit answers is the unit's.

#include "AudioUnit/Components.h"
#include "AudioUnit/CoreAudioTypes.h"

typedef ComponentInstance AudioUnit;
typedef UInt32 AudioUnitPropertyID;
typedef UInt32 AudioUnitScope;
typedef UInt32 AudioUnitElement;
typedef UInt32 AudioUnitParameterID;
typedef Float32 AudioUnitParameterValue;
typedef UInt32 AudioUnitRenderActionFlags;

enum
{
    kAudioUnitScope_Global = 0,
    kAudioUnitScope_Input = 1,
    kAudioUnitScope_Output = 2
};

enum
{
    kAudioUnitRenderAction_OutputIsSilence = 1u << 4
};

// Component types.
enum
{
    kAudioUnitType_Output = 0x61756F75,             // 'auou'
    kAudioUnitType_MusicDevice = 0x61756D75,        // 'aumu'
    kAudioUnitType_MusicEffect = 0x61756D66,        // 'aumf'
    kAudioUnitType_FormatConverter = 0x61756663,    // 'aufc'
    kAudioUnitType_Effect = 0x61756678,             // 'aufx'
    kAudioUnitType_Mixer = 0x61756D78,              // 'aumx'
    kAudioUnitType_Panner = 0x6175706E,             // 'aupn'
    kAudioUnitType_Generator = 0x6175676E,          // 'augn'
    kAudioUnitType_MIDIProcessor = 0x61756D69       // 'aumi'
};

enum
{
    kAudioUnitErr_InvalidProperty = -10879,
    kAudioUnitErr_InvalidParameter = -10878,
    kAudioUnitErr_InvalidElement = -10877,
    kAudioUnitErr_NoConnection = -10876,
    kAudioUnitErr_FailedInitialization = -10875,
    kAudioUnitErr_TooManyFramesToProcess = -10874,
    kAudioUnitErr_FormatNotSupported = -10868,
    kAudioUnitErr_Uninitialized = -10867,
    kAudioUnitErr_InvalidScope = -10866,
    kAudioUnitErr_PropertyNotWritable = -10865,
    kAudioUnitErr_InvalidPropertyValue = -10851
};

// The callback through which a unit pulls its input for one input bus (kAudioUnitProperty_SetRenderCallback).
typedef OSStatus (*AURenderCallback)(void* inRefCon, AudioUnitRenderActionFlags* ioActionFlags,
                                     const AudioTimeStamp* inTimeStamp, UInt32 inBusNumber, UInt32 inNumberFrames,
                                     AudioBufferList* ioData);

struct AURenderCallbackStruct
{
    AURenderCallback inputProc;
    void* inputProcRefCon;
};

#ifdef __cplusplus
extern "C" {
#endif

// The size of a property's value and whether it may be written; either pointer may be null.
OSStatus AudioUnitGetPropertyInfo(AudioUnit unit, AudioUnitPropertyID property, AudioUnitScope scope,
                                  AudioUnitElement element, UInt32* outDataSize, Boolean* outWritable);
// Reads a property into `outData`, which holds *ioDataSize bytes; the unit writes the size it used.
OSStatus AudioUnitGetProperty(AudioUnit unit, AudioUnitPropertyID property, AudioUnitScope scope,
                              AudioUnitElement element, void* outData, UInt32* ioDataSize);
OSStatus AudioUnitSetProperty(AudioUnit unit, AudioUnitPropertyID property, AudioUnitScope scope,
                              AudioUnitElement element, const void* inData, UInt32 inDataSize);
OSStatus AudioUnitInitialize(AudioUnit unit);
OSStatus AudioUnitUninitialize(AudioUnit unit);
OSStatus AudioUnitReset(AudioUnit unit, AudioUnitScope scope, AudioUnitElement element);
// Renders `frames` frames of output bus `outputBus` into the buffer list.
OSStatus AudioUnitRender(AudioUnit unit, AudioUnitRenderActionFlags* ioActionFlags, const AudioTimeStamp* timeStamp,
                         UInt32 outputBus, UInt32 frames, AudioBufferList* ioData);
OSStatus AudioUnitGetParameter(AudioUnit unit, AudioUnitParameterID parameter, AudioUnitScope scope,
                               AudioUnitElement element, AudioUnitParameterValue* outValue);
OSStatus AudioUnitSetParameter(AudioUnit unit, AudioUnitParameterID parameter, AudioUnitScope scope,
                               AudioUnitElement element, AudioUnitParameterValue value, UInt32 bufferOffsetInFrames);

#ifdef __cplusplus
}
#endif
