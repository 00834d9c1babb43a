#pragma once

#include "VST2/VstTypes.h"

// A channel layout (effSetSpeakerArrangement). The record is declared with room for eight speakers; a sender
// allocates it with room for as many as it describes (offsetof(VstSpeakerArrangement, speakers) + n *
// sizeof(VstSpeakerProperties)).

enum : VstInt32
{
    kSpeakerArrUserDefined = -2,
    kSpeakerArrEmpty = -1,
    kSpeakerArrMono = 0,
    kSpeakerArrStereo = 1
};

// VstSpeakerProperties::type of a speaker without a defined place.
const VstInt32 kSpeakerUndefined = 0x7FFFFFFF;

struct VstSpeakerProperties
{
    float azimuth;
    float elevation;
    float radius;
    float reserved;
    char name[64];
    VstInt32 type;
    char future[28];
};

struct VstSpeakerArrangement
{
    VstInt32 type;
    VstInt32 numChannels;
    VstSpeakerProperties speakers[8];
};
