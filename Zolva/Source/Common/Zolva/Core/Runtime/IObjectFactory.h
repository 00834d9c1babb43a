#pragma once

namespace Zolva {
namespace Runtime {

// Creates objects by class id and interface id. The result is a new object the caller owns, given as a pointer
// to the interface stored in a void* (the caller casts it back to exactly that interface pointer type), or null
// when this factory cannot create that pair.
class IObjectFactory
{
public:
    virtual void* CreateObject(const char* classId, const char* interfaceId) = 0;
    // Calls CreateObject(id, id): a class asked for as itself.
    virtual void* CreateObject(const char* id) { return CreateObject(id, id); }
    virtual ~IObjectFactory() {}
};

} // namespace Runtime
} // namespace Zolva
