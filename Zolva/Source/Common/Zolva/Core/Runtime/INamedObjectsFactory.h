#pragma once

namespace Zolva {
namespace Runtime {

// Makes objects by name on request: given the name of a model object and an interface id, a new thread-safe proxy
// of that object seen through the interface, owned by the caller, or null when there is no such object or the
// interface is not one the factory proxies.
class INamedObjectsFactory
{
public:
    virtual void* CreateNamedObject(const char* name, const char* interfaceId) = 0;
    virtual ~INamedObjectsFactory() {}
};

} // namespace Runtime
} // namespace Zolva
