#pragma once

#include "VST2/VstTypes.h"

// The dispatcher opcodes of the VST 2.4 interface that this system sends, by their numbers. Arguments not named
// are 0; "ptr" is the pointer argument.
enum : VstInt32
{
    effOpen = 0,
    effClose = 1,
    effSetProgram = 2,            // value: program
    effGetProgram = 3,
    effSetProgramName = 4,        // ptr: text
    effGetProgramName = 5,        // ptr: 24-byte (host: 96-byte) buffer
    effGetParamLabel = 6,         // index, ptr: buffer
    effGetParamDisplay = 7,       // index, ptr: buffer
    effGetParamName = 8,          // index, ptr: buffer
    effSetSampleRate = 10,        // opt: rate
    effSetBlockSize = 11,         // value: frames
    effMainsChanged = 12,         // value: 1 resume, 0 suspend
    effEditGetRect = 13,          // ptr: ERect**
    effEditOpen = 14,             // ptr: native parent
    effEditClose = 15,
    effEditIdle = 19,
    effGetChunk = 23,             // index: 0 bank, 1 program; ptr: void**; answer: size
    effSetChunk = 24,             // index: 0 bank, 1 program; value: size; ptr: data
    effProcessEvents = 25,        // ptr: VstEvents*
    effGetProgramNameIndexed = 29, // index: program, ptr: buffer
    effGetInputProperties = 33,   // index, ptr: VstPinProperties*
    effGetOutputProperties = 34,  // index, ptr: VstPinProperties*
    effGetPlugCategory = 35,
    effSetSpeakerArrangement = 42, // value: input VstSpeakerArrangement*, ptr: output VstSpeakerArrangement*
    effSetBypass = 44,            // value: 1 on, 0 off
    effGetEffectName = 45,        // ptr: buffer
    effGetVendorString = 47,      // ptr: buffer
    effGetProductString = 48,     // ptr: buffer
    effCanDo = 51,                // ptr: capability text; answer 1 yes, -1 no, 0 unknown
    effGetTailSize = 52,
    effIdle = 53,
    effShellGetNextPlugin = 70    // ptr: name buffer; answer: next identifier, 0 at the end
};

// Answers of effGetPlugCategory.
enum : VstInt32
{
    kPlugCategUnknown = 0,
    kPlugCategEffect = 1,
    kPlugCategSynth = 2,
    kPlugCategAnalysis = 3,
    kPlugCategMastering = 4,
    kPlugCategSpacializer = 5,
    kPlugCategRoomFx = 6,
    kPlugSurroundFx = 7,
    kPlugCategRestoration = 8,
    kPlugCategOfflineProcess = 9,
    kPlugCategShell = 10,
    kPlugCategGenerator = 11
};
