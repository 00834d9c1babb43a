/*
 * Turns each C call of the Audio Unit interface into a call of the plug-in's own method, chosen by
 * a selector. The functions share one macro body: it checks the unit, asks the plug-in's Lookup
 * for the method, casts it to the proc type and calls it with the plug-in interface as first
 * argument. Nothing is cached or locked here, so Lookup runs on every call and threading is left
 * to the plug-in and its callers. The Carbon view call goes the same way, with the view component
 * in the unit's place.
 */
#include "AudioUnit/MusicDevice.h"
#include "StandIn.h"

namespace {

// The cast is unchecked: Proc has to be the exact signature that belongs to the selector, or the
// method receives its arguments wrongly. A null from Lookup stays null through the cast, which is
// what the macro tests to answer badComponentSelector. The unit is dereferenced here, so the macro
// checks it first.
template <class Proc>
Proc Method(AudioUnit unit, SInt16 selector)
{
    return reinterpret_cast<Proc>(unit->m_PlugIn->Lookup(selector));
}

} // namespace

// Each call: badComponentInstance for a null unit, badComponentSelector when the plug-in lacks the method, else
// the method's answer.
#define AU_STAND_IN_CALL(ProcType, selector, ...)                                                                  \
    if (!unit)                                                                                                     \
        return badComponentInstance;                                                                               \
    ProcType method = Method<ProcType>(unit, selector);                                                            \
    if (!method)                                                                                                   \
        return badComponentSelector;                                                                               \
    return method(unit->m_PlugIn, ##__VA_ARGS__)

extern "C" {

OSStatus AudioUnitGetPropertyInfo(AudioUnit unit, AudioUnitPropertyID property, AudioUnitScope scope,
                                  AudioUnitElement element, UInt32* outDataSize, Boolean* outWritable)
{
    AU_STAND_IN_CALL(AudioUnitGetPropertyInfoProc, kAudioUnitGetPropertyInfoSelect, property, scope, element,
                     outDataSize, outWritable);
}

OSStatus AudioUnitGetProperty(AudioUnit unit, AudioUnitPropertyID property, AudioUnitScope scope,
                              AudioUnitElement element, void* outData, UInt32* ioDataSize)
{
    AU_STAND_IN_CALL(AudioUnitGetPropertyProc, kAudioUnitGetPropertySelect, property, scope, element, outData,
                     ioDataSize);
}

OSStatus AudioUnitSetProperty(AudioUnit unit, AudioUnitPropertyID property, AudioUnitScope scope,
                              AudioUnitElement element, const void* inData, UInt32 inDataSize)
{
    AU_STAND_IN_CALL(AudioUnitSetPropertyProc, kAudioUnitSetPropertySelect, property, scope, element, inData,
                     inDataSize);
}

OSStatus AudioUnitInitialize(AudioUnit unit)
{
    // With no arguments after the selector, the ## in the macro drops the comma before the empty
    // list, so the method gets the plug-in pointer alone.
    AU_STAND_IN_CALL(AudioUnitInitializeProc, kAudioUnitInitializeSelect);
}

OSStatus AudioUnitUninitialize(AudioUnit unit)
{
    AU_STAND_IN_CALL(AudioUnitUninitializeProc, kAudioUnitUninitializeSelect);
}

OSStatus AudioUnitReset(AudioUnit unit, AudioUnitScope scope, AudioUnitElement element)
{
    AU_STAND_IN_CALL(AudioUnitResetProc, kAudioUnitResetSelect, scope, element);
}

OSStatus AudioUnitRender(AudioUnit unit, AudioUnitRenderActionFlags* ioActionFlags, const AudioTimeStamp* timeStamp,
                         UInt32 outputBus, UInt32 frames, AudioBufferList* ioData)
{
    AU_STAND_IN_CALL(AudioUnitRenderProc, kAudioUnitRenderSelect, ioActionFlags, timeStamp, outputBus, frames,
                     ioData);
}

OSStatus AudioUnitGetParameter(AudioUnit unit, AudioUnitParameterID parameter, AudioUnitScope scope,
                               AudioUnitElement element, AudioUnitParameterValue* outValue)
{
    AU_STAND_IN_CALL(AudioUnitGetParameterProc, kAudioUnitGetParameterSelect, parameter, scope, element, outValue);
}

OSStatus AudioUnitSetParameter(AudioUnit unit, AudioUnitParameterID parameter, AudioUnitScope scope,
                               AudioUnitElement element, AudioUnitParameterValue value, UInt32 bufferOffsetInFrames)
{
    AU_STAND_IN_CALL(AudioUnitSetParameterProc, kAudioUnitSetParameterSelect, parameter, scope, element, value,
                     bufferOffsetInFrames);
}

OSStatus MusicDeviceMIDIEvent(AudioUnit unit, UInt32 status, UInt32 data1, UInt32 data2, UInt32 offsetSampleFrame)
{
    AU_STAND_IN_CALL(MusicDeviceMIDIEventProc, kMusicDeviceMIDIEventSelect, status, data1, data2, offsetSampleFrame);
}

OSStatus MusicDeviceSysEx(AudioUnit unit, const UInt8* data, UInt32 length)
{
    AU_STAND_IN_CALL(MusicDeviceSysExProc, kMusicDeviceSysExSelect, data, length);
}

} // extern "C"

#include "AudioUnit/AUCarbonView.h"

extern "C" OSStatus AudioUnitCarbonViewCreate(AudioUnitCarbonView inView, AudioUnit inAudioUnit, WindowRef inWindow,
                                              ControlRef inParentControl, const Float32Point* inLocation,
                                              const Float32Point* inSize, ControlRef* outControl)
{
    // The macro reads a variable called unit, so the view takes that name here. It is the view
    // component whose method is looked up; inAudioUnit travels on as a plain argument and is not
    // checked for null.
    AudioUnit unit = inView;
    AU_STAND_IN_CALL(AudioUnitCarbonViewCreateProc, kAudioUnitCarbonViewCreateSelect, inAudioUnit, inWindow,
                     inParentControl, inLocation, inSize, outControl);
}
