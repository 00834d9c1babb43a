#pragma once

namespace Zolva {
namespace Core {

// Something that watches or forwards to other objects and can be detached from them before either end goes
// away. Whoever connected it calls Disconnect; afterwards it no longer reaches what it watched.
class IDisconnect
{
public:
    virtual void Disconnect() = 0;
    virtual ~IDisconnect() {}
};

} // namespace Core
} // namespace Zolva
