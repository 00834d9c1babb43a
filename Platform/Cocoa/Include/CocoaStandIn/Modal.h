#pragma once

#include <objc/objc.h>

// Scripted input for the stand-in's modal runs, with no counterpart on the real platform: a modal run cannot wait
// for a person, so tests queue the steps it takes (inject events, press a close button, call the window). GUI
// thread only.

// Queues a step; each modal run step takes the oldest one.
extern "C" void CocoaStandInQueueModalStep(void (*step)(void* info), void* info);
// Steps not taken yet.
extern "C" unsigned long CocoaStandInPendingModalSteps(void);

// Queues a press of the modal window's button (its NSButtons counted depth first, back to front, from 0) after the
// run loop has run in the modal-panel mode for the delay (0: at once); when the run stops meanwhile nothing is
// pressed. A button the window does not have is reported and aborts the run.
extern "C" void CocoaStandInQueueModalButtonPress(long button, double delaySeconds);
// Queues a step that runs the run loop in the modal-panel mode until something stops the modal run or the seconds
// have passed; then the run takes its next step.
extern "C" void CocoaStandInQueueModalWait(double seconds);
// Forgets every step not taken yet.
extern "C" void CocoaStandInClearModalSteps(void);
// The window of the innermost running modal run, or nil.
extern "C" id CocoaStandInModalWindow(void);
// The NSAlert that owns the window, or nil.
extern "C" id CocoaStandInAlertOfWindow(id window);
