#pragma once

#include <AudioUnit/AudioComponentPlugIn.h>

#include "TestUnits/AUTestUnitsSetup.h"

// One instance of a test unit: answers the Audio Unit calls from its kind's set-up, records what it receives (the
// call record for set-up calls, the set-up's observation fields for the render path) and renders without
// allocating. The plug-in interface is its first member, so the stand-in's `self` is the unit.
class CAUTestUnit
{
public:
    static const int kMaxChannels = 8;
    static const int kMaxFrames = 8192;

    explicit CAUTestUnit(int kind);
    ~CAUTestUnit();
    CAUTestUnit(const CAUTestUnit&) = delete;
    CAUTestUnit& operator=(const CAUTestUnit&) = delete;

    AudioComponentPlugInInterface* GetInterface() { return &m_Interface; }

    // The newest open instance, or null.
    static CAUTestUnit* Newest();
    // "gesture" and "midiout" of the set-up on this instance.
    void ReportGesture();
    void SendMIDIOut();

private:
    static CAUTestUnit* Self(void* self) { return static_cast<CAUTestUnit*>(self); }
    static void* Lookup(SInt16 selector);
    static OSStatus Open(void* self, AudioUnit instance);
    static OSStatus Close(void* self);
    static OSStatus Initialize(void* self);
    static OSStatus Uninitialize(void* self);
    static OSStatus GetPropertyInfo(void* self, AudioUnitPropertyID property, AudioUnitScope scope,
                                    AudioUnitElement element, UInt32* outDataSize, Boolean* outWritable);
    static OSStatus GetProperty(void* self, AudioUnitPropertyID property, AudioUnitScope scope,
                                AudioUnitElement element, void* outData, UInt32* ioDataSize);
    static OSStatus SetProperty(void* self, AudioUnitPropertyID property, AudioUnitScope scope,
                                AudioUnitElement element, const void* inData, UInt32 inDataSize);
    static OSStatus GetParameter(void* self, AudioUnitParameterID parameter, AudioUnitScope scope,
                                 AudioUnitElement element, AudioUnitParameterValue* outValue);
    static OSStatus SetParameter(void* self, AudioUnitParameterID parameter, AudioUnitScope scope,
                                 AudioUnitElement element, AudioUnitParameterValue value, UInt32 offset);
    static OSStatus Reset(void* self, AudioUnitScope scope, AudioUnitElement element);
    static OSStatus Render(void* self, AudioUnitRenderActionFlags* ioActionFlags, const AudioTimeStamp* timeStamp,
                           UInt32 outputBus, UInt32 frames, AudioBufferList* ioData);
    static OSStatus MIDIEvent(void* self, UInt32 status, UInt32 data1, UInt32 data2, UInt32 offset);
    static OSStatus SysEx(void* self, const UInt8* data, UInt32 length);

    // The presets, class info and view properties (CAUTestUnitExtras.cpp): like the three calls above, for the
    // properties they answer; kAudioUnitErr_InvalidProperty for others.
    OSStatus ExtraPropertySize(AudioUnitPropertyID property, UInt32& size) const;
    OSStatus GetExtraProperty(AudioUnitPropertyID property, void* outData, UInt32* ioDataSize);
    OSStatus SetExtraProperty(AudioUnitPropertyID property, const void* inData, UInt32 inDataSize);

    // The property's value size, or a negative error.
    OSStatus PropertySize(AudioUnitPropertyID property, AudioUnitScope scope, AudioUnitElement element,
                          UInt32& size) const;
    AUTestParameterSetup* FindParameter(AudioUnitParameterID id) const;
    void ObserveHost();

    AudioComponentPlugInInterface m_Interface;
    int m_Kind;
    AUTestUnitSetup& m_Setup;
    AudioUnit m_Instance;
    Float64 m_InputRates[kMaxChannels];
    Float64 m_OutputRates[kMaxChannels];
    AURenderCallbackStruct m_InputCallbacks[kMaxChannels];
    HostCallbackInfo m_HostCallbacks;
    AUMIDIOutputCallbackStruct m_MIDIOutput;
    float* m_Scratch[kMaxChannels];
    // The factory presets handed out (the array holds pointers to them).
    AUPreset m_Presets[8];
};
