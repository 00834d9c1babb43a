#pragma once

#include "VST2/AEffect.h"

// What a test plug-in's own sources provide to the plug-in library's entry point and control export.

// A new instance over the host callback: its instance record (whose dispatcher deletes it at effClose), or null
// when the plug-in refuses.
AEffect* VST2CreatePlugin(audioMasterCallback host);

// The plug-in's answer to a control request other than "record" (its set-up, an action), null when unknown.
void* VST2PluginControl(const char* request);
