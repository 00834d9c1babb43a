#pragma once

#include "TestPlugin/VST2TestPluginSetup.h"

class CVST2TestPlugin;

// The module's shared state: the set-up and the instance the control actions act on (the last one created).
struct VST2TestPluginState
{
    VST2TestPluginSetup setup;
    CVST2TestPlugin* plugin = nullptr;
};

VST2TestPluginState& GetVST2TestPluginState();
