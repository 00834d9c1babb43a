#pragma once

#include "StandIn/StandInCallRecord.h"

namespace VST3 {

// The calls a test module received, in order, as short texts ("component.initialize", "view.removed 1" ...).
// One record per module; hosts reach it through the module's control export ("record"). The stand-ins' one call
// record. Any thread.
typedef ::StandInCallRecord VST3CallRecord;

// The module's record.
VST3CallRecord& GetVST3CallRecord();

} // namespace VST3
