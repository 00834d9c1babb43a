/*
 * Implements an Audio Unit whose answers, sound and failures are dictated by a set-up shared with
 * the tests. The host reaches the static functions through Lookup; they turn the self pointer back
 * into the unit and work on the set-up entry of its kind. Two instances of one kind therefore
 * share parameters, channel counts and observations, while sample rates, callbacks and scratch
 * buffers belong to the instance. Property reads pass through PropertySize first, which refuses
 * what the set-up disables. Open adds the instance to a locked list that Newest reads, and Close
 * removes and deletes it.
 */
#include "TestUnits/CAUTestUnit.h"

#include <AudioUnit/AudioUnitUtilities.h>
#include <CoreFoundation/CFArray.h>

#include <algorithm>
#include <cstdarg>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

#include "AudioUnitPlugin/AUCallRecord.h"
#include "TestUnits/AUTestUnitState.h"

namespace {

// Indexed by m_Kind, so the order must follow the kAUTest constants.
const char* const kKindNames[kAUTestUnitCount] = {"effect", "instrument", "converter"};

std::mutex s_InstancesLock;
// Open instances of all kinds together, oldest first. The list does not own them: Close takes a
// unit out and deletes it.
std::vector<CAUTestUnit*> s_Instances;

// Adds one formatted line to the call record; text beyond 255 characters is cut off. The attribute
// has the compiler check the arguments against the format.
void Record(const char* format, ...) __attribute__((format(printf, 1, 2)));

void Record(const char* format, ...)
{
    char text[256];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof(text), format, arguments);
    va_end(arguments);
    AudioUnitPlugin::GetAUCallRecord().Add(text);
}

// Copies a whole value out and sets the size to the bytes written. A buffer that is too small gets
// nothing, a larger one is accepted: 16 bytes offered for a UInt32 come back as 4.
template <class T>
OSStatus WriteValue(void* outData, UInt32* ioDataSize, const T& value)
{
    if (!outData || !ioDataSize || *ioDataSize < sizeof(T))
        return kAudioUnitErr_InvalidPropertyValue;
    std::memcpy(outData, &value, sizeof(T));
    *ioDataSize = sizeof(T);
    return noErr;
}

// Leaves value untouched on failure, so SetProperty can read straight into the set-up or a member
// without damaging what was there. Bytes beyond sizeof(T) are ignored.
template <class T>
bool ReadValue(const void* inData, UInt32 inDataSize, T& value)
{
    if (!inData || inDataSize < sizeof(T))
        return false;
    std::memcpy(&value, inData, sizeof(T));
    return true;
}

// The caller owns the new string and must release it or pass that duty on.
CFStringRef NewString(const char* text)
{
    return CFStringCreateWithCString(nullptr, text, kCFStringEncodingUTF8);
}

} // namespace

// m_Setup refers to the shared entry and is no copy, so tests can change the set-up while the
// instance is open. The kind is used as an index unchecked and must be below kAUTestUnitCount. The
// instance handle stays null until Open.
CAUTestUnit::CAUTestUnit(int kind)
    : m_Interface{Open, Close, Lookup, nullptr}, m_Kind(kind), m_Setup(GetAUTestUnitsSetup().units[kind]),
      m_Instance(nullptr), m_HostCallbacks{}, m_MIDIOutput{}, m_Presets{}
{
    // kMaxChannels limits two things: rates and callbacks are indexed by bus, scratch buffers by
    // channel. A scratch buffer holds kMaxFrames samples, the limit Render checks before it uses
    // one.
    for (int i = 0; i < kMaxChannels; ++i)
    {
        m_InputRates[i] = m_OutputRates[i] = 44100.0;
        m_InputCallbacks[i] = AURenderCallbackStruct{nullptr, nullptr};
        m_Scratch[i] = new float[kMaxFrames]();
    }
}

CAUTestUnit::~CAUTestUnit()
{
    for (float* scratch : m_Scratch)
        delete[] scratch;
    // m_Presets starts zeroed, so names that were not filled in are null; the test is needed
    // because CFRelease must not be given null.
    for (AUPreset& preset : m_Presets)
        if (preset.presetName)
            CFRelease(preset.presetName);
}

// Gives the instance opened last among those still open, of whatever kind, or null. The lock is
// released on return, so the caller must make sure the unit is not closed while it uses the
// pointer.
CAUTestUnit* CAUTestUnit::Newest()
{
    std::lock_guard<std::mutex> lock(s_InstancesLock);
    return s_Instances.empty() ? nullptr : s_Instances.back();
}

// Null means the selector is not supported. The pointers lose their types here, so the signature
// of a function must match exactly what the caller expects for its selector.
void* CAUTestUnit::Lookup(SInt16 selector)
{
    switch (selector)
    {
    case kAudioUnitInitializeSelect: return reinterpret_cast<void*>(&Initialize);
    case kAudioUnitUninitializeSelect: return reinterpret_cast<void*>(&Uninitialize);
    case kAudioUnitGetPropertyInfoSelect: return reinterpret_cast<void*>(&GetPropertyInfo);
    case kAudioUnitGetPropertySelect: return reinterpret_cast<void*>(&GetProperty);
    case kAudioUnitSetPropertySelect: return reinterpret_cast<void*>(&SetProperty);
    case kAudioUnitGetParameterSelect: return reinterpret_cast<void*>(&GetParameter);
    case kAudioUnitSetParameterSelect: return reinterpret_cast<void*>(&SetParameter);
    case kAudioUnitResetSelect: return reinterpret_cast<void*>(&Reset);
    case kAudioUnitRenderSelect: return reinterpret_cast<void*>(&Render);
    case kMusicDeviceMIDIEventSelect: return reinterpret_cast<void*>(&MIDIEvent);
    case kMusicDeviceSysExSelect: return reinterpret_cast<void*>(&SysEx);
    default: return nullptr;
    }
}

OSStatus CAUTestUnit::Open(void* self, AudioUnit instance)
{
    CAUTestUnit* unit = Self(self);
    // ReportGesture puts this handle into its events to name the unit they come from.
    unit->m_Instance = instance;
    {
        std::lock_guard<std::mutex> lock(s_InstancesLock);
        s_Instances.push_back(unit);
    }
    Record("open %s", kKindNames[unit->m_Kind]);
    return noErr;
}

OSStatus CAUTestUnit::Close(void* self)
{
    CAUTestUnit* unit = Self(self);
    {
        // The unit leaves the list before it is deleted, or Newest could return a dangling
        // pointer. Closing the newest instance makes the one opened before it the newest again.
        std::lock_guard<std::mutex> lock(s_InstancesLock);
        s_Instances.erase(std::remove(s_Instances.begin(), s_Instances.end(), unit), s_Instances.end());
    }
    Record("close %s", kKindNames[unit->m_Kind]);
    delete unit;
    return noErr;
}

OSStatus CAUTestUnit::Initialize(void* self)
{
    // Recorded before the result is chosen, so a failing initialization shows in the record as
    // well.
    Record("initialize");
    return Self(self)->m_Setup.failInitialize ? static_cast<OSStatus>(kAudioUnitErr_FailedInitialization) : noErr;
}

OSStatus CAUTestUnit::Uninitialize(void*)
{
    Record("uninitialize");
    return noErr;
}

OSStatus CAUTestUnit::Reset(void*, AudioUnitScope scope, AudioUnitElement element)
{
    Record("reset %u %u", scope, element);
    return noErr;
}

// Looks a parameter up by id, not by index; with duplicate ids the first entry wins. The count is
// capped at the array's 8 entries, and a count of -1 runs no loop, so nothing is found. The result
// points into the shared set-up, which is why SetParameter can write through it.
AUTestParameterSetup* CAUTestUnit::FindParameter(AudioUnitParameterID id) const
{
    for (int i = 0; i < std::min(m_Setup.parameterCount, 8); ++i)
        if (m_Setup.parameters[i].id == id)
            return &m_Setup.parameters[i];
    return nullptr;
}

// Decides whether a property can be read and how many bytes it takes. GetPropertyInfo and
// GetProperty both start here, so they refuse the same reads. GetProperty also relies on the
// checks made here and does not repeat them, so a check removed from this switch must be added
// there.
OSStatus CAUTestUnit::PropertySize(AudioUnitPropertyID property, AudioUnitScope scope, AudioUnitElement element,
                                   UInt32& size) const
{
    const AUTestUnitSetup& setup = m_Setup;
    switch (property)
    {
    case kAudioUnitProperty_SampleRate: size = sizeof(Float64); return noErr;
    case kAudioUnitProperty_ParameterList:
        if (setup.parameterCount < 0)
            return kAudioUnitErr_InvalidProperty;
        // Three parameters give 12 bytes and 20 are cut to 8, giving 32 bytes. A count of 0 gives
        // size 0 and still succeeds, unlike -1 above.
        size = static_cast<UInt32>(std::min(setup.parameterCount, 8)) * sizeof(AudioUnitParameterID);
        return noErr;
    case kAudioUnitProperty_ParameterInfo:
    {
        // For this property the element carries the parameter id, not a bus number.
        const AUTestParameterSetup* parameter = FindParameter(element);
        if (!parameter || parameter->infoFails)
            return static_cast<OSStatus>(kAudioUnitErr_InvalidParameter);
        size = sizeof(AudioUnitParameterInfo);
        return noErr;
    }
    case kAudioUnitProperty_StreamFormat:
        if (setup.streamFormatReadFails)
            return kAudioUnitErr_InvalidProperty;
        size = sizeof(AudioStreamBasicDescription);
        return noErr;
    case kAudioUnitProperty_ElementCount:
        // Scopes other than input, global included, are answered with the output count.
        if ((scope == kAudioUnitScope_Input ? setup.inputBusCount : setup.outputBusCount) < 0)
            return kAudioUnitErr_InvalidProperty;
        size = sizeof(UInt32);
        return noErr;
    case kAudioUnitProperty_Latency:
    case kAudioUnitProperty_TailTime: size = sizeof(Float64); return noErr;
    case kAudioUnitProperty_SupportedNumChannels:
        if (setup.channelInfoCount < 0)
            return kAudioUnitErr_InvalidProperty;
        // A pair takes 4 bytes, so two pairs give 8. Zero pairs is a successful read without data,
        // which a host can tell from the failure for -1.
        size = static_cast<UInt32>(std::min(setup.channelInfoCount, 16)) * sizeof(AUChannelInfo);
        return noErr;
    case kAudioUnitProperty_MaximumFramesPerSlice: size = sizeof(UInt32); return noErr;
    case kAudioUnitProperty_ParameterValueStrings:
    {
        const AUTestParameterSetup* parameter = FindParameter(element);
        if (!parameter || parameter->valueStringCount <= 0)
            return kAudioUnitErr_InvalidProperty;
        size = sizeof(CFArrayRef);
        return noErr;
    }
    case kAudioUnitProperty_BypassEffect:
        if (!setup.hasBypass)
            return kAudioUnitErr_InvalidProperty;
        size = sizeof(UInt32);
        return noErr;
    case kAudioUnitProperty_SetRenderCallback: size = sizeof(AURenderCallbackStruct); return noErr;
    case kAudioUnitProperty_HostCallbacks: size = sizeof(HostCallbackInfo); return noErr;
    // The parameter id travels inside the request record, which is not at hand here, so
    // GetProperty checks the parameter itself.
    case kAudioUnitProperty_ParameterStringFromValue: size = sizeof(AudioUnitParameterStringFromValue); return noErr;
    case kAudioUnitProperty_ParameterValueFromString: size = sizeof(AudioUnitParameterValueFromString); return noErr;
    case kAudioUnitProperty_MIDIOutputCallback: size = sizeof(AUMIDIOutputCallbackStruct); return noErr;
    default: return ExtraPropertySize(property, size);
    }
}

OSStatus CAUTestUnit::GetPropertyInfo(void* self, AudioUnitPropertyID property, AudioUnitScope scope,
                                      AudioUnitElement element, UInt32* outDataSize, Boolean* outWritable)
{
    UInt32 size = 0;
    const OSStatus result = Self(self)->PropertySize(property, scope, element, size);
    if (result != noErr)
        return result;
    // Either out pointer may be null when the host wants just the other answer, or merely whether
    // the property exists.
    if (outDataSize)
        *outDataSize = size;
    if (outWritable)
        *outWritable = true;
    return noErr;
}

OSStatus CAUTestUnit::GetProperty(void* self, AudioUnitPropertyID property, AudioUnitScope scope,
                                  AudioUnitElement element, void* outData, UInt32* ioDataSize)
{
    CAUTestUnit* unit = Self(self);
    AUTestUnitSetup& setup = unit->m_Setup;
    UInt32 size = 0;
    const OSStatus sizeResult = unit->PropertySize(property, scope, element, size);
    if (sizeResult != noErr)
        return sizeResult;
    // On entry ioDataSize is the room offered, on return the bytes written. This test lets the
    // list branches below write size bytes without checking again.
    if (!outData || !ioDataSize || *ioDataSize < size)
        return kAudioUnitErr_InvalidPropertyValue;
    switch (property)
    {
    case kAudioUnitProperty_SampleRate:
        if (element >= kMaxChannels)
            return kAudioUnitErr_InvalidElement;
        return WriteValue(outData, ioDataSize,
                          scope == kAudioUnitScope_Input ? unit->m_InputRates[element] : unit->m_OutputRates[element]);
    case kAudioUnitProperty_ParameterList:
    {
        AudioUnitParameterID* ids = static_cast<AudioUnitParameterID*>(outData);
        // The size is already capped by PropertySize, so the loop stays within the 8 parameters.
        for (UInt32 i = 0; i < size / sizeof(AudioUnitParameterID); ++i)
            ids[i] = setup.parameters[i].id;
        *ioDataSize = size;
        return noErr;
    }
    case kAudioUnitProperty_ParameterInfo:
    {
        // PropertySize has just found this parameter, so the result is not null.
        const AUTestParameterSetup& parameter = *unit->FindParameter(element);
        AudioUnitParameterInfo info;
        std::memset(&info, 0, sizeof(info));
        // The length comes from the destination, so the set-up's name array must be at least as
        // long as the one in AudioUnitParameterInfo.
        std::memcpy(info.name, parameter.name, sizeof(info.name));
        info.unit = parameter.unit;
        info.minValue = parameter.minimum;
        info.maxValue = parameter.maximum;
        info.defaultValue = parameter.defaultValue;
        info.flags = parameter.flags;
        if (parameter.nameAsString)
        {
            // The string is not released here: the release flag passes that duty to the host. The
            // C text stays filled in beside it.
            info.cfNameString = NewString(parameter.name);
            info.flags |= kAudioUnitParameterFlag_HasCFNameString | kAudioUnitParameterFlag_CFNameRelease;
        }
        // The release flag covers the unit label too, so it is set here even when the name went
        // out as C text alone.
        if (parameter.unit == kAudioUnitParameterUnit_CustomUnit)
        {
            info.unitName = NewString(parameter.customUnit);
            info.flags |= kAudioUnitParameterFlag_CFNameRelease;
        }
        return WriteValue(outData, ioDataSize, info);
    }
    case kAudioUnitProperty_StreamFormat:
    {
        if (element >= kMaxChannels)
            return kAudioUnitErr_InvalidElement;
        AudioStreamBasicDescription format;
        std::memset(&format, 0, sizeof(format));
        format.mSampleRate = scope == kAudioUnitScope_Input ? unit->m_InputRates[element] : unit->m_OutputRates[element];
        format.mFormatID = kAudioFormatLinearPCM;
        format.mFormatFlags = kAudioFormatFlagIsFloat | kAudioFormatFlagIsPacked | kAudioFormatFlagIsNonInterleaved;
        // Non-interleaved data counts bytes for a single channel, so this is 4 for a 32-bit float
        // however many channels the bus has.
        format.mBytesPerPacket = format.mBytesPerFrame = 4;
        format.mFramesPerPacket = 1;
        format.mBitsPerChannel = 32;
        format.mChannelsPerFrame = static_cast<UInt32>(
            scope == kAudioUnitScope_Input ? setup.inputChannels[element] : setup.outputChannels[element]);
        return WriteValue(outData, ioDataSize, format);
    }
    case kAudioUnitProperty_ElementCount:
        // PropertySize has refused negative counts; without that, -1 would go out as 4294967295.
        return WriteValue(outData, ioDataSize,
                          static_cast<UInt32>(scope == kAudioUnitScope_Input ? setup.inputBusCount : setup.outputBusCount));
    case kAudioUnitProperty_Latency: return WriteValue(outData, ioDataSize, setup.latencySeconds);
    case kAudioUnitProperty_TailTime: return WriteValue(outData, ioDataSize, setup.tailSeconds);
    case kAudioUnitProperty_SupportedNumChannels:
    {
        AUChannelInfo* infos = static_cast<AUChannelInfo*>(outData);
        for (UInt32 i = 0; i < size / sizeof(AUChannelInfo); ++i)
            infos[i] = AUChannelInfo{setup.channelInfos[i][0], setup.channelInfos[i][1]};
        *ioDataSize = size;
        return noErr;
    }
    case kAudioUnitProperty_MaximumFramesPerSlice: return WriteValue(outData, ioDataSize, setup.maximumFrames);
    case kAudioUnitProperty_ParameterValueStrings:
    {
        const AUTestParameterSetup& parameter = *unit->FindParameter(element);
        const int count = std::min(parameter.valueStringCount, 8);
        CFStringRef strings[8];
        for (int i = 0; i < count; ++i)
            strings[i] = NewString(parameter.valueStrings[i]);
        // The callbacks make the array retain the strings, so the references made above are
        // dropped right after. The array itself goes to the host, which has to release it.
        CFArrayRef array =
            CFArrayCreate(nullptr, reinterpret_cast<const void**>(strings), count, &kCFTypeArrayCallBacks);
        for (int i = 0; i < count; ++i)
            CFRelease(strings[i]);
        return WriteValue(outData, ioDataSize, array);
    }
    case kAudioUnitProperty_BypassEffect: return WriteValue(outData, ioDataSize, setup.bypass);
    case kAudioUnitProperty_SetRenderCallback:
        if (element >= kMaxChannels)
            return kAudioUnitErr_InvalidElement;
        return WriteValue(outData, ioDataSize, unit->m_InputCallbacks[element]);
    case kAudioUnitProperty_HostCallbacks: return WriteValue(outData, ioDataSize, unit->m_HostCallbacks);
    case kAudioUnitProperty_MIDIOutputCallback: return WriteValue(outData, ioDataSize, unit->m_MIDIOutput);
    case kAudioUnitProperty_ParameterStringFromValue:
    {
        // The record is both question and answer: the host fills in the id and value, and the text
        // is put into the same record. The host owns the new string.
        AudioUnitParameterStringFromValue* request = static_cast<AudioUnitParameterStringFromValue*>(outData);
        const AUTestParameterSetup* parameter = unit->FindParameter(request->inParamID);
        if (!parameter || !parameter->stringFromValue)
            return kAudioUnitErr_InvalidProperty;
        char text[32];
        // A null inValue asks for the text of the current value. A value of 1.5 gives "1.50 u".
        std::snprintf(text, sizeof(text), "%.2f u", request->inValue ? *request->inValue : parameter->value);
        request->outString = NewString(text);
        return noErr;
    }
    case kAudioUnitProperty_ParameterValueFromString:
    {
        AudioUnitParameterValueFromString* request = static_cast<AudioUnitParameterValueFromString*>(outData);
        const AUTestParameterSetup* parameter = unit->FindParameter(request->inParamID);
        char text[64] = "";
        // The order matters: the string must exist before it is converted, and text is looked at
        // after the conversion has succeeded. Text that does not fit 64 bytes with its terminator
        // is refused.
        if (!parameter || !parameter->valueFromString || !request->inString ||
            !CFStringGetCString(request->inString, text, sizeof(text), kCFStringEncodingUTF8) || text[0] != '#')
            return kAudioUnitErr_InvalidPropertyValue;
        // "#0.25" gives 0.25. What strtof cannot read, as in "#abc", gives 0 and still succeeds.
        request->outValue = std::strtof(text + 1, nullptr);
        return noErr;
    }
    default: return unit->GetExtraProperty(property, outData, ioDataSize);
    }
}

// Writes go to two places: channel counts, maximum frames and bypass land in the shared set-up,
// where tests can read them, while rates and callbacks stay with the instance.
OSStatus CAUTestUnit::SetProperty(void* self, AudioUnitPropertyID property, AudioUnitScope scope,
                                  AudioUnitElement element, const void* inData, UInt32 inDataSize)
{
    CAUTestUnit* unit = Self(self);
    AUTestUnitSetup& setup = unit->m_Setup;
    switch (property)
    {
    case kAudioUnitProperty_SampleRate:
    {
        Float64 rate = 0.0;
        if (element >= kMaxChannels || !ReadValue(inData, inDataSize, rate))
            return kAudioUnitErr_InvalidPropertyValue;
        (scope == kAudioUnitScope_Input ? unit->m_InputRates : unit->m_OutputRates)[element] = rate;
        Record("samplerate %u %u %.0f", scope, element, rate);
        return noErr;
    }
    case kAudioUnitProperty_StreamFormat:
    {
        AudioStreamBasicDescription format;
        if (element >= kMaxChannels || !ReadValue(inData, inDataSize, format))
            return kAudioUnitErr_InvalidPropertyValue;
        // Recorded ahead of the refusal, so tests can see which format the host tried. A refused
        // format leaves the channel counts as they were.
        Record("format %u %u %u %.0f %u", scope, element, format.mChannelsPerFrame, format.mSampleRate,
               format.mFormatFlags);
        if (setup.refuseFormats)
            return kAudioUnitErr_FormatNotSupported;
        (scope == kAudioUnitScope_Input ? setup.inputChannels : setup.outputChannels)[element] =
            static_cast<int32_t>(format.mChannelsPerFrame);
        return noErr;
    }
    case kAudioUnitProperty_MaximumFramesPerSlice:
        if (!ReadValue(inData, inDataSize, setup.maximumFrames))
            return kAudioUnitErr_InvalidPropertyValue;
        Record("maxframes %u", setup.maximumFrames);
        return noErr;
    case kAudioUnitProperty_BypassEffect:
        if (!setup.hasBypass)
            return kAudioUnitErr_InvalidProperty;
        if (!ReadValue(inData, inDataSize, setup.bypass))
            return kAudioUnitErr_InvalidPropertyValue;
        Record("bypass %u", setup.bypass);
        return noErr;
    case kAudioUnitProperty_SetRenderCallback:
        // The bus number must be tested first, because ReadValue writes straight into the slot and
        // would otherwise write outside the array. A record with a null inputProc disconnects the
        // bus, and Render then takes silence for it.
        if (element >= kMaxChannels || !ReadValue(inData, inDataSize, unit->m_InputCallbacks[element]))
            return kAudioUnitErr_InvalidPropertyValue;
        Record("rendercallback %u", element);
        return noErr;
    case kAudioUnitProperty_HostCallbacks:
        if (!ReadValue(inData, inDataSize, unit->m_HostCallbacks))
            return kAudioUnitErr_InvalidPropertyValue;
        Record("hostcallbacks");
        return noErr;
    case kAudioUnitProperty_MIDIOutputCallback:
        if (!ReadValue(inData, inDataSize, unit->m_MIDIOutput))
            return kAudioUnitErr_InvalidPropertyValue;
        Record("midioutputcallback");
        return noErr;
    default: return unit->SetExtraProperty(property, inData, inDataSize);
    }
}

// Scope and element are ignored: a parameter has a single value per id, shared by the instances of
// this kind.
OSStatus CAUTestUnit::GetParameter(void* self, AudioUnitParameterID parameter, AudioUnitScope,
                                   AudioUnitElement, AudioUnitParameterValue* outValue)
{
    const AUTestParameterSetup* found = Self(self)->FindParameter(parameter);
    if (!found || !outValue)
        return kAudioUnitErr_InvalidParameter;
    *outValue = found->value;
    return noErr;
}

OSStatus CAUTestUnit::SetParameter(void* self, AudioUnitParameterID parameter, AudioUnitScope,
                                   AudioUnitElement, AudioUnitParameterValue value, UInt32)
{
    AUTestParameterSetup* found = Self(self)->FindParameter(parameter);
    if (!found)
        return kAudioUnitErr_InvalidParameter;
    // Takes effect at once, as the buffer offset is ignored. Render takes its gain from the set-up
    // and not from a parameter, so this write does not change the sound.
    found->value = value;
    return noErr;
}

// Copies the host's musical time and transport into the set-up during a render. All three
// callbacks must be present: if one is missing, none is called and the fields keep what an earlier
// render left, so read hostCallbacksSet first.
void CAUTestUnit::ObserveHost()
{
    const HostCallbackInfo& host = m_HostCallbacks;
    m_Setup.hostCallbacksSet = host.beatAndTempoProc && host.musicalTimeLocationProc && host.transportStateProc;
    if (!m_Setup.hostCallbacksSet)
        return;
    host.beatAndTempoProc(host.hostUserData, &m_Setup.beat, &m_Setup.tempo);
    host.musicalTimeLocationProc(host.hostUserData, &m_Setup.samplesToNextBeat, &m_Setup.numerator,
                                 &m_Setup.denominator, &m_Setup.downbeat);
    // Start as false, so a flag the host leaves alone reads as off and not as the answer of an
    // earlier render.
    Boolean playing = false, changed = false, cycling = false;
    host.transportStateProc(host.hostUserData, &playing, &changed, &m_Setup.currentSample, &cycling,
                            &m_Setup.cycleStart, &m_Setup.cycleEnd);
    m_Setup.playing = playing;
    m_Setup.changed = changed;
    m_Setup.cycling = cycling;
}

// Fills the host's buffers according to the kind: the effect pulls input and scales it, the
// instrument writes its gain as a constant level, and the converter writes silence. Observations
// are taken first and the buffer list is altered last.
OSStatus CAUTestUnit::Render(void* self, AudioUnitRenderActionFlags*, const AudioTimeStamp* timeStamp,
                             UInt32 outputBus, UInt32 frames, AudioBufferList* ioData)
{
    CAUTestUnit* unit = Self(self);
    AUTestUnitSetup& setup = unit->m_Setup;
    // The frame limit protects the scratch buffers, which hold kMaxFrames samples. A render
    // refused here is neither counted nor observed.
    if (!ioData || !timeStamp || frames > static_cast<UInt32>(kMaxFrames))
        return kAudioUnitErr_TooManyFramesToProcess;
    // Details are kept for the first 64 renders, but the count goes on, so a reader must cap
    // renderCount before using it as an index limit.
    if (setup.renderCount < 64)
    {
        setup.renderFrames[setup.renderCount] = frames;
        setup.renderSampleTimes[setup.renderCount] = timeStamp->mSampleTime;
        setup.renderBusses[setup.renderCount] = outputBus;
    }
    ++setup.renderCount;
    unit->ObserveHost();

    // Buffers beyond kMaxChannels are left as the host passed them.
    const UInt32 channels = std::min<UInt32>(ioData->mNumberBuffers, kMaxChannels);
    if (unit->m_Kind == kAUTestEffect)
    {
        // An output bus takes the input bus of the same number, or the last one if there are
        // fewer: with 2 input busses, output bus 3 pulls from bus 1. The inner max keeps the
        // result at bus 0 when the count is 0 or -1.
        const UInt32 inputBus =
            std::min<UInt32>(outputBus, static_cast<UInt32>(std::max(setup.inputBusCount, 1) - 1));
        // AudioBufferList declares room for one buffer, so space for kMaxChannels is set aside as
        // raw bytes, aligned for the cast below.
        alignas(AudioBufferList) unsigned char storage[AudioBufferListSize(kMaxChannels)];
        AudioBufferList* input = reinterpret_cast<AudioBufferList*>(storage);
        input->mNumberBuffers = channels;
        // One channel per buffer at 4 bytes a sample: 512 frames make 2048 bytes.
        for (UInt32 j = 0; j < channels; ++j)
            input->mBuffers[j] = AudioBuffer{1, frames * 4, unit->m_Scratch[j]};
        const AURenderCallbackStruct& pull = unit->m_InputCallbacks[inputBus];
        setup.silentInputFlags = 0;
        // Without this, a missing callback, or one that writes nothing, would let the input of the
        // previous block through.
        for (UInt32 j = 0; j < channels; ++j)
            std::fill(unit->m_Scratch[j], unit->m_Scratch[j] + frames, 0.0f);
        if (pull.inputProc)
        {
            AudioUnitRenderActionFlags flags = 0;
            // The callback must write into the buffers it is given, because the output below is
            // computed from the scratch memory and not from the pointers in the list.
            pull.inputProc(pull.inputProcRefCon, &flags, timeStamp, inputBus, frames, input);
            // One flag comes back for the whole pull, so the stored value is 0 or 1 whatever the
            // number of channels.
            if (flags & kAudioUnitRenderAction_OutputIsSilence)
                setup.silentInputFlags = 1;
        }
        for (UInt32 j = 0; j < channels; ++j)
            if (float* out = static_cast<float*>(ioData->mBuffers[j].mData))
                for (UInt32 k = 0; k < frames; ++k)
                    out[k] = unit->m_Scratch[j][k] * setup.gain;
    }
    else
    {
        const float level = unit->m_Kind == kAUTestInstrument ? setup.gain : 0.0f;
        for (UInt32 j = 0; j < channels; ++j)
            if (float* out = static_cast<float*>(ioData->mBuffers[j].mData))
                std::fill(out, out + frames, level);
    }
    // Comes after the normal output so that it is not overwritten. A block of one frame gets the
    // NaN alone.
    if (setup.outputNonFinite)
        for (UInt32 j = 0; j < channels; ++j)
            if (float* out = static_cast<float*>(ioData->mBuffers[j].mData))
            {
                out[0] = std::numeric_limits<float>::quiet_NaN();
                if (frames > 1)
                    out[1] = std::numeric_limits<float>::infinity();
            }
    if (setup.sendMIDIDuringRender && unit->m_MIDIOutput.midiOutputCallback)
    {
        MIDIPacketList packets;
        packets.numPackets = 1;
        packets.packet[0].timeStamp = 0;
        packets.packet[0].length = 3;
        std::memcpy(packets.packet[0].data, setup.renderMIDI, 3);
        // A copy, since the host's time stamp is const. Sample time 1000 with an offset of 32
        // sends 1032. The flags are cut down to the sample time, so the other copied fields do not
        // count as valid.
        AudioTimeStamp when = *timeStamp;
        when.mSampleTime += setup.renderMIDIOffset;
        when.mFlags = kAudioTimeStampSampleTimeValid;
        unit->m_MIDIOutput.midiOutputCallback(unit->m_MIDIOutput.userData, &when, 0, &packets);
    }
    // Must follow the steps that write samples, since they need these pointers. The channel number
    // of a buffer is kept.
    if (setup.clearBufferPointers)
        for (UInt32 j = 0; j < channels; ++j)
            ioData->mBuffers[j] = AudioBuffer{ioData->mBuffers[j].mNumberChannels, 0, nullptr};
    // Changes the number alone; no buffer is added or removed to match it.
    if (setup.rewriteBufferCount)
        ioData->mNumberBuffers = setup.rewriteBufferCount;
    return noErr;
}

OSStatus CAUTestUnit::MIDIEvent(void* self, UInt32 status, UInt32 data1, UInt32 data2, UInt32 offset)
{
    AUTestUnitSetup& setup = Self(self)->m_Setup;
    // Events past the first 64 are counted but not stored, so a count above 64 shows that some are
    // missing.
    if (setup.midiCount < 64)
        setup.midi[setup.midiCount] = AUTestMIDIEvent{static_cast<uint8_t>(status), static_cast<uint8_t>(data1),
                                                      static_cast<uint8_t>(data2), offset};
    ++setup.midiCount;
    return noErr;
}

OSStatus CAUTestUnit::SysEx(void* self, const UInt8* data, UInt32 length)
{
    AUTestUnitSetup& setup = Self(self)->m_Setup;
    if (setup.sysExCount < 8)
    {
        setup.sysExLengths[setup.sysExCount] = length;
        // An empty or null message stores 0, so look at the length to tell it from a message that
        // starts with a zero byte.
        setup.sysExFirstBytes[setup.sysExCount] = data && length ? data[0] : 0;
    }
    ++setup.sysExCount;
    return noErr;
}

void CAUTestUnit::ReportGesture()
{
    // gestureParameter is an index into the array, not a parameter id. A parameterCount of -1
    // makes the upper limit -1, so no index passes.
    if (m_Setup.gestureParameter < 0 || m_Setup.gestureParameter >= std::min(m_Setup.parameterCount, 8))
        return;
    AUTestParameterSetup& parameter = m_Setup.parameters[m_Setup.gestureParameter];
    // One record serves the whole gesture; between notices just the event type changes.
    AudioUnitEvent event;
    std::memset(&event, 0, sizeof(event));
    event.mArgument.mParameter = AudioUnitParameter{m_Instance, parameter.id, kAudioUnitScope_Global, 0};
    event.mEventType = kAudioUnitEvent_BeginParameterChangeGesture;
    AUEventListenerNotify(nullptr, nullptr, &event);
    event.mEventType = kAudioUnitEvent_ParameterValueChange;
    for (int i = 0; i < std::min(m_Setup.gestureValueCount, 4); ++i)
    {
        // The value is stored before the notice goes out, so a listener that reads the parameter
        // back gets the new one. Two values give four events: begin, two changes, end. With no
        // values, begin and end are still sent.
        parameter.value = m_Setup.gestureValues[i];
        AUEventListenerNotify(nullptr, nullptr, &event);
    }
    event.mEventType = kAudioUnitEvent_EndParameterChangeGesture;
    AUEventListenerNotify(nullptr, nullptr, &event);
}

void CAUTestUnit::SendMIDIOut()
{
    if (!m_MIDIOutput.midiOutputCallback || m_Setup.midiOutLength <= 0)
        return;
    MIDIPacketList packets;
    packets.numPackets = 1;
    packets.packet[0].timeStamp = m_Setup.midiOutTime;
    // Capped at the 8 bytes the set-up holds. The copy below uses the capped length, so it cannot
    // read past them.
    packets.packet[0].length = static_cast<UInt16>(std::min(m_Setup.midiOutLength, 8));
    std::memcpy(packets.packet[0].data, m_Setup.midiOut, packets.packet[0].length);
    // No time stamp record is passed, so the receiver must cope with null and has just the
    // packet's own time.
    m_MIDIOutput.midiOutputCallback(m_MIDIOutput.userData, nullptr, 0, &packets);
}
