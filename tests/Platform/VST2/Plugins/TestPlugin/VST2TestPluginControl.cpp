#include <cstdint>
#include <cstring>

#include "TestPlugin/CVST2TestPlugin.h"
#include "TestPlugin/VST2TestPluginState.h"
#include "VST2/HostOpcodes.h"
#include "VST2Plugin/VST2PluginHooks.h"
#include "VST2Plugin/VST2PluginRecord.h"

namespace {

// The set-up's defaults; the shell bundle lists two sub-plug-ins.
void ResetVST2TestSetup(VST2TestPluginSetup& setup)
{
    setup = VST2TestPluginSetup{};
#ifdef VST2_TEST_SHELL
    setup.category = 10;
    setup.shellIds[0] = 1000;
    setup.shellIds[1] = 2000;
    std::strcpy(setup.shellNames[0], "Shell One");
    std::strcpy(setup.shellNames[1], "Shell Two");
#endif
}

} // namespace

VST2TestPluginState& GetVST2TestPluginState()
{
    static VST2TestPluginState state = [] {
        VST2TestPluginState initial;
        ResetVST2TestSetup(initial.setup);
        return initial;
    }();
    return state;
}

AEffect* VST2CreatePlugin(audioMasterCallback host)
{
    const VST2TestPluginSetup& setup = GetVST2TestPluginState().setup;
    if (setup.refuse)
        return nullptr;
    switch (setup.entryAnswer)
    {
    case 1:
    {
        static AEffect foreign;
        std::memset(&foreign, 0, sizeof(foreign));
        foreign.magic = setup.entryMagic;
        return &foreign;
    }
    case 2:
    {
        alignas(AEffect) static const char text[sizeof(AEffect)] = "no instance record";
        return reinterpret_cast<AEffect*>(const_cast<char*>(text));
    }
    case 3: return reinterpret_cast<AEffect*>(std::uintptr_t(1));
    default: return (new CVST2TestPlugin(host))->GetEffect();
    }
}

// "setup": the set-up. "reset": the set-up back to its defaults and the call record emptied; answers the set-up.
// "instance": the last instance's record, null when none is open. The actions "sendMidi", "automate",
// "beginEdit", "endEdit", "askTime" and "sizeWindow" make the last instance call the host as described in the
// set-up; they answer the set-up, with the host's answer in it, or null when no instance is open.
void* VST2PluginControl(const char* request)
{
    VST2TestPluginState& state = GetVST2TestPluginState();
    if (std::strcmp(request, "setup") == 0)
        return &state.setup;
    if (std::strcmp(request, "reset") == 0)
    {
        ResetVST2TestSetup(state.setup);
        GetVST2CallRecord().Clear();
        return &state.setup;
    }
    if (std::strcmp(request, "instance") == 0)
        return state.plugin ? state.plugin->GetEffect() : nullptr;
    if (!state.plugin)
        return nullptr;
    if (std::strcmp(request, "sendMidi") == 0)
        state.plugin->SendMidi();
    else if (std::strcmp(request, "automate") == 0)
        state.plugin->SendHostOpcode(audioMasterAutomate);
    else if (std::strcmp(request, "beginEdit") == 0)
        state.plugin->SendHostOpcode(audioMasterBeginEdit);
    else if (std::strcmp(request, "endEdit") == 0)
        state.plugin->SendHostOpcode(audioMasterEndEdit);
    else if (std::strcmp(request, "askTime") == 0)
        state.plugin->AskTime();
    else if (std::strcmp(request, "sizeWindow") == 0)
        state.plugin->SendHostOpcode(audioMasterSizeWindow);
    else
        return nullptr;
    return &state.setup;
}
