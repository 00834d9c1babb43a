#pragma once

#include "Zolva/Core/Core/CEventProvider.h"
#include "Zolva/Core/Core/ICapture.h"

namespace Zolva {
namespace Core {

// The reusable implementation of the capture protocol: a captured flag, false at construction, and the two
// events. Derived by objects that are captured themselves and embedded by those that forward a gesture. Takes
// no lock: used on its owner's thread; listeners run synchronously inside BeginCapture and EndCapture.
class CCapture : public virtual ICapture
{
public:
    CCapture();
    // Destroys the events without notifying; listeners still registered are forgotten, not deleted.
    ~CCapture() override;

    CCapture(const CCapture&) = delete;
    CCapture& operator=(const CCapture&) = delete;

    IEventProvider& GetBeginCaptureEvent() override;
    IEventProvider& GetEndCaptureEvent() override;
    bool IsCaptured() const override;

    void BeginCapture() override;
    void EndCapture() override;

private:
    CEventProvider m_BeginCaptureEvent;
    CEventProvider m_EndCaptureEvent;
    bool m_Captured;
};

} // namespace Core
} // namespace Zolva
