#pragma once

namespace Zolva {
namespace GUI {

class COSXThreadInvoker;
class COSXTimerProvider;

// Binds a widget's or window's invoker and timers to the calling thread (its NSThread and its run loop).
void BindGUIThread(COSXThreadInvoker& invoker, COSXTimerProvider& timers);
// Unbinds them: the invoker loses its thread and drops its pending calls, the timers their run loop.
void UnbindGUIThread(COSXThreadInvoker& invoker, COSXTimerProvider& timers);

} // namespace GUI
} // namespace Zolva
