#pragma once

#include "VST2Plugin/VST2CallRecord.h"

// The module's call record (one per copy of the plug-in library, so one per plug-in module).
VST2CallRecord& GetVST2CallRecord();
