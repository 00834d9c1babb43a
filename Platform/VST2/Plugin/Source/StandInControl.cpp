#include <cstring>

#include "VST2Plugin/VST2PluginHooks.h"
#include "VST2Plugin/VST2PluginRecord.h"

// The stand-in's control export, through which tests reach the module's call record ("record") and the plug-in's
// own set-up and actions.
extern "C" __attribute__((visibility("default"))) void* VST2StandInControl(const char* request)
{
    if (!request)
        return nullptr;
    if (std::strcmp(request, "record") == 0)
        return &GetVST2CallRecord();
    return VST2PluginControl(request);
}
