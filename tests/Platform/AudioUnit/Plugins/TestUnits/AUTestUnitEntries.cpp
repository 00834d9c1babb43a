#include <AudioUnit/AudioComponentPlugIn.h>

#include "TestUnits/CAUTestCarbonView.h"
#include "TestUnits/CAUTestUnit.h"

// The entry functions the bundle's 'thng' entries name: one new unit of the kind per opened instance.
extern "C" {

__attribute__((visibility("default"))) AudioComponentPlugInInterface* AUTestEffectEntry(const ComponentDescription*)
{
    return (new CAUTestUnit(kAUTestEffect))->GetInterface();
}

__attribute__((visibility("default"))) AudioComponentPlugInInterface*
AUTestInstrumentEntry(const ComponentDescription*)
{
    return (new CAUTestUnit(kAUTestInstrument))->GetInterface();
}

__attribute__((visibility("default"))) AudioComponentPlugInInterface*
AUTestConverterEntry(const ComponentDescription*)
{
    return (new CAUTestUnit(kAUTestConverter))->GetInterface();
}

__attribute__((visibility("default"))) AudioComponentPlugInInterface*
AUTestCarbonViewEntry(const ComponentDescription*)
{
    return (new CAUTestCarbonView)->GetInterface();
}

} // extern "C"
