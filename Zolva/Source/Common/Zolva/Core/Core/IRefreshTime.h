#pragma once

namespace Zolva {
namespace Core {

// An object that does its work at a regular interval, in milliseconds, that its owner can change.
class IRefreshTime
{
public:
    virtual void SetRefreshTime(int milliseconds) = 0;
    virtual int GetRefreshTime() const = 0;
    virtual ~IRefreshTime() {}
};

} // namespace Core
} // namespace Zolva
