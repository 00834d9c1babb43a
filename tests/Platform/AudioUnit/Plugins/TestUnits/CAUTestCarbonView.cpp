/*
 * Implements a component that makes a hidden Carbon user pane for a create call, sized from the
 * shared set-up and not from the size the host passes in. Lookup hands out Create for its one
 * selector, and Open and Close add to the call record. Close also deletes the object, so its
 * interface must not be used afterwards.
 */
#include "TestUnits/CAUTestCarbonView.h"

#include <cstdio>

#include "AudioUnitPlugin/AUCallRecord.h"
#include "TestUnits/AUTestUnitState.h"

CAUTestCarbonView::CAUTestCarbonView() : m_Interface{Open, Close, Lookup, nullptr} {}

void* CAUTestCarbonView::Lookup(SInt16 selector)
{
    return selector == kAudioUnitCarbonViewCreateSelect ? reinterpret_cast<void*>(&Create) : nullptr;
}

OSStatus CAUTestCarbonView::Open(void*, AudioUnit)
{
    AudioUnitPlugin::GetAUCallRecord().Add("open carbon view");
    return noErr;
}

OSStatus CAUTestCarbonView::Close(void* self)
{
    AudioUnitPlugin::GetAUCallRecord().Add("close carbon view");
    delete static_cast<CAUTestCarbonView*>(self);
    return noErr;
}

OSStatus CAUTestCarbonView::Create(void*, AudioUnit unit, WindowRef window, ControlRef parent,
                                   const Float32Point* location, const Float32Point* size, ControlRef* outControl)
{
    AUTestUnitsSetup& setup = GetAUTestUnitsSetup();
    char text[96];
    std::snprintf(text, sizeof(text), "carbon view create %s %s %.0fx%.0f", unit ? "unit" : "no-unit",
                  parent == HIViewGetRoot(window) ? "root" : "other", size ? size->x : -1.0f, size ? size->y : -1.0f);
    AudioUnitPlugin::GetAUCallRecord().Add(text);
    // The call is already recorded here, so a refused create still shows up in the record.
    if (!outControl || setup.carbonViewFails)
        return paramErr;
    const short left = location ? static_cast<short>(location->x) : 0;
    const short top = location ? static_cast<short>(location->y) : 0;
    // Rect runs top, left, bottom, right: location (10, 20) with a 300 x 200 view gives {20, 10,
    // 220, 310}.
    const Rect bounds = {top, left, static_cast<short>(top + setup.carbonViewHeight),
                         static_cast<short>(left + setup.carbonViewWidth)};
    const OSStatus result = CreateUserPaneControl(window, &bounds, 0, outControl);
    if (result != noErr)
        return result;
    HIViewSetVisible(*outControl, false);
    setup.carbonView = *outControl;
    ++setup.carbonViewsMade;
    return noErr;
}
