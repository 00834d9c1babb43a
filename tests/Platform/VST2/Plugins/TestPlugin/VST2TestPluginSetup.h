#pragma once

#include <cstdint>

#include "VST2/AEffect.h"
#include "VST2/ERect.h"
#include "VST2/VstTimeInfo.h"

// The set-up of the VST 2 test plug-in, shared by the plug-in and the tests that load it: tests fetch it through
// the control export ("setup"), reset it ("reset"), fill it before they create an instance, trigger the plug-in's
// own calls to the host through the same export, and read back what the plug-in saw. Plain data only: it
// crosses the module boundary.

const int kVST2TestMaxParams = 16;
const int kVST2TestMaxPins = 8;
const int kVST2TestKeptEvents = 64;
const int kVST2TestKeptFrames = 16;
const int kVST2TestMaxPrograms = 8;
const int kVST2TestMaxShellEntries = 4;
const int kVST2TestChunkBytes = 64;

struct VST2TestSpeakerSeen
{
    VstInt32 type;
    VstInt32 numChannels;
    VstInt32 speakerTypes[kVST2TestMaxPins];
};

struct VST2TestEventSeen
{
    VstInt32 type;
    VstInt32 byteSize;
    VstInt32 deltaFrames;
    unsigned char data[4];
};

struct VST2TestPluginSetup
{
    // The instance record.
    VstInt32 numInputs = 2;
    VstInt32 numOutputs = 2;
    VstInt32 numParams = 2;
    VstInt32 numPrograms = 1;
    VstInt32 flags = effFlagsCanReplacing;
    VstInt32 uniqueID = 0x54737432;
    VstInt32 version = 1;
    VstInt32 initialDelay = 0;
    // Entry point: refuse (return null).
    bool refuse = false;
    // Entry point answers that are no instance (when not refusing): 1 a record that is zero but for the magic
    // number entryMagic; 2 the address of a text; 3 the address 1. 0: a new instance.
    int entryAnswer = 0;
    VstInt32 entryMagic = 0x58787878;

    // Parameters: names, labels, display texts (an empty text is answered with nothing written) and values.
    char paramNames[kVST2TestMaxParams][32] = {};
    char paramLabels[kVST2TestMaxParams][16] = {};
    char paramDisplays[kVST2TestMaxParams][32] = {};
    float paramValues[kVST2TestMaxParams] = {};

    // Pins: answered (1, with these labels) or not (0).
    bool answerPins = false;
    char inputLabels[kVST2TestMaxPins][64] = {};
    char outputLabels[kVST2TestMaxPins][64] = {};

    // Answers: effCanDo "bypass" and "receiveTimeInfo", effSetSpeakerArrangement, effGetTailSize,
    // effGetPlugCategory.
    VstIntPtr canDoBypass = 0;
    VstIntPtr canDoReceiveTimeInfo = 0;
    VstIntPtr speakerAnswer = 1;
    VstIntPtr tailAnswer = 0;
    VstIntPtr category = 1;
    char effectName[64] = "VST2 Test";
    char vendor[64] = "Test Vendor";
    char product[64] = "Test Product";
    ERect editorRect = {0, 0, 300, 400};
    // Editor: effEditGetRect leaves the rectangle pointer null with noEditorRect; effCanDo "hasCockosViewAsConfig"
    // answers cocoaViewAnswer; effEditOpen keeps its pointer in editorTarget (and counts in editorOpens).
    bool noEditorRect = false;
    VstIntPtr cocoaViewAnswer = 0;
    void* editorTarget = nullptr;
    VstInt32 editorOpens = 0;
    // "sizeWindow": audioMasterSizeWindow with these as width (index) and height (value); the answer lands in
    // hostResult.
    VstInt32 sizeWidth = 0;
    VstIntPtr sizeHeight = 0;

    // Programs: names (effGetProgramNameIndexed, effGetProgramName and effSetProgramName on the current one) and
    // the current program (effGetProgram, effSetProgram).
    char programNames[kVST2TestMaxPrograms][32] = {"Init", "Bright", "Dark", "Wide", "Narrow", "Soft", "Hard", "Last"};
    VstInt32 currentProgram = 0;
    // Chunks (with effFlagsProgramChunks in flags): effGetChunk answers chunk and chunkSize; effSetChunk keeps up
    // to kVST2TestChunkBytes bytes in chunkSet, its size argument in chunkSetSize and its index in chunkSetIndex.
    unsigned char chunk[kVST2TestChunkBytes] = {'b', 'a', 'n', 'k'};
    VstInt32 chunkSize = 4;
    unsigned char chunkSet[kVST2TestChunkBytes] = {};
    VstIntPtr chunkSetSize = -1;
    VstInt32 chunkSetIndex = -1;

    // Shell (category 10): effShellGetNextPlugin answers shellIds one after the other with their names, from the
    // first again for every new instance; an identifier of 0 ends the list. The shell bundle starts with
    // {1000 "Shell One", 2000 "Shell Two", 0}.
    VstInt32 shellIds[kVST2TestMaxShellEntries] = {};
    char shellNames[kVST2TestMaxShellEntries][32] = {};
    VstInt32 shellNext = 0;

    // Processing: output j = input min(j, inputs - 1) x gain (silence without inputs). With writeNonFinite the
    // first sample of the first output becomes NaN and the last sample of the last output +infinity. With
    // askTimeInProcess every processReplacing asks the host for the time and keeps a copy in timeSeen. With
    // midiOutInProcess every processReplacing sends the outgoing note below from inside the block.
    float gain = 1.0f;
    bool writeNonFinite = false;
    bool askTimeInProcess = false;
    bool midiOutInProcess = false;
    // With automateInProcess every processReplacing sets parameter hostIndex to hostValue and reports it to the
    // host (audioMasterAutomate) from inside the block; the answer lands in hostResult.
    bool automateInProcess = false;
    // With sizeWindowInProcess every processReplacing asks for the editor size sizeWidth x sizeHeight from inside
    // the block.
    bool sizeWindowInProcess = false;

    // "sendMidi": sends one MIDI event with these bytes and delta frames to the host (audioMasterProcessEvents)
    // and keeps the answer in sendResult.
    unsigned char sendData[3] = {0x90, 60, 100};
    VstInt32 sendDeltaFrames = 0;
    VstIntPtr sendResult = -1;
    // "automate", "beginEdit", "endEdit": host opcodes 0, 43, 44 with this index (and value), as the plug-in's
    // editor sends them; "automate" also sets the parameter first. The answer lands in hostResult.
    VstInt32 hostIndex = 0;
    float hostValue = 0.0f;
    VstIntPtr hostResult = -1;
    // "askTime": asks for the time outside a block; timeSeen and timeAnswered follow.

    // Seen by the plug-in.
    VstIntPtr currentIdAtCreation = -1;
    VstIntPtr currentIdAtOpen = -1;
    VstIntPtr sampleRateAtOpen = -1;
    VstIntPtr blockSizeAtOpen = -1;
    VST2TestSpeakerSeen inputArrangement = {};
    VST2TestSpeakerSeen outputArrangement = {};
    VstInt32 eventsBlocks = 0;
    VstInt32 eventsTotal = 0;
    VstInt32 lastEventsCount = 0;
    VST2TestEventSeen events[kVST2TestKeptEvents] = {};
    // The last event of the last list.
    VST2TestEventSeen lastEvent = {};
    VstInt32 processCalls = 0;
    VstInt32 frames[kVST2TestKeptFrames] = {};
    bool timeAnswered = false;
    VstTimeInfo timeSeen = {};
    // The address the host answered, to check that it stays the same record.
    const VstTimeInfo* timeAddress = nullptr;
    VstInt32 timeRequests = 0;
};
