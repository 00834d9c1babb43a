#pragma once

#include <AudioUnit/AUCarbonView.h>
#include <AudioUnit/AudioComponentPlugIn.h>

// The test bundle's Carbon view component: makes one view of the set-up's Carbon view size in the window's parent
// view it is given and records it in the set-up. The plug-in interface is its first member.
class CAUTestCarbonView
{
public:
    CAUTestCarbonView();
    CAUTestCarbonView(const CAUTestCarbonView&) = delete;
    CAUTestCarbonView& operator=(const CAUTestCarbonView&) = delete;

    AudioComponentPlugInInterface* GetInterface() { return &m_Interface; }

private:
    static void* Lookup(SInt16 selector);
    static OSStatus Open(void* self, AudioUnit instance);
    static OSStatus Close(void* self);
    static OSStatus Create(void* self, AudioUnit unit, WindowRef window, ControlRef parent, const Float32Point* location,
                           const Float32Point* size, ControlRef* outControl);

    AudioComponentPlugInInterface m_Interface;
};
