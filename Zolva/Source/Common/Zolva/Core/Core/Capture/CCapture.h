#pragma once

#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Capture/TCapture.h"

namespace Zolva {
namespace Core {

// The reusable implementation of the capture protocol (TCapture over CEventProvider): a captured flag, false at
// construction, and the two events. Derived by objects that are captured themselves and embedded by those that
// forward a gesture. Takes no lock: used on its owner's thread; listeners run synchronously inside BeginCapture
// and EndCapture.
class CCapture : public TCapture<CEventProvider>
{
public:
    CCapture();
    ~CCapture() override;
};

} // namespace Core
} // namespace Zolva
