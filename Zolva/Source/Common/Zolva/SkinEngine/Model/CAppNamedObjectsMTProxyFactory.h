#pragma once

#include "Zolva/Core/Runtime/INamedObjectsFactory.h"

namespace Zolva {
namespace System {
class IThreadInvoker;
} // namespace System

namespace AppEngine {

class ISkinModel;

// Hands a component that runs threads of its own thread-safe proxies of the named strings of a skin model: given
// an object's id and the id of a string interface, a new proxy of that string (TCaptureValueMTProxy for the
// writable string interface, TConstCaptureValueMTProxy for the read-only one) returned as a pointer to that
// interface. The caller owns the proxy and destroys it through the interface; the model's string must outlive it.
// Every other interface id (parameters, curves, actions ...) and every id written in another letter case gives
// null, as do an unknown object, an object without the interface and a model without a thread invoker. Nothing is
// logged.
//
// Each proxy takes in its changes on the proxy-side invoker given here (none: the proxy takes pending changes in
// when it is read) and reaches the string on the model's thread invoker, so that writes from any thread arrive on
// the model's thread.
//
// The factory owns nothing and keeps no state; the model and the invoker must outlive it. The model's dictionary is
// read, and each proxy connected, on the model's thread: CreateNamedObject called on another thread invokes itself
// there and waits (or, when the model's loop does not run, goes on in the calling thread, which nothing else then
// races with).
class CAppNamedObjectsMTProxyFactory : public virtual Runtime::INamedObjectsFactory
{
public:
    // proxyInvoker may be null.
    CAppNamedObjectsMTProxyFactory(ISkinModel* model, System::IThreadInvoker* proxyInvoker);
    ~CAppNamedObjectsMTProxyFactory() override;

    CAppNamedObjectsMTProxyFactory(const CAppNamedObjectsMTProxyFactory&) = delete;
    CAppNamedObjectsMTProxyFactory& operator=(const CAppNamedObjectsMTProxyFactory&) = delete;

    void* CreateNamedObject(const char* name, const char* interfaceId) override;

private:
    // The lookup and the proxy's creation, on the model's thread.
    void* CreateOnModelThread(System::IThreadInvoker& modelInvoker, const char* name, const char* interfaceId);

    ISkinModel* m_pModel;
    System::IThreadInvoker* m_pProxyInvoker;
};

} // namespace AppEngine
} // namespace Zolva
