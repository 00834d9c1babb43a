#pragma once

#include "StandIn/StandInCallRecord.h"

// The calls a test plug-in received, in order, as short texts ("dispatch 12 0 1 0", "processReplacing 512"): one
// record per plug-in module, reached by hosts and tests through the module's control export ("record"). The
// stand-ins' one call record: appending never allocates and never locks, so the audio path records too.
typedef StandInCallRecord VST2CallRecord;
