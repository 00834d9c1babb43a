#pragma once

#include "VST3/IPluginFactory.h"

// What a test module's own sources provide to the plug-in library's entry points.

// The module's factory, with one reference for the caller; null when the module offers none.
VST3::IPluginFactory* VST3CreateModuleFactory();

// The module's answer to "bundleEntry": false refuses to be entered.
bool VST3ModuleEnter();

// The module's answer to a control request other than "record" (its set-up, for instance); null when unknown.
void* VST3ModuleControl(const char* request);
