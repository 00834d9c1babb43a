#pragma once

#include "Zolva/Core/Core/Flags/IEnable.h"

namespace Zolva {
namespace AppEngine {
class ISkinModel;
} // namespace AppEngine
namespace Audio {
namespace Plugin {

// The skin models a plug-in instance carries beside its DSP parameters: its own plug-in model and the shared and
// global models that every instance of the plug-in in the process shares. Enabled runs the plug-in model's timers;
// the instance disables it while it reads a state. The models live on the process-wide model thread; callers use
// them there or through proxies.
class IAudioPluginModel : public virtual Core::IEnable
{
public:
    // Null while not loaded.
    virtual const AppEngine::ISkinModel* GetPluginModel() const = 0;
    virtual AppEngine::ISkinModel* GetPluginModel() = 0;
    virtual const AppEngine::ISkinModel* GetSharedModel() const = 0;
    virtual AppEngine::ISkinModel* GetSharedModel() = 0;
    virtual const AppEngine::ISkinModel* GetGlobalModel() const = 0;
    virtual AppEngine::ISkinModel* GetGlobalModel() = 0;
    // Notified when a persistent object of the plug-in or shared model, or an instance object the plug-in model
    // uses, changes.
    virtual Core::IEventProvider& GetStateChangedEvent() = 0;
    // The same for objects registered with notification.
    virtual Core::IEventProvider& GetNotifiedStateChangedEvent() = 0;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
