#pragma once

namespace Zolva {
namespace Core {
class ICommand;
}
namespace Runtime {
class IDynamicObject;
}

namespace AppEngineAngelScript {

class CASProxyPool;

// Where and on what one proxy is constructed: the address inside the pool's storage (the caller checked that the
// proxy fits there), the pool, and the model object whose face the proxy takes (null: a dead proxy of the kind).
// The item storage size and the two change commands are read by collection proxies only (either command may be
// null).
struct SProxyPlacement
{
    void* address;
    CASProxyPool* pool;
    Runtime::IDynamicObject* object;
    int itemStorageSize;
    Core::ICommand* beginChange;
    Core::ICommand* endChange;
};

} // namespace AppEngineAngelScript
} // namespace Zolva
