/*
 * Ties an invoker and a timer provider to the thread that makes the call, and unties both again.
 */
#include "Zolva/GUI/Mac/BindGUIThread.h"

#include "Zolva/GUI/Mac/COSXThreadInvoker.h"
#include "Zolva/GUI/Mac/COSXTimerProvider.h"

#include <CocoaStandIn/MessageSend.h>
#include <Foundation/NSRunLoop.h>

namespace Zolva {
namespace GUI {

void BindGUIThread(COSXThreadInvoker& invoker, COSXTimerProvider& timers)
{
    invoker.SetThread(static_cast<NSThread*>(ObjCSend(objc_getClass("NSThread"), "currentThread")));
    timers.SetRunLoop(ObjCSend<CFRunLoopRef>(ObjCSend(objc_getClass("NSRunLoop"), "currentRunLoop"), "getCFRunLoop"));
}

void UnbindGUIThread(COSXThreadInvoker& invoker, COSXTimerProvider& timers)
{
    // The thread is cleared before the drop, so Invoke and Post are already being refused while
    // the queue is emptied.
    invoker.SetThread(nullptr);
    invoker.DropPendingCalls();
    timers.SetRunLoop(nullptr);
}

} // namespace GUI
} // namespace Zolva
