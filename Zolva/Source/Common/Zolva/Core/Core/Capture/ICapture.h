#pragma once

#include "Zolva/Core/Core/Capture/IConstCapture.h"

namespace Zolva {
namespace Core {

// The writable face of the capture protocol, called by controls when the user grabs and lets go of a value.
// Capture does not nest: a BeginCapture during a gesture and an EndCapture without one are ignored, and one
// EndCapture ends the gesture however many BeginCapture calls preceded it.
class ICapture : public virtual IConstCapture
{
public:
    // Starts a gesture: sets the flag, then notifies the begin-capture event; nothing when already captured.
    virtual void BeginCapture() = 0;
    // Ends a gesture: clears the flag, then notifies the end-capture event; nothing when not captured.
    virtual void EndCapture() = 0;
};

} // namespace Core
} // namespace Zolva
