#include <cstring>

#include "TestModule/CVST3TestModuleComponent.h"
#include "TestModule/CVST3TestModuleController.h"
#include "TestModule/CVST3TestModuleFactory.h"
#include "TestModule/CVST3TestModuleView.h"
#include "TestModule/VST3TestModuleState.h"
#include "VST3Plugin/VST3ModuleHooks.h"

VST3TestModuleState& GetVST3TestModuleState()
{
    static VST3TestModuleState state{};
    return state;
}

bool VST3ModuleEnter() { return !GetVST3TestModuleState().setup.refuseEntry; }

VST3::IPluginFactory* VST3CreateModuleFactory()
{
    return GetVST3TestModuleState().setup.noFactory ? nullptr : new CVST3TestModuleFactory();
}

// "setup": the set-up; "process": the record of the process calls; "edit": the controller reports the set-up's
// edit; "resize": the view asks its frame for the set-up's size; "message": the component sends its message to the
// controller. The actions answer the set-up, with their results in it (null without the object they need).
void* VST3ModuleControl(const char* request)
{
    VST3TestModuleState& state = GetVST3TestModuleState();
    if (std::strcmp(request, "setup") == 0)
        return &state.setup;
    if (std::strcmp(request, "process") == 0)
        return &state.process;
    if (std::strcmp(request, "edit") == 0)
    {
        if (!state.controller)
            return nullptr;
        state.controller->ReportEdit();
        return &state.setup;
    }
    if (std::strcmp(request, "message") == 0)
    {
        if (!state.component)
            return nullptr;
        state.component->SendTestMessage();
        return &state.setup;
    }
    if (std::strcmp(request, "resize") == 0)
    {
        if (!state.view)
            return nullptr;
        state.setup.resizeResult = state.view->RequestResize(state.setup.resizeWidth, state.setup.resizeHeight);
        return &state.setup;
    }
    return nullptr;
}
