#pragma once

#include <stdint.h>

// The set-up of the Audio Unit test bundle's three units, shared by the bundle and the tests that load it: tests
// fetch it through the control export ("setup"), fill it before they open instances, trigger the units' own actions
// ("gesture", "midiout") through the same export and read what the units observed. Plain data only: it crosses
// the bundle boundary. Observations are written by the units on the render thread without a lock; tests read them
// between blocks.

enum
{
    kAUTestEffect = 0,     // 'aufx' 'Tgan' 'Zlva': output = input x gain
    kAUTestInstrument = 1, // 'aumu' 'Tsyn' 'Zlva': output = gain on every sample, MIDI in
    kAUTestConverter = 2,  // 'aufc' 'Tcnv' 'Zlva': a type that hosts of effects do not list
    kAUTestUnitCount = 3
};

struct AUTestParameterSetup
{
    uint32_t id;
    char name[52];
    // The name goes out as a CoreFoundation string (has-name-string flag) instead of the C text.
    bool nameAsString;
    uint32_t unit;
    float minimum, maximum, defaultValue;
    uint32_t flags;
    // Parameter info reads of this parameter fail.
    bool infoFails;
    // Indexed parameters: the value strings.
    int32_t valueStringCount;
    char valueStrings[8][16];
    // Custom unit: the unit's own label (handed out with the release flag).
    char customUnit[16];
    // The unit converts values to text ("<value with 2 decimals> u") and texts "#<number>" to values.
    bool stringFromValue;
    bool valueFromString;
    // The current value (the unit reads and writes it).
    float value;
};

struct AUTestMIDIEvent
{
    uint8_t status, data1, data2;
    uint32_t offset;
};

struct AUTestUnitSetup
{
    // Supported channels: -1 = the property read fails, 0 = it answers no data.
    int32_t channelInfoCount;
    int16_t channelInfos[16][2];
    // Bus counts: -1 = the element count read fails.
    int32_t inputBusCount, outputBusCount;
    // The channels of each bus's current stream format.
    int32_t inputChannels[8], outputChannels[8];
    bool streamFormatReadFails;
    // Writing a stream format answers format-not-supported.
    bool refuseFormats;
    bool failInitialize;
    double latencySeconds, tailSeconds;
    bool hasBypass;
    float gain;
    // Every output buffer gets NaN at frame 0 and +infinity at frame 1.
    bool outputNonFinite;
    // After every render the unit writes this buffer count into the list it rendered into (0: leaves it) and, with
    // clearBufferPointers, nulls the data pointers and sizes of the buffers it rendered.
    uint32_t rewriteBufferCount;
    bool clearBufferPointers;
    // Parameters: -1 = the list read fails.
    int32_t parameterCount;
    AUTestParameterSetup parameters[8];
    // "midiout": the unit sends these bytes as one packet with this time stamp, without a time stamp record.
    int32_t midiOutLength;
    uint8_t midiOut[8];
    uint64_t midiOutTime;
    // During every render the unit sends these three bytes at sample time (render time + renderMidiOffset).
    bool sendMIDIDuringRender;
    uint8_t renderMIDI[3];
    double renderMIDIOffset;
    // "gesture": begin, one value change per value, end, for parameter index gestureParameter.
    int32_t gestureParameter;
    int32_t gestureValueCount;
    float gestureValues[4];

    // Factory presets (kAudioUnitProperty_FactoryPresets): -1 = the read fails; each with its own number and name.
    int32_t presetCount;
    int32_t presetNumbers[8];
    char presetNames[8][32];
    // Class info: the unit answers the dictionary {"gain": gain, "name": className} and takes both back from a
    // written dictionary (a write of anything else is refused); without it the property is unknown.
    bool hasClassInfo;
    char className[32];
    // Views: the Cocoa view property names the bundle at cocoaBundlePath (empty: the test bundle) and the class
    // names; the Carbon view property lists the test bundle's view component ('auvw' 'Tcvw' 'Zlva').
    bool hasCocoaView;
    char cocoaBundlePath[512];
    int32_t cocoaClassCount;
    char cocoaClassNames[2][64];
    bool hasCarbonView;
    // The Carbon view property answers an empty list.
    bool emptyCarbonViewList;

    // Observations (written by the unit).
    // The present preset written (kAudioUnitProperty_PresentPreset): its number, how often, the name's presence.
    int32_t presentPreset;
    int32_t presentPresetWrites;
    bool presentPresetHadName;
    int32_t classInfoWrites;
    int32_t renderCount;
    uint32_t renderFrames[64];
    double renderSampleTimes[64];
    uint32_t renderBusses[64];
    int32_t midiCount;
    AUTestMIDIEvent midi[64];
    int32_t sysExCount;
    uint32_t sysExLengths[8];
    uint8_t sysExFirstBytes[8];
    // The host callbacks' answers at the last render.
    bool hostCallbacksSet;
    double beat, tempo;
    uint32_t samplesToNextBeat;
    float numerator;
    uint32_t denominator;
    double downbeat;
    uint8_t playing, changed, cycling;
    double currentSample, cycleStart, cycleEnd;
    uint32_t maximumFrames;
    uint32_t bypass;
    // Each input channel the unit pulled at the last render: whether the silence flag came back with it.
    uint32_t silentInputFlags;
};

struct AUTestUnitsSetup
{
    AUTestUnitSetup units[kAUTestUnitCount];
    // The Carbon view component: the size of the view it makes (its frame, which tests may change later through
    // HIViewSetFrame on carbonView), whether making it fails, and the views it made.
    float carbonViewWidth, carbonViewHeight;
    bool carbonViewFails;
    void* carbonView;
    int32_t carbonViewsMade;
    // The Cocoa view factory: the size of the views it makes, the last one made.
    float cocoaViewWidth, cocoaViewHeight;
    void* cocoaView;
    int32_t cocoaViewsMade;
};
