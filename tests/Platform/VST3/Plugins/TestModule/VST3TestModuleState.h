#pragma once

#include "TestModule/VST3TestModuleSetup.h"

class CVST3TestModuleController;
class CVST3TestModuleView;

// The module's shared state: the set-up and the objects the control requests act on.
struct VST3TestModuleState
{
    VST3TestModuleSetup setup;
    CVST3TestModuleController* controller = nullptr;
    CVST3TestModuleView* view = nullptr;
};

VST3TestModuleState& GetVST3TestModuleState();
