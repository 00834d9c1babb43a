#pragma once

namespace Zolva {
namespace Audio {
namespace Plugin {

// The settings a product gives its host adapter and instance internals, copied by value. A new record holds the
// empty values; the product fills in its own.
struct CHostAdapterSettings
{
    // The core writes its state (host chunk, preset files) only when set; the editor offers saving only then.
    bool saveState = true;
    // Capacity of the undo history.
    int maxUndoStates = 128;
    // Host flags, read by the host adapter only.
    bool processGroupFlag = false;
    bool reservedFlag1 = true;
    bool rawEffectTypeIds = false;
    bool reservedFlag2 = false;
    // Idle work done by the host adapter's idle command instead of the core's own timers.
    bool hostDrivenCaptureIdle = false;
    bool hostDrivenProgramChanges = false;
};

// The same record under the names the product hook and the instance internals use.
typedef CHostAdapterSettings HostAdapterSettings;
typedef CHostAdapterSettings CAudioPluginInternalsSettings;

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
