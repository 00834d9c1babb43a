#pragma once

#include "VST2/VstTypes.h"

// What a plug-in says about one of its inputs or outputs (effGetInputProperties, effGetOutputProperties).

enum : VstInt32
{
    kVstPinIsActive = 1 << 0,
    kVstPinIsStereo = 1 << 1,
    kVstPinUseSpeaker = 1 << 2
};

struct VstPinProperties
{
    char label[64];
    VstInt32 flags;
    VstInt32 arrangementType;
    char shortLabel[8];
    char future[48];
};
