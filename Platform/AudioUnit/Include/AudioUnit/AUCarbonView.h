#pragma once

// Carbon views of Audio Units: components of type 'auvw' that a unit names in kAudioUnitProperty_GetUIComponentList
// and that make their view inside a Carbon window (the stand-in's headless windows and views, Carbon/HIView.h).

#include <Carbon/HIView.h>

#include "AudioUnit/AUComponent.h"

typedef ComponentInstance AudioUnitCarbonView;

struct Float32Point
{
    Float32 x;
    Float32 y;
};

enum
{
    kAudioUnitCarbonViewComponentType = 0x61757677, // 'auvw'
    kAudioUnitCarbonViewCreateSelect = 1
};

// The view component's method (looked up with kAudioUnitCarbonViewCreateSelect).
typedef OSStatus (*AudioUnitCarbonViewCreateProc)(void* self, AudioUnit inAudioUnit, WindowRef inWindow,
                                                  ControlRef inParentControl, const Float32Point* inLocation,
                                                  const Float32Point* inSize, ControlRef* outControl);

#ifdef __cplusplus
extern "C" {
#endif

// Asks the view component to make its view for the unit in the window, inside the parent view, at the location
// and size it is offered; the view goes to `outControl`. badComponentInstance for no view component,
// badComponentSelector when it has no such method, else its answer.
OSStatus AudioUnitCarbonViewCreate(AudioUnitCarbonView inView, AudioUnit inAudioUnit, WindowRef inWindow,
                                   ControlRef inParentControl, const Float32Point* inLocation,
                                   const Float32Point* inSize, ControlRef* outControl);

#ifdef __cplusplus
}
#endif
