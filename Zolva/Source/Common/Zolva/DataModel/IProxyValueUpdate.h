#pragma once

namespace Zolva {
namespace DataModel {

// The update face of every proxy (timer proxies and multi-thread proxies): how the skin model that holds a proxy
// brings its local copy up to date and switches that updating off and on. The skin model keeps the proxies it
// holds in a list and calls EnableProxyValueUpdate on all of them when the editor switches the model's updates,
// and UpdateProxyValue on all of them when the model is enabled.
class IProxyValueUpdate
{
public:
    // Takes a change that the source signalled into the local copy, when one is pending and updates are enabled,
    // and notifies the proxy's value-changed event. Does nothing otherwise. Runs on the proxy's thread.
    virtual void UpdateProxyValue() = 0;
    // Stores whether UpdateProxyValue works. While off, a pending change stays pending. May be called from any
    // thread: once it has stored false, no update runs and none starts until updates are enabled again.
    virtual void EnableProxyValueUpdate(bool enable) = 0;
    virtual ~IProxyValueUpdate() {}
};

} // namespace DataModel
} // namespace Zolva
