#pragma once

// The Audio Unit properties the stand-in's hosts and test units exchange, by number, with their value records.

#include <CoreFoundation/CFString.h>
#include <CoreFoundation/CFURL.h>

#include "AudioUnit/AUComponent.h"
#include "AudioUnit/MIDIPackets.h"

enum
{
    kAudioUnitProperty_ClassInfo = 0,                 // CFPropertyListRef (caller releases), global
    kAudioUnitProperty_SampleRate = 2,                // Float64, input or output scope, per bus
    kAudioUnitProperty_ParameterList = 3,             // AudioUnitParameterID[], global
    kAudioUnitProperty_ParameterInfo = 4,             // AudioUnitParameterInfo, global, element = parameter id
    kAudioUnitProperty_StreamFormat = 8,              // AudioStreamBasicDescription, input or output, per bus
    kAudioUnitProperty_ElementCount = 11,             // UInt32, input or output scope
    kAudioUnitProperty_Latency = 12,                  // Float64 seconds, global
    kAudioUnitProperty_SupportedNumChannels = 13,     // AUChannelInfo[], global
    kAudioUnitProperty_MaximumFramesPerSlice = 14,    // UInt32, global
    kAudioUnitProperty_ParameterValueStrings = 16,    // CFArrayRef of CFStringRef (caller releases), global
    kAudioUnitProperty_GetUIComponentList = 18,       // ComponentDescription[], global
    kAudioUnitProperty_TailTime = 20,                 // Float64 seconds, global
    kAudioUnitProperty_BypassEffect = 21,             // UInt32, global
    kAudioUnitProperty_SetRenderCallback = 23,        // AURenderCallbackStruct, input scope, per bus
    kAudioUnitProperty_FactoryPresets = 24,           // CFArrayRef of AUPreset* (caller releases), global
    kAudioUnitProperty_HostCallbacks = 27,            // HostCallbackInfo, global
    kAudioUnitProperty_CocoaUI = 31,                  // AudioUnitCocoaViewInfo (caller releases), global
    kAudioUnitProperty_ParameterStringFromValue = 33, // AudioUnitParameterStringFromValue, global
    kAudioUnitProperty_PresentPreset = 36,            // AUPreset, global
    kAudioUnitProperty_ParameterValueFromString = 38, // AudioUnitParameterValueFromString, global
    kAudioUnitProperty_MIDIOutputCallback = 48        // AUMIDIOutputCallbackStruct, global
};

// One supported channel pair: counts of 0 or more are fixed; negative values name ranges (see the hosts).
struct AUChannelInfo
{
    SInt16 inChannels;
    SInt16 outChannels;
};

typedef UInt32 AudioUnitParameterUnit;
enum
{
    kAudioUnitParameterUnit_Generic = 0,
    kAudioUnitParameterUnit_Indexed = 1,
    kAudioUnitParameterUnit_Boolean = 2,
    kAudioUnitParameterUnit_Percent = 3,
    kAudioUnitParameterUnit_Seconds = 4,
    kAudioUnitParameterUnit_SampleFrames = 5,
    kAudioUnitParameterUnit_Phase = 6,
    kAudioUnitParameterUnit_Rate = 7,
    kAudioUnitParameterUnit_Hertz = 8,
    kAudioUnitParameterUnit_Cents = 9,
    kAudioUnitParameterUnit_RelativeSemiTones = 10,
    kAudioUnitParameterUnit_MIDINoteNumber = 11,
    kAudioUnitParameterUnit_MIDIController = 12,
    kAudioUnitParameterUnit_Decibels = 13,
    kAudioUnitParameterUnit_LinearGain = 14,
    kAudioUnitParameterUnit_Degrees = 15,
    kAudioUnitParameterUnit_EqualPowerCrossfade = 16,
    kAudioUnitParameterUnit_MixerFaderCurve1 = 17,
    kAudioUnitParameterUnit_Pan = 18,
    kAudioUnitParameterUnit_Meters = 19,
    kAudioUnitParameterUnit_AbsoluteCents = 20,
    kAudioUnitParameterUnit_Octaves = 21,
    kAudioUnitParameterUnit_BPM = 22,
    kAudioUnitParameterUnit_Beats = 23,
    kAudioUnitParameterUnit_Milliseconds = 24,
    kAudioUnitParameterUnit_Ratio = 25,
    kAudioUnitParameterUnit_CustomUnit = 26
};

enum
{
    // The strings of the record are the caller's to release.
    kAudioUnitParameterFlag_CFNameRelease = 1u << 4,
    kAudioUnitParameterFlag_DisplayLogarithmic = 1u << 22,
    kAudioUnitParameterFlag_HasCFNameString = 1u << 27,
    kAudioUnitParameterFlag_IsReadable = 1u << 30,
    kAudioUnitParameterFlag_IsWritable = 1u << 31
};

struct AudioUnitParameterInfo
{
    char name[52];
    CFStringRef unitName;
    UInt32 clumpID;
    CFStringRef cfNameString;
    AudioUnitParameterUnit unit;
    AudioUnitParameterValue minValue;
    AudioUnitParameterValue maxValue;
    AudioUnitParameterValue defaultValue;
    UInt32 flags;
};

// kAudioUnitProperty_ParameterStringFromValue: the unit writes outString (the caller releases it).
struct AudioUnitParameterStringFromValue
{
    AudioUnitParameterID inParamID;
    const AudioUnitParameterValue* inValue;
    CFStringRef outString;
};

// kAudioUnitProperty_ParameterValueFromString: the unit writes outValue.
struct AudioUnitParameterValueFromString
{
    AudioUnitParameterID inParamID;
    CFStringRef inString;
    AudioUnitParameterValue outValue;
};

struct AUPreset
{
    SInt32 presetNumber;
    CFStringRef presetName;
};

// Host callbacks (kAudioUnitProperty_HostCallbacks); each output pointer may be null.
typedef OSStatus (*HostCallback_GetBeatAndTempo)(void* inHostUserData, Float64* outCurrentBeat,
                                                 Float64* outCurrentTempo);
typedef OSStatus (*HostCallback_GetMusicalTimeLocation)(void* inHostUserData, UInt32* outDeltaSampleOffsetToNextBeat,
                                                        Float32* outTimeSig_Numerator,
                                                        UInt32* outTimeSig_Denominator,
                                                        Float64* outCurrentMeasureDownBeat);
typedef OSStatus (*HostCallback_GetTransportState)(void* inHostUserData, Boolean* outIsPlaying,
                                                   Boolean* outTransportStateChanged,
                                                   Float64* outCurrentSampleInTimeLine, Boolean* outIsCycling,
                                                   Float64* outCycleStartBeat, Float64* outCycleEndBeat);

struct HostCallbackInfo
{
    void* hostUserData;
    HostCallback_GetBeatAndTempo beatAndTempoProc;
    HostCallback_GetMusicalTimeLocation musicalTimeLocationProc;
    HostCallback_GetTransportState transportStateProc;
};

// MIDI a unit sends (kAudioUnitProperty_MIDIOutputCallback). The time stamp may be null.
typedef OSStatus (*AUMIDIOutputCallback)(void* userData, const AudioTimeStamp* timeStamp, UInt32 midiOutNum,
                                         const MIDIPacketList* packets);

struct AUMIDIOutputCallbackStruct
{
    AUMIDIOutputCallback midiOutputCallback;
    void* userData;
};

// kAudioUnitProperty_CocoaUI: the bundle that holds the view factory classes and their names, as many as the
// property's size holds ((size - sizeof(CFURLRef)) / sizeof(CFStringRef)); the caller releases all of them.
struct AudioUnitCocoaViewInfo
{
    CFURLRef mCocoaAUViewBundleLocation;
    CFStringRef mCocoaAUViewClass[1];
};
