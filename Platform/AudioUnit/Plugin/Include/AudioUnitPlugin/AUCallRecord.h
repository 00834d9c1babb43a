#pragma once

#include "StandIn/StandInCallRecord.h"

namespace AudioUnitPlugin {

// The calls a test component received, in order, as short texts ("open effect", "initialize", "format 1 0 2
// 48000" ...). One record per component bundle; hosts reach it through the bundle's control export ("record"). The
// stand-ins' one call record: appending never allocates and never locks, so render paths may record too.
typedef ::StandInCallRecord AUCallRecord;

// The bundle's record.
AUCallRecord& GetAUCallRecord();

} // namespace AudioUnitPlugin
