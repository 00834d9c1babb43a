#include "VST2Plugin/VST2PluginHooks.h"
#include "VST2Plugin/VST2PluginRecord.h"

// The entry point of a plug-in module built with ENTRY VSTPluginMain.
extern "C" __attribute__((visibility("default"))) AEffect* VSTPluginMain(audioMasterCallback host)
{
    GetVST2CallRecord().Append("entry VSTPluginMain");
    return VST2CreatePlugin(host);
}
