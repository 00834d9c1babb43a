#include "VST2Plugin/VST2PluginHooks.h"
#include "VST2Plugin/VST2PluginRecord.h"

// The entry point of a plug-in module built with ENTRY main, the older name of the entry point. C++ reserves the
// name main for programs, so the function has a name of its own and "main" as its symbol.
extern "C" __attribute__((visibility("default"))) AEffect* VST2MainEntry(audioMasterCallback host) __asm__("main");

AEffect* VST2MainEntry(audioMasterCallback host)
{
    GetVST2CallRecord().Append("entry main");
    return VST2CreatePlugin(host);
}
