#pragma once

#include "Zolva/Core/Core/Events/IEventProvider.h"

namespace Zolva {
namespace Core {

// The read-only face of the capture protocol: whether a user gesture on a value is under way, and the events
// that announce its start and end. A gesture is a flag, not a count. Viewers and the sources of links hold it.
class IConstCapture
{
public:
    // Notified when a gesture starts; listeners already see IsCaptured true.
    virtual IEventProvider& GetBeginCaptureEvent() = 0;
    // Notified when a gesture ends; listeners already see IsCaptured false.
    virtual IEventProvider& GetEndCaptureEvent() = 0;
    // True between a BeginCapture and the next EndCapture.
    virtual bool IsCaptured() const = 0;
    virtual ~IConstCapture() {}
};

} // namespace Core
} // namespace Zolva
