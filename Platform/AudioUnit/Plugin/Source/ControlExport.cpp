#include <cstring>

#include "AudioUnitPlugin/AUCallRecord.h"
#include "AudioUnitPlugin/AUComponentHooks.h"

namespace AudioUnitPlugin {

AUCallRecord& GetAUCallRecord()
{
    static AUCallRecord record;
    return record;
}

} // namespace AudioUnitPlugin

// The stand-in's control function, exported beside the entry functions of the bundle's 'thng' entries: tests reach
// the call record ("record") and the bundle's set-up through it.
extern "C" __attribute__((visibility("default"))) void* AudioUnitStandInControl(const char* request)
{
    if (!request)
        return nullptr;
    if (std::strcmp(request, "record") == 0)
        return &AudioUnitPlugin::GetAUCallRecord();
    return AUComponentControl(request);
}
