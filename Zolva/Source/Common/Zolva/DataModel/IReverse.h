#pragma once

#include "Zolva/Core/Core/Events/IEventProvider.h"

namespace Zolva {
namespace DataModel {

// A direction switch shared by viewer configurations and parameter links: when reversed, the normalised range is
// read from its end to its start (x becomes 1 - x). Implementations notify the event only when the flag changes,
// synchronously on the caller's thread.
class IReverse
{
public:
    virtual void SetReverse(bool reverse) = 0;
    virtual bool IsReverse() const = 0;
    virtual Core::IEventProvider& GetReverseChangedEvent() = 0;
    virtual ~IReverse() {}
};

} // namespace DataModel
} // namespace Zolva
