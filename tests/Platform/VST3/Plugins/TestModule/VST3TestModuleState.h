#pragma once

#include "TestModule/VST3TestModuleSetup.h"

class CVST3TestModuleComponent;
class CVST3TestModuleController;
class CVST3TestModuleView;

// The module's shared state: the set-up and the objects the control requests act on.
struct VST3TestModuleState
{
    VST3TestModuleSetup setup;
    VST3TestProcessRecord process;
    CVST3TestModuleComponent* component = nullptr;
    CVST3TestModuleController* controller = nullptr;
    CVST3TestModuleView* view = nullptr;
};

VST3TestModuleState& GetVST3TestModuleState();

// An object going away leaves the state's slot empty when the slot still names it.
template <class T>
void ForgetVST3TestObject(T*& slot, const T* object)
{
    if (slot == object)
        slot = nullptr;
}
