#include <cstring>

#include "VST3Plugin/VST3CallRecord.h"
#include "VST3Plugin/VST3ModuleHooks.h"

namespace VST3 {

VST3CallRecord& GetVST3CallRecord()
{
    static VST3CallRecord record;
    return record;
}

} // namespace VST3

// The module's exports: the three entry points a host calls and the stand-in's control function, through which
// tests reach the call record and the module's set-up.
extern "C" {

__attribute__((visibility("default"))) bool bundleEntry(void* bundle)
{
    VST3::GetVST3CallRecord().Add(bundle ? "module.bundleEntry" : "module.bundleEntry null");
    return VST3ModuleEnter();
}

__attribute__((visibility("default"))) bool bundleExit()
{
    VST3::GetVST3CallRecord().Add("module.bundleExit");
    return true;
}

__attribute__((visibility("default"))) VST3::IPluginFactory* GetPluginFactory()
{
    VST3::GetVST3CallRecord().Add("module.GetPluginFactory");
    return VST3CreateModuleFactory();
}

__attribute__((visibility("default"))) void* VST3StandInControl(const char* request)
{
    if (!request)
        return nullptr;
    if (std::strcmp(request, "record") == 0)
        return &VST3::GetVST3CallRecord();
    return VST3ModuleControl(request);
}
}
