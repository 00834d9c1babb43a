#pragma once

namespace Zolva {
namespace Core {

// The notifying side of an event: runs the listeners.
class INotify
{
public:
    virtual void Notify() = 0;
    virtual ~INotify() {}
};

} // namespace Core
} // namespace Zolva
