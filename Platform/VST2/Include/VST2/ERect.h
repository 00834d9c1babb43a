#pragma once

#include "VST2/VstTypes.h"

// The editor's rectangle as a plug-in reports it (effEditGetRect), in pixels.
struct ERect
{
    VstInt16 top;
    VstInt16 left;
    VstInt16 bottom;
    VstInt16 right;
};
