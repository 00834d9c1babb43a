/*
 * Plays a scripted plug-in: host calls are answered from one module-wide set-up, and what the host
 * passes in is recorded there for tests to read. The constructor copies the set-up's counts and
 * flags into the instance record; later calls look at the set-up again, so changing it affects an
 * open instance. Dispatch handles the opcodes, while ProcessReplacing renders audio and can call
 * the host from inside the block through SendMidi, SendHostOpcode and AskTime. Since instances
 * share the set-up, their recorded values mix.
 */
#include "TestPlugin/CVST2TestPlugin.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "TestPlugin/VST2TestPluginState.h"
#include "VST2/EffectOpcodes.h"
#include "VST2/HostOpcodes.h"
#include "VST2/VstEvents.h"
#include "VST2/VstPinProperties.h"
#include "VST2/VstSpeakerArrangement.h"

namespace {

// Cuts the text to size - 1 characters and always terminates it. strncpy fills the rest with
// zeros, so the buffer must really hold size bytes even for a short text.
void CopyText(void* buffer, const char* text, size_t size)
{
    if (!buffer)
        return;
    std::strncpy(static_cast<char*>(buffer), text, size - 1);
    static_cast<char*>(buffer)[size - 1] = '\0';
}

// Clears the old record first, so a smaller arrangement leaves no types from an earlier one. A
// null arrangement is recorded as type -100. The channel count is kept as declared even when it
// exceeds the array: 10 channels store numChannels 10 but only 8 speaker types.
void KeepArrangement(const VstSpeakerArrangement* arrangement, VST2TestSpeakerSeen& seen)
{
    seen = VST2TestSpeakerSeen{};
    if (!arrangement)
    {
        seen.type = -100;
        return;
    }
    seen.type = arrangement->type;
    seen.numChannels = arrangement->numChannels;
    for (int i = 0; i < arrangement->numChannels && i < kVST2TestMaxPins; ++i)
        seen.speakerTypes[i] = arrangement->speakers[i].type;
}

// Checks both the array's size and the count now in the set-up: with numPrograms 1 only index 0
// passes, with 12 the indexes 0 to 7 do.
bool ValidProgram(VstInt32 index)
{
    return index >= 0 && index < kVST2TestMaxPrograms && index < GetVST2TestPluginState().setup.numPrograms;
}

bool ValidParam(VstInt32 index)
{
    return index >= 0 && index < kVST2TestMaxParams && index < GetVST2TestPluginState().setup.numParams;
}

} // namespace

// Fixes the instance record from the set-up, so tests must fill that in beforehand. It also
// rewinds the shell list and makes this the instance that control requests act on.
CVST2TestPlugin::CVST2TestPlugin(audioMasterCallback host) : CVST2PluginBase(host)
{
    VST2TestPluginSetup& setup = GetVST2TestPluginState().setup;
    m_Effect.numInputs = setup.numInputs;
    m_Effect.numOutputs = setup.numOutputs;
    m_Effect.numParams = setup.numParams;
    m_Effect.numPrograms = setup.numPrograms;
    m_Effect.flags = setup.flags;
    m_Effect.uniqueID = setup.uniqueID;
    m_Effect.version = setup.version;
    m_Effect.initialDelay = setup.initialDelay;
    // Asked during construction, before the entry point has returned the instance to the host.
    setup.currentIdAtCreation = CallHost(audioMasterCurrentId, 0, 0, nullptr, 0.0f);
    setup.shellNext = 0;
    GetVST2TestPluginState().plugin = this;
}

CVST2TestPlugin::~CVST2TestPlugin()
{
    // A newer instance may have taken the slot; destroying an older one must not clear it.
    if (GetVST2TestPluginState().plugin == this)
        GetVST2TestPluginState().plugin = nullptr;
}

VstIntPtr CVST2TestPlugin::Dispatch(VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float)
{
    VST2TestPluginSetup& setup = GetVST2TestPluginState().setup;
    switch (opcode)
    {
    case effOpen:
        setup.currentIdAtOpen = CallHost(audioMasterCurrentId, 0, 0, nullptr, 0.0f);
        setup.sampleRateAtOpen = CallHost(audioMasterGetSampleRate, 0, 0, nullptr, 0.0f);
        setup.blockSizeAtOpen = CallHost(audioMasterGetBlockSize, 0, 0, nullptr, 0.0f);
        return 0;
    case effGetParamName:
        if (ValidParam(index))
            CopyText(ptr, setup.paramNames[index], 32);
        return 0;
    case effGetParamLabel:
        if (ValidParam(index))
            CopyText(ptr, setup.paramLabels[index], 16);
        return 0;
    case effGetParamDisplay:
        if (ValidParam(index) && setup.paramDisplays[index][0])
            CopyText(ptr, setup.paramDisplays[index], 32);
        return 0;
    case effGetInputProperties:
    case effGetOutputProperties:
    {
        const bool input = opcode == effGetInputProperties;
        const VstInt32 pins = input ? setup.numInputs : setup.numOutputs;
        // The announced pin count may exceed the label arrays, so the index is checked against
        // both.
        if (!setup.answerPins || !ptr || index < 0 || index >= pins || index >= kVST2TestMaxPins)
            return 0;
        VstPinProperties* properties = static_cast<VstPinProperties*>(ptr);
        CopyText(properties->label, input ? setup.inputLabels[index] : setup.outputLabels[index],
                 sizeof(properties->label));
        properties->flags = kVstPinIsActive;
        return 1;
    }
    case effCanDo:
        if (!ptr)
            return 0;
        if (std::strcmp(static_cast<const char*>(ptr), "bypass") == 0)
            return setup.canDoBypass;
        if (std::strcmp(static_cast<const char*>(ptr), "receiveTimeInfo") == 0)
            return setup.canDoReceiveTimeInfo;
        if (std::strcmp(static_cast<const char*>(ptr), "hasCockosViewAsConfig") == 0)
            return setup.cocoaViewAnswer;
        return 0;
    case effSetSpeakerArrangement:
        // The input arrangement's address travels in the integer argument, the output
        // arrangement's in the pointer.
        KeepArrangement(reinterpret_cast<const VstSpeakerArrangement*>(value), setup.inputArrangement);
        KeepArrangement(static_cast<const VstSpeakerArrangement*>(ptr), setup.outputArrangement);
        return setup.speakerAnswer;
    case effGetTailSize:
        return setup.tailAnswer;
    case effGetPlugCategory:
        return setup.category;
    case effGetEffectName:
        CopyText(ptr, setup.effectName, 64);
        return 1;
    case effGetVendorString:
        CopyText(ptr, setup.vendor, 64);
        return 1;
    case effGetProductString:
        CopyText(ptr, setup.product, 64);
        return 1;
    case effProcessEvents:
        TakeEvents(static_cast<const VstEvents*>(ptr));
        return 1;
    case effSetBypass:
        return setup.canDoBypass == 1 ? 1 : 0;
    case effEditGetRect:
        // The host passes the address of a pointer and gets the set-up's own rectangle, not a
        // copy.
        if (ptr && !setup.noEditorRect)
            *static_cast<ERect**>(ptr) = &setup.editorRect;
        return setup.noEditorRect ? 0 : 1;
    case effEditOpen:
        setup.editorTarget = ptr;
        ++setup.editorOpens;
        return 1;
    case effSetProgram:
        if (ValidProgram(static_cast<VstInt32>(value)))
            setup.currentProgram = static_cast<VstInt32>(value);
        return 0;
    case effGetProgram:
        return setup.currentProgram;
    case effSetProgramName:
        if (ptr && ValidProgram(setup.currentProgram))
            CopyText(setup.programNames[setup.currentProgram], static_cast<const char*>(ptr), 32);
        return 0;
    case effGetProgramName:
        // Names are stored with up to 31 characters but answered in 24 bytes, so a 30-character
        // name comes back as its first 23.
        if (ValidProgram(setup.currentProgram))
            CopyText(ptr, setup.programNames[setup.currentProgram], 24);
        return 0;
    case effGetProgramNameIndexed:
        if (!ValidProgram(index))
            return 0;
        CopyText(ptr, setup.programNames[index], 24);
        return 1;
    case effGetChunk:
        // Hands out the address of the set-up's buffer; the module keeps ownership and the host
        // must not free it.
        if (!ptr)
            return 0;
        *static_cast<void**>(ptr) = setup.chunk;
        return setup.chunkSize;
    case effSetChunk:
        setup.chunkSetIndex = index;
        setup.chunkSetSize = value;
        // Clearing first keeps bytes of a longer earlier chunk from showing. For a size of 100,
        // chunkSetSize says 100 while 64 bytes are copied.
        std::memset(setup.chunkSet, 0, sizeof(setup.chunkSet));
        if (ptr && value > 0)
            std::memcpy(setup.chunkSet, ptr, value < kVST2TestChunkBytes ? value : kVST2TestChunkBytes);
        return 1;
    case effShellGetNextPlugin:
    {
        if (setup.shellNext < 0 || setup.shellNext >= kVST2TestMaxShellEntries)
            return 0;
        // The cursor moves on even when the entry is 0. With 1000, 2000, 0, 0 the calls answer
        // 1000, 2000, 0, 0, and then 0 from the bounds check.
        const VstInt32 entry = setup.shellNext++;
        if (setup.shellIds[entry] != 0)
            CopyText(ptr, setup.shellNames[entry], 32);
        return setup.shellIds[entry];
    }
    default:
        return 0;
    }
}

// Adds to the running totals and keeps the events by their position in this list. Each list writes
// from slot 0 again, so a shorter one leaves the later slots of its predecessor in place;
// lastEventsCount tells how many belong to the latest.
void CVST2TestPlugin::TakeEvents(const VstEvents* events)
{
    VST2TestPluginSetup& setup = GetVST2TestPluginState().setup;
    if (!events)
        return;
    ++setup.eventsBlocks;
    setup.lastEventsCount = events->numEvents;
    // The list holds more pointers than it declares: reached through a pointer, not the declared array.
    VstEvent* const* list = events->events;
    for (VstInt32 i = 0; i < events->numEvents; ++i)
    {
        const VstEvent* event = list[i];
        VST2TestEventSeen seen = {};
        seen.type = event->type;
        seen.byteSize = event->byteSize;
        seen.deltaFrames = event->deltaFrames;
        // Only a MIDI event has these data bytes; for other types the record keeps zeros.
        if (event->type == kVstMidiType)
            std::memcpy(seen.data, reinterpret_cast<const VstMidiEvent*>(event)->midiData, 4);
        if (i < kVST2TestKeptEvents)
            setup.events[i] = seen;
        setup.lastEvent = seen;
        ++setup.eventsTotal;
    }
}

// Records the block size, makes the requested host calls, then writes the audio. An automated
// parameter is therefore set before this block's samples are written.
void CVST2TestPlugin::ProcessReplacing(float** inputs, float** outputs, VstInt32 frames)
{
    VST2TestPluginSetup& setup = GetVST2TestPluginState().setup;
    // Only the first 16 block sizes are kept, but the call count goes on.
    if (setup.processCalls < kVST2TestKeptFrames)
        setup.frames[setup.processCalls] = frames;
    ++setup.processCalls;
    if (setup.askTimeInProcess)
        AskTime();
    if (setup.midiOutInProcess)
        SendMidi();
    if (setup.automateInProcess)
        SendHostOpcode(audioMasterAutomate);
    if (setup.sizeWindowInProcess)
        SendHostOpcode(audioMasterSizeWindow);
    const VstInt32 ins = m_Effect.numInputs;
    for (VstInt32 j = 0; j < m_Effect.numOutputs; ++j)
    {
        float* out = outputs[j];
        // Surplus outputs repeat the last input: with 2 inputs and 4 outputs, outputs 2 and 3 both
        // read input 1.
        const float* in = ins > 0 ? inputs[j < ins ? j : ins - 1] : nullptr;
        for (VstInt32 k = 0; k < frames; ++k)
            out[k] = in ? in[k] * setup.gain : 0.0f;
    }
    // Both writes need at least one output and one frame. With exactly one of each they hit the
    // same sample, and infinity remains.
    if (setup.writeNonFinite && frames > 0 && m_Effect.numOutputs > 0)
    {
        outputs[0][0] = std::numeric_limits<float>::quiet_NaN();
        outputs[m_Effect.numOutputs - 1][frames - 1] = std::numeric_limits<float>::infinity();
    }
}

// A host may set and read the parameters on any thread (its user interface, its model, its automation), as with
// any plug-in: the values are read and written atomically.
void CVST2TestPlugin::SetParameter(VstInt32 index, float value)
{
    if (ValidParam(index))
        __atomic_store(&GetVST2TestPluginState().setup.paramValues[index], &value, __ATOMIC_SEQ_CST);
}

// Answers 0 for an index outside the valid range; SetParameter ignores such an index.
float CVST2TestPlugin::GetParameter(VstInt32 index)
{
    float value = 0.0f;
    if (ValidParam(index))
        __atomic_load(&GetVST2TestPluginState().setup.paramValues[index], &value, __ATOMIC_SEQ_CST);
    return value;
}

// The event and its list live on this stack frame, so the host must copy what it wants to keep
// before it returns. Three bytes are filled in; the fourth stays zero.
VstIntPtr CVST2TestPlugin::SendMidi()
{
    VST2TestPluginSetup& setup = GetVST2TestPluginState().setup;
    VstMidiEvent event = {};
    event.type = kVstMidiType;
    event.byteSize = sizeof(VstMidiEvent);
    event.deltaFrames = setup.sendDeltaFrames;
    std::memcpy(event.midiData, setup.sendData, 3);
    VstEvents list = {};
    list.numEvents = 1;
    list.events[0] = reinterpret_cast<VstEvent*>(&event);
    setup.sendResult = CallHost(audioMasterProcessEvents, 0, 0, &list, 0.0f);
    return setup.sendResult;
}

VstIntPtr CVST2TestPlugin::SendHostOpcode(VstInt32 opcode)
{
    VST2TestPluginSetup& setup = GetVST2TestPluginState().setup;
    // Stored before the host is told, so a host that reads the parameter back during the call gets
    // the new value.
    if (opcode == audioMasterAutomate)
        SetParameter(setup.hostIndex, setup.hostValue);
    if (opcode == audioMasterSizeWindow)
        setup.hostResult = CallHost(opcode, setup.sizeWidth, setup.sizeHeight, nullptr, 0.0f);
    else
        setup.hostResult = CallHost(opcode, setup.hostIndex, 0, nullptr, setup.hostValue);
    return setup.hostResult;
}

// The host answers with an address packed in an integer. The record belongs to the host, so its
// content is copied at once; a null answer clears timeAddress but leaves the previous timeSeen,
// which makes timeAnswered the field to check first.
void CVST2TestPlugin::AskTime()
{
    VST2TestPluginSetup& setup = GetVST2TestPluginState().setup;
    ++setup.timeRequests;
    const VstTimeInfo* time =
        reinterpret_cast<const VstTimeInfo*>(CallHost(audioMasterGetTime, 0, 0xFFFF, nullptr, 0.0f));
    setup.timeAnswered = time != nullptr;
    setup.timeAddress = time;
    if (time)
        setup.timeSeen = *time;
}
