#pragma once

#include "RTAS/HostInterface.h"

// The library's call record of this bundle (one per copy of the library).
CRTASCallRecord& RTASCallRecord();
// Records the call and prints it to stderr: for calls the stand-in does not implement.
void RTASReportUnimplemented(const char* call);
