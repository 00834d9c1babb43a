#pragma once

#include "Zolva/Core/System/CMessageLoop.h"

namespace Zolva {
namespace System {

// A message loop whose thread runs from construction to destruction (the plug-in core's process-wide loop).
// Construction starts the thread and returns once it runs; destruction stops and joins it. Whether the thread
// could be created is told by IsInLoop.
class CMessageLoopThread : public CMessageLoop
{
public:
    CMessageLoopThread() { Start(); }
    // Stops the loop before the object starts to come apart, so commands still running see a whole loop.
    ~CMessageLoopThread() override { Stop(); }
};

} // namespace System
} // namespace Zolva
