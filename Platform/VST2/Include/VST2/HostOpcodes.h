#pragma once

#include "VST2/VstTypes.h"

// The host opcodes of the VST 2.4 interface (the host callback's), by their numbers. Arguments not named are 0.
enum : VstInt32
{
    audioMasterAutomate = 0,          // index: parameter, opt: value
    audioMasterVersion = 1,
    audioMasterCurrentId = 2,
    audioMasterIdle = 3,
    audioMasterGetTime = 7,           // value: wanted flags; answer: VstTimeInfo*
    audioMasterProcessEvents = 8,     // ptr: VstEvents*
    audioMasterIOChanged = 13,
    audioMasterSizeWindow = 15,       // index: width, value: height
    audioMasterGetSampleRate = 16,
    audioMasterGetBlockSize = 17,
    audioMasterGetCurrentProcessLevel = 23,
    audioMasterGetAutomationState = 24,
    audioMasterGetVendorString = 32,  // ptr: 64-byte buffer
    audioMasterGetProductString = 33, // ptr: 64-byte buffer
    audioMasterGetVendorVersion = 34,
    audioMasterCanDo = 37,            // ptr: capability text
    audioMasterGetLanguage = 38,
    audioMasterGetDirectory = 41,
    audioMasterUpdateDisplay = 42,
    audioMasterBeginEdit = 43,        // index: parameter
    audioMasterEndEdit = 44           // index: parameter
};

// Sizes of the text buffers host and plug-in exchange.
enum : VstInt32
{
    kVstMaxVendorStrLen = 64,
    kVstMaxProductStrLen = 64
};
