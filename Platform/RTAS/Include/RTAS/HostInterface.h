#pragma once

// What a host sees of a bundle built on the plug-in library: the three exported entry points, the process
// group and the effect processes behind two abstract interfaces, and the library's call record. A host never
// links the library: it reaches a bundle's objects only through these virtual calls and inline readers, so each
// bundle keeps its own copy of the library (as each real bundle does).
//
// Threads: everything except HostRender, HostQueueMIDIInput, HostTakeMIDIOutput, HostSetTransport and the
// control calls runs on the host's main thread. The audio-thread calls never allocate and never block.

#include "RTAS/RTASTypes.h"
#include "StandIn/StandInCallRecord.h"

class CEffectProcessInterface;

// One effect type as the group registered it.
struct SEffectTypeInfo
{
    OSType fTypeCode;
    OSType fPlugInID;
    int32_t fCategory;
    char fNames[256];        // newline-separated names, longest first
    int32_t fInputStemFormat;
    int32_t fOutputStemFormat;
    int32_t fThirdStemValue;
    int32_t fInputChannels;  // from the stem formats (-1 when a stem format names no channel count)
    int32_t fOutputChannels;
    int32_t fGestaltCount;
    int32_t fGestalts[32];   // in the order added
    int32_t fIntegerValue;   // the answer to query 32
};

// One control as the host sees it (numbers are 1-based).
struct SControlInfo
{
    int32_t fIdentifier;
    int32_t fSteps;
    int32_t fKind;
    int32_t fAcceptsTypedKey;
    int32_t fReferenceValue; // host value
    int32_t fCurrentValue;   // host value
    int32_t fQueries[3];     // the three library queries, in slot order
};

// One auxiliary output stem.
struct SAOSInfo
{
    int32_t fStemFormat;
    int32_t fFirstChannel;
    char fName[256];
    int32_t fValue;
};

// What a plug-in told its host outside the audio: gestures, control values, window size changes.
struct SHostNotification
{
    enum : int32_t
    {
        kTouch = 1,         // first touch of fControl
        kRelease = 2,       // last release of fControl
        kValue = 3,         // the plug-in set fControl to fValue (with or without a gesture)
        kWindowResized = 4  // the editor's size changed
    };
    int32_t fKind;
    int32_t fControl;
    int32_t fValue;
};

// The host's transport as the plug-in's transport accessor reports it (positions in samples and in ticks of
// 960000 per quarter note). With fQueriesFail set every query reports an error.
struct STransportState
{
    double fTempo = 120.0;
    int32_t fMeterNumerator = 4;
    int32_t fMeterDenominator = 4;
    bool fPlaying = false;
    int64_t fTickPosition = 0;
    bool fLooping = false;
    int64_t fLoopStartTicks = 0;
    int64_t fLoopEndTicks = 0;
    int64_t fPlayingSamplePosition = 0;
    int64_t fStoppedSamplePosition = 0;
    int32_t fBar = 1; // the answer of the sample-to-bar conversion
    int32_t fBeat = 1;
    int64_t fTicksIntoBeat = 0;
    bool fQueriesFail = false;
};

// How the host sets up an instance before the process initialisation.
struct SHostSetup
{
    int32_t fSampleRate = 44100;
    int32_t fMaximumBlockSize = 0; // 0: the host does not answer the block-size query
    bool fMIDIAvailable = true;    // false: the library's MIDI set-up fails
    bool fSideChainConnected = false;
    bool fHostPresent = true;      // false: control values set by the plug-in are not bracketed by gestures
};

class CProcessGroupInterface
{
public:
    virtual ~CProcessGroupInterface() = default;

    virtual int32_t HostGetManufacturer(char* name, int32_t maxLength, OSType* code) = 0;
    virtual int32_t HostGetPlugInNames(char* names, int32_t maxLength, int32_t* version) = 0;
    virtual int32_t HostGetEffectTypeCount() = 0;
    virtual int32_t HostGetEffectTypeInfo(int32_t typeIndex, SEffectTypeInfo* info) = 0;
    // The answer of an effect type to a host query (32: the integer value); kRTASErrUnimplemented for others.
    virtual int32_t HostQueryEffectType(int32_t typeIndex, int32_t selector, int32_t* answer) = 0;
    // A new instance of an effect type, owned by the group; null (with a message) when the type index is out of
    // range or the type's creation callback fails.
    virtual CEffectProcessInterface* HostCreateEffectProcess(int32_t typeIndex) = 0;
    virtual int32_t HostDeleteEffectProcess(CEffectProcessInterface* process) = 0;
};

class CEffectProcessInterface
{
public:
    virtual ~CEffectProcessInterface() = default;

    // Set-up: HostInitialize once (the process initialisation), then any number of rate changes.
    virtual int32_t HostInitialize(const SHostSetup& setup) = 0;
    virtual int32_t HostSetSampleRate(int32_t sampleRate) = 0;
    virtual int32_t HostGetLatency(int32_t* samples) = 0;
    // Main channel counts of the instance's effect type and the 1-based host input of the side chain (0 none).
    virtual int32_t HostGetChannels(int32_t* inputs, int32_t* outputs, int32_t* sideChainInput) = 0;

    // Audio thread: one block. inputs holds the main inputs and then, when the type has one, the side chain.
    virtual int32_t HostRender(float** inputs, float** outputs, int32_t sampleCount) = 0;

    // Controls, numbered from 1.
    virtual int32_t HostGetControlCount() = 0;
    virtual int32_t HostGetControlInfo(int32_t control, SControlInfo* info) = 0;
    virtual int32_t HostGetControlName(int32_t control, char* buffer, int32_t maxLength) = 0;
    virtual int32_t HostGetControlValueText(int32_t control, int32_t value, char* buffer, int32_t maxLength) = 0;
    virtual int32_t HostTextToControlValue(int32_t control, const char* text, int32_t* value) = 0;
    virtual int32_t HostSetControlValue(int32_t control, int32_t value) = 0; // automation or the user
    virtual int32_t HostGetMasterBypassControl() = 0;                         // 0: none
    virtual bool HostIsBypassed() = 0;
    virtual int32_t HostGetChangeCounter() = 0;
    // Moves up to maxCount pending notifications to out, oldest first; answers how many.
    virtual int32_t HostTakeNotifications(SHostNotification* out, int32_t maxCount) = 0;

    // Chunks: the registered identifiers (the library's own first), then the four chunk calls.
    virtual int32_t HostGetChunkCount() = 0;
    virtual int32_t HostGetChunkInfo(int32_t index, OSType* identifier, char* name, int32_t maxLength) = 0;
    virtual int32_t HostGetChunkSize(OSType identifier, int32_t* size) = 0;
    virtual int32_t HostGetChunk(OSType identifier, SFicPlugInChunk* chunk) = 0;
    virtual int32_t HostSetChunk(OSType identifier, SFicPlugInChunk* chunk) = 0;
    virtual int32_t HostCompareChunk(SFicPlugInChunk* chunk, int32_t* equal) = 0;

    virtual int32_t HostGetPageTable(OSType kind, const int16_t** table) = 0;
    virtual int32_t HostGetAOSCount() = 0;
    virtual int32_t HostGetAOSInfo(int32_t index, SAOSInfo* info) = 0;

    // MIDI (audio thread): events for the connected input nodes, at absolute sample times counted from the
    // first block; and the events the plug-in sent to its connected output nodes, oldest first.
    virtual bool HostHasMIDI() = 0;
    virtual int32_t HostQueueMIDIInput(const SMIDIBufferedRecord* records, int32_t count, int64_t blockStart) = 0;
    virtual int32_t HostTakeMIDIOutput(SMIDIBufferedRecord* out, int32_t maxCount) = 0;
    virtual void HostSetTransport(const STransportState& state) = 0;

    // Editor: asks the rectangle, creates the view and hands it the port; closing passes no port.
    virtual int32_t HostOpenView(GrafPtr port, Rect* rect) = 0;
    virtual int32_t HostCloseView() = 0;
    // The plug-in's further two-argument hook.
    virtual int32_t HostForwardCall(int32_t selector, int32_t argument) = 0;
};

// The library's record of the calls a plug-in made into it, one text per call ("Class::Operation(arguments)"):
// the stand-ins' one call record. Read it only while no call is being made.
typedef StandInCallRecord CRTASCallRecord;

// Bundle entry points. NewMachOPlugIn creates the bundle's one process group through the bundle's creation hook
// and initialises it (kRTASErrNoGroup when the hook made none); CloseMachOPlugIn deletes the group with its
// effect types and every instance still open; Dispatcher answers the host's requests below.
enum : int32_t
{
    kRTASDispatchGetGroup = 1,      // argument: CProcessGroupInterface**
    kRTASDispatchGetCallRecord = 2, // argument: CRTASCallRecord**
    kRTASDispatchGetVersion = 3     // argument: int32_t*, the host interface version below
};
constexpr int32_t kRTASHostInterfaceVersion = 1;

extern "C" {
typedef int32_t (*NewMachOPlugInProc)(void);
typedef int32_t (*CloseMachOPlugInProc)(void);
typedef int32_t (*DispatcherProc)(int32_t selector, void* argument);
int32_t NewMachOPlugIn(void);
int32_t CloseMachOPlugIn(void);
int32_t Dispatcher(int32_t selector, void* argument);
}

// The bundle's creation hook, which the bundle provides: its new process group, or null.
CProcessGroupInterface* CreateProcessGroup();
